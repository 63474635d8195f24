// The blend's cached rendering: the drawing engines keep it with the
// graphic and rebuild it when the record is marked.
#include "bitmaps/Blender.h"

void CBlender::DeleteCache(void*) { RebuildMark = 1; }
