// Graphics drawn into enhanced and old-style metafiles (platform/gdi/)
// through the layout editor's GDI drawing: the metafile route of rendering
// a graphic into a bitmap. User-interface thread only.
#pragma once

#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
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

// The editor's view flags as the renderings above publish them while they
// draw (bit 0: loop directions); DrawMeta reads them.
void PublishMetafileViewFlags(WORD flags);
WORD PublishedMetafileViewFlags();

// Draws one graphic through its drawing window's mapping into a metafile's
// recording DC: in colour when it has a colour and colourView is set, else
// as its outline (with loop directions when the published view flags ask;
// nothing for a graphic that clips within its group); a template-text
// statistics object in its place in that mode. Then its modules while
// modules are shown and its wires while "Globals.ShowConnectingWires" is
// on, and the DC's clip region is reset. For an EMF the graphic is drawn
// in its metafile mode, its arcs as Bezier curves while
// "Globals.ArcsToBeziersEMF" is on; its own vectors stay as they were.
void DrawMeta(CGraphic* graphic, HDC dc, bool colourView, bool emf);
