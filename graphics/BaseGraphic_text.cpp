// The text engine a graphic is served by.
#include "graphics/BaseGraphic.h"
#include "text/TextEngine.h"

CTextEngine* CBaseGraphic::GetTextEngine(CBaseGraphic*) { return g_TextEngine; }
