// The blend record's bitmap and the owner's rotated bounds related: graphic
// points to pixels and back, single pixels, the bounds of the visible
// pixels, the pixel grid at high zoom and the move of a bitmap's shift.
// Pixel results are computed in double precision and truncated toward
// zero.
#include <algorithm>
#include <cmath>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/BlendShift.h"
#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiTypes.h"

namespace {

// Device pixels a bitmap pixel must span before the grid shows.
constexpr double kGridMinimum = 15.0;

// Edges in the owner's units with y growing upward, so the height is t - b. Without an owner all
// four stay 0, and the callers that divide by the width or height test for that first.
struct Bounds {
  double l = 0, r = 0, b = 0, t = 0;
  double w() const { return r - l; }
  double h() const { return t - b; }
};

Bounds OwnerBounds(const CGraphic* owner) {
  Bounds out;
  if (!owner) return out;
  const FRECT r = owner->GetRotatedBounds();
  out.l = r.left;
  out.r = r.right;
  // The lower and upper edges are sorted, so h() is not negative whichever way round the rectangle
  // holds them. Left and right are taken as they come.
  out.b = std::min(r.bottom, r.top);
  out.t = std::max(r.bottom, r.top);
  return out;
}

// Truncation toward zero means -0.5 becomes 0, so a point just outside the left edge can still
// land in column 0.
LONG Truncated(double v) { return static_cast<LONG>(std::trunc(v)); }

}  // namespace

// Rows count down from the top while graphic y grows upward, hence the subtraction from hp. With
// bounds 0 to 4 by 0 to 2 and 400 x 200 pixels, the point (1, 1.5) gives column 100 and row 200 -
// 150 = 50. Results are not limited to the bitmap: the right edge gives column 400, one past the
// last.
POINT CBlender::GraphicToPixelTopDown(const FPOINT& point) const {
  const Bounds b = OwnerBounds(Owner);
  const double wp = GetPixelWidth(), hp = GetPixelHeight();
  if (b.w() == 0 || b.h() == 0) return POINT{0, 0};
  return POINT{Truncated((point.x - b.l) * wp / b.w()),
               Truncated(hp - (point.y - b.b) * hp / b.h())};
}

// The inverse of GraphicToPixelTopDown, giving the top-left corner of the pixel. With the same
// numbers, column 100 and row 50 return to (1, 1.5). Without pixels the answer is the top-left
// corner of the bounds.
FPOINT CBlender::PixelToGraphicPoint(int column, int row) const {
  const Bounds b = OwnerBounds(Owner);
  const double wp = GetPixelWidth(), hp = GetPixelHeight();
  if (wp == 0 || hp == 0) return FPOINT(static_cast<float>(b.l), static_cast<float>(b.t));
  return FPOINT(static_cast<float>(b.l + column * b.w() / wp),
                static_cast<float>((hp - row) * b.h() / hp + b.b));
}

