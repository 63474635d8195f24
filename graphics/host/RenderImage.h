// Rendering graphics and layout rectangles into bitmaps through the
// current layout editor's rectangle renderer (CGraphicHost::RenderRect),
// with the off-screen flags set for the rendering. User-interface thread
// only; the rendering runs modally inside the command that asked for it.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CDIBRenderSurface;
struct FRECT;

// The pixel size of a rendering of the rectangle: width x resolution by
// height x resolution, or with resolution 0 the pixel height and the
// width from the rectangle's proportions; truncated. False for an empty
// rectangle or size.
bool RenderPixelSize(const FRECT& rect, int resolution, int pixelHeight, int& width, int& height);

// Renders the rectangle into the surface at width x height through the
// current host, the graphic (unless null) the current object meanwhile.
// A renderer's error text is shown in a warning box; a user cancel is
// traced; either way the drawing bracket is closed and the rest runs: the
// current object and the off-screen flags come back (with exportOnlyIfOff
// the export flag is only set when it is off), the render caches are reset
// and every graphic is regenerated for the screen and redrawn. False
// without a host or when nothing was rendered.
bool RenderRectThroughHost(CDIBRenderSurface& surface, int width, int height, const FRECT& rect,
                           DWORD flags, CBaseGraphic* current, bool exportOnlyIfOff);
