// Graphics drawn into an enhanced metafile (platform/gdi/EnhMetafile.h)
// through the layout editor's GDI drawing: the metafile route of rendering
// a graphic into a bitmap. User-interface thread only.
#pragma once

#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CGraphicHost;
struct FRECT;

// Draws the graphic alone (area null: its true bounds; else the area with
// the current object left as it is) into a metafile at resolution pixels
// per inch with the draw flags, through the editor (null: the current
// host). The device rectangle (0, 0, width, height) goes to deviceRect.
// Null without an editor or for an empty size; a rendering that failed or
// was cancelled gives what was recorded. The option is kept for the
// callers' metafile choice and changes nothing here. With a path the
// picture is also written to that file (what was there is replaced); when
// that fails the system's error is shown once and the picture in memory is
// still answered.
HENHMETAFILE RenderGraphicsToEMF(CGraphicHost* editor, CGraphic* graphic, const FRECT* area,
                                 RECT* deviceRect, int resolution, DWORD flags, int option,
                                 const char* path = nullptr);