FRECT CBlender::GetBitmapRect() const {
  FRECT rect;
  if (!Bitmap || GetPixelWidth() == 0 || GetPixelHeight() == 0) return rect;
  const FPOINT a = PixelToGraphicPoint(0, 0);
  // Width and height are used as indices here, one past the last pixel, so this point is the far
  // corner of the bitmap.
  const FPOINT b = PixelToGraphicPoint(GetPixelWidth(), GetPixelHeight());
  rect.InitLBRT(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  return rect;
}

// Unlike PixelToGraphicPoint, row 0 is the bottom edge and rows count upward. Fractions are
// allowed, so 0.5 is the middle of a pixel.
FPOINT CBlender::FractionalPixelToGraphic(float column, float row) const {
  const Bounds b = OwnerBounds(Owner);
  const double w = GetWidth(), h = GetHeight();
  if (w == 0 || h == 0) return FPOINT(static_cast<float>(b.l), static_cast<float>(b.b));
  return FPOINT(static_cast<float>(b.l + column * b.w() / w),
                static_cast<float>(b.b + row * b.h() / h));
}

float CBlender::UnitsPerPixelX() const {
  const int w = GetWidth();
  // An empty bitmap gives 0, which DrawPixelGrid then finds below its minimum.
  return w ? static_cast<float>(OwnerBounds(Owner).w() / w) : 0.0f;
}

DWORD CBlender::GetPixel(int column, int row, DWORD otherwise) const {
  if (!Bitmap) return 0;
  // An engine surface takes precedence over the library pixels. Positions outside the bitmap
  // return the caller's fallback, while a surface without memory returns 0.
  if (COVBitmap* surface = Bitmap->GetSurface()) {
    if (column < 0 || column >= GetWidth() || row < 0 || row >= GetHeight()) return otherwise;
    const DWORD* at = surface->IsAllocated() ? surface->GetPixelPtrChecked(column, row) : nullptr;
    return at ? *at : 0;
  }
  if (column < 0 || column >= Bitmap->GetLibraryWidth() || row < 0 ||
      row >= Bitmap->GetLibraryHeight())
    return otherwise;
  // The library's colour: a COLORREF.
  const unsigned argb = Bitmap->GetPixel(column, row);
  // Red and blue change places and the alpha is dropped: 0xFF102030 becomes 0x00302010.
  return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

// Finds the smallest pixel rectangle holding every alpha above the threshold, widens it by the
// margin and converts it to graphic units. Without a bitmap or any source of alpha, the result is
// all zeros.
FRECT CBlender::GetTrimmedBounds(int margin, int threshold) const {
  FRECT result;
  result.left = result.top = result.right = result.bottom = 0;
  if (!Bitmap) return result;
  // The alpha of each pixel: the main surface's with the raster engine,
  // else the alpha mask's (inverted: 255 is transparent there).
  COVBitmap* surface = IsSurfaceMode() ? Bitmap->GetSurface() : nullptr;
  const CLeadBitmap* mask = surface ? nullptr : m_InvAlpha.Mask;
  if (!surface && !mask) return result;
  const int w = surface ? surface->GetWidth() : mask->GetWidth();
  const int h = surface ? surface->GetHeight() : mask->GetHeight();
  auto alpha = [&](int x, int y) -> int {
    if (surface) {
      const DWORD* p = surface->GetPixelPtrChecked(x, y);
      return p ? static_cast<int>(*p >> 24) : 0;
    }
    return 255 - static_cast<int>(mask->GetPixel(x, y) & 0xFF);
  };
  // The auto-trim rectangle: the pixels whose alpha passes the threshold.
  int left = w, top = h, right = 0, bottom = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (alpha(x, y) > threshold) {
        // Right and bottom are exclusive. A single pixel at (5, 7) gives 5, 7, 6, 8, and a margin
        // of 2 makes that 3, 5, 8, 10. The margin may reach beyond the bitmap.
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  RECT trim{left - margin, top - margin, right + margin, bottom + margin};
  // If no pixel passed, left is still w and right still 0. That case, and a negative margin that
  // eats up the rectangle, falls back to the whole bitmap.
  if (left >= right || top >= bottom || trim.right - trim.left <= 0 ||
      trim.bottom - trim.top <= 0)
    trim = RECT{0, 0, w, h};
  const FPOINT a = PixelToGraphicPoint(trim.left, trim.top);
  const FPOINT b = PixelToGraphicPoint(trim.right, trim.bottom);
  result.left = a.x;
  result.top = a.y;
  result.right = b.x;
  result.bottom = b.y;
  return result;
}

void CBlender::DrawPixelGrid() {
  CEditorLink* editor = CEditorLink::GetCurrent();
  CRealWnd* window = editor ? editor->GetRealWnd() : nullptr;
  if (!window || !Bitmap) return;
  // Units per bitmap pixel times device pixels per unit: 4 units over 400 pixels at a scale of
  // 2000 gives 20, enough for the grid to show.
  const double k = UnitsPerPixelX() * window->GetXScale();
  TraceMsg("bm pix to dev px: %.3f", k);
  if (k < kGridMinimum) return;
  // The lines lie on the pixel edges, 0 to W and 0 to H; drawn in not-xor,
  // a second drawing removes them.
  const int w = GetWidth(), h = GetHeight();
  // The bound is inclusive because w pixels have w + 1 edges.
  for (int i = 0; i <= w; ++i)
    window->DrawLineROP(FractionalPixelToGraphic(static_cast<float>(i), 0),
                        FractionalPixelToGraphic(static_cast<float>(i), static_cast<float>(h)),
                        R2_NOTXORPEN);
  for (int j = 0; j <= h; ++j)
    window->DrawLineROP(FractionalPixelToGraphic(0, static_cast<float>(j)),
                        FractionalPixelToGraphic(static_cast<float>(w), static_cast<float>(j)),
                        R2_NOTXORPEN);
}

void MoveBlendShift(CGraphic& owner, FPOINT& shift, const FPOINT& point, bool relative, bool map,
                    bool unrotated) {
  const float rotation = owner.Rotation;
  // The rotation is taken off the owner only while the vector is mapped, and is put back under the
  // same condition below. A return added in between would leave the owner unrotated.
  if (map && unrotated) owner.Rotation = 0;
  const FPOINT mapped = map ? owner.LayoutToLocalVector(point.x, point.y) : point;
  TraceMsg("set shift: real %f,%f  ULShift %f,%f", static_cast<double>(point.x),
           static_cast<double>(point.y), static_cast<double>(mapped.x),
           static_cast<double>(mapped.y));
  if (map && unrotated) owner.Rotation = rotation;
  // A relative move adds to the shift: (2, 3) moved by (1, -1) becomes (3, 2). Otherwise the
  // mapped point replaces it.
  shift = relative ? FPOINT(shift.x + mapped.x, shift.y + mapped.y) : mapped;
}
