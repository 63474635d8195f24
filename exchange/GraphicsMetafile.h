// Graphics drawn into enhanced metafiles (platform/gdi/) through the
// layout editor's GDI drawing: the metafile route of rendering
// a graphic into a bitmap. User-interface thread only.
#pragma once

#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphicHost;
struct FRECT;

// Draws the graphic alone (area null: its true bounds; else the area with
// the current object left as it is; a group: its members, nested ones
// too, layer by layer from the last layer to the first, each group's
// members between a begin and an end group comment) into a metafile at resolution pixels
// per inch with the draw flags, through the editor (null: the current
// host). The device rectangle (0, 0, width, height) goes to deviceRect.
// Null without an editor or for an empty size; a rendering that failed or
// was cancelled gives what was recorded. The option is kept for the
// callers' metafile choice and changes nothing here. With a path the
// picture is also written to that file (what was there is replaced); when
// that fails the system's error is shown once and the picture in memory is
// still answered. With the frame flag the header's frame is the device
// rectangle at the resolution, scaled with the fit flag so that the larger
// side of the world measures 7 inches; without it the picture's size at the
// resolution. The description is the graphic's name, "Vector Graphic" for
// an area.
HENHMETAFILE RenderGraphicsToEMF(CGraphicHost* editor, CBaseGraphic* graphic, const FRECT* area,
                                 RECT* deviceRect, int resolution, DWORD flags, int option,
                                 const char* path = nullptr, bool fit = false, bool frame = false);
