// Rendering graphics and layout rectangles into bitmaps through the
// current layout editor's rectangle renderer (CGraphicHost::RenderRect),
// with the off-screen flags set for the rendering, and the image objects
// that take the rendered surface. User-interface thread only; the
// rendering runs modally inside the command that asked for it.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CDIBRenderSurface;
struct FRECT;

// An object that makes its picture from a rendered surface (a thumbnail,
// an image fill): it takes the surface's pixels and answers its bitmap.
class CRenderImage {
 public:
  virtual ~CRenderImage() = default;
  // Copies what it needs of the surface (which the renderer frees after).
  virtual void TakeSurface(CDIBRenderSurface& surface) = 0;
  virtual HBITMAP GetBitmapHandle() = 0;
};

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

// The rectangle grown by 5 % of its size on every side, rendered at the
// resolution (or the pixel height) through the current host and handed to
// the image, which answers the bitmap. The pixel size goes to the out
// sizes (either may be null) before the limit of a render surface is
// checked. Null for an empty rectangle, a size over the limit, or nothing
// rendered.
HBITMAP RenderBoundsToImage(CRenderImage& image, FRECT bounds, int resolution, int pixelHeight,
                            DWORD flags, CBaseGraphic* current, bool exportOnlyIfOff,
                            int* outWidth, int* outHeight);
