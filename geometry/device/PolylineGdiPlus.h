// Anti-aliased open polylines of device points on an editor view, as the
// tools draw outlines and previews over the layout.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

namespace Gdiplus {
class Graphics;
}

// Strokes the points as one open path: high-quality smoothing, a pen of the
// width on a solid brush of the colour's red, green and blue, round joins
// and a miter limit of 3. A count of 0 or less, or no graphics object,
// draws nothing; a single point has no line to draw.
void DrawPolylineGdiPlus(Gdiplus::Graphics* graphics, const POINT* points, int count, float width,
                         COLORREF colour);
