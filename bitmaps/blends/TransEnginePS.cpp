/*
 * Fades a bitmap by multiplying a weight into the alpha byte of its pixels, leaving the colours
 * alone. ApplyTrans reads the blend record, maps its control points to bitmap pixels with
 * MapPoint, chooses a calculation by type and ends with ApplyFeather. The calculations only supply
 * a weight function; WeighAlpha runs it over the rows. Since every pass multiplies the alpha it
 * finds, transparency and feather add up, and a second run on the same bitmap fades it again.
 */
#include "bitmaps/blends/TransEnginePS.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/TransCompositor.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "geometry/fpoint.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"

namespace {

LONG Trunc(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<LONG>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

int ClampByte(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, 255)); }

// The memory row that holds the image row y (rows down from the top).
int MemoryRow(const CLeadBitmap& bitmap, int y) {
  // A bottom-left bitmap keeps its last image row first: with 100 rows, image row 0 is memory row
  // 99.
  return bitmap.Pixels().GetViewPerspective() == IMAGE_BOTTOM_LEFT
             ? bitmap.GetLibraryHeight() - 1 - y
             : y;
}

}  // namespace

CTransEnginePS::CTransEnginePS(CLeadBitmap* bitmap, CGraphic* graphic, float scale)
    : bitmap_(bitmap), area_{0, 0, 0, 0}, graphic_(graphic), scale_(scale) {
  if (bitmap_) area_ = RECT{0, 0, bitmap_->GetLibraryWidth(), bitmap_->GetLibraryHeight()};
  for (int i = 0; i < 256; ++i) tone_[i] = static_cast<BYTE>(i);
}

// Calls the weight function with image coordinates, rows counted from the top, and clamps its
// result to 0..255. Bitmaps of another depth than 32 bits are left unchanged, since they have no
// fourth byte to scale.
template <typename Weight>
void CTransEnginePS::WeighAlpha(const RECT& rectIn, Weight weight) {
  if (!bitmap_ || bitmap_->GetBitsPerPixel() != 32 || !bitmap_->IsAllocated()) return;
  const RECT rect{std::max(rectIn.left, area_.left), std::max(rectIn.top, area_.top),
                  std::min(rectIn.right, area_.right), std::min(rectIn.bottom, area_.bottom)};
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  // One row buffer of width x 4 + 10 bytes; the alpha is the fourth byte
  // of each pixel in either colour order.
  std::vector<unsigned char> row(static_cast<std::size_t>(area_.right) * 4 + 10);
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    const int memoryRow = MemoryRow(*bitmap_, static_cast<int>(y));
    // A row that cannot be read is skipped and keeps its alpha, so the buffer's content from an
    // earlier row is never written over it.
    if (bitmap_->GetRow(memoryRow, row.data(), row.size()) <= 0) continue;
    for (LONG x = rect.left; x < rect.right; ++x) {
      unsigned char& a = row[static_cast<std::size_t>(x) * 4 + 3];
      const int e = ClampByte(weight(static_cast<int>(x), static_cast<int>(y)));
      // Weight 255 keeps the alpha exactly, as 256 * A >> 8 = A, and weight 0 clears it. Weight
      // 127 turns 200 into 25600 >> 8 = 100.
      a = static_cast<unsigned char>(((e + 1) * a) >> 8);
    }
    // The whole row goes back, but pixels outside the rectangle carry the bytes just read.
    bitmap_->PutRow(memoryRow, row.data(), row.size());
  }
}

void CTransEnginePS::CalcLinearTransPDF(int level, BYTE opacity, const RECT& rect, POINT p0,
                                        POINT p1) {
  const TransAxis axis = MakeTransAxis(p0, p1);
  const double c = axis.cosine;
  const double s = axis.sine;
  const long long u0 = axis.u0;
  const long long len = static_cast<long long>(axis.u1) - axis.u0;
  // The length is the divisor in the weight function below.
  if (len == 0) return;
  WeighAlpha(rect, [&](int x, int y) {
    const long long r = Trunc(y * s);
    const long long u =
        std::clamp<long long>(Trunc(x * c - r - u0), std::min(0LL, len), std::max(0LL, len));
    const long long e = static_cast<long long>(opacity) * u / len;
    // The level comes after the opacity: a weight of 63 at level 128 becomes 255 - 96 = 159.
    return TransLevel(ClampByte(e), level);
  });
}

void CTransEnginePS::CalcCircularTransPDF(bool reverse, long long r2, bool elliptical, int level,
                                          BYTE opacity, const RECT& rect, POINT p0, POINT p1,
                                          POINT p2) {
  TraceMsg("[@PS] CTransEnginePS::CalcCircularTransPDF");
  // Coinciding first nodes give no radius: the pixels stay as they are.
  if (r2 <= 0) return;
  TransEllipse frame;
  if (!MakeTransEllipse(p0, p1, p2, elliptical, frame)) return;
  const double c = frame.cosine, s = frame.sine;
  const float ratio = frame.ratio;
  const POINT q0 = frame.q0;
  WeighAlpha(rect, [&](int x, int y) {
    long long dx, dy;
    if (elliptical) {
      const POINT q = TransRotated(POINT{x, y}, c, s);
      dx = static_cast<long long>(q.x) - q0.x;
      dy = Trunc((q.y - q0.y) / static_cast<double>(ratio));
    } else {
      dx = static_cast<long long>(x) - p0.x;
      dy = static_cast<long long>(y) - p0.y;
    }
    const long long d2 = std::llabs(dx * dx + dy * dy);
    const long long diff = std::max(0LL, r2 - d2);
    // With opacity 200 and r2 = 900, a pixel 10 columns from p0 has d2 = 100 and gets 200 * 800 /
    // 900 = 177.
    long long e = static_cast<long long>(opacity) * diff / r2;
    // Reversal subtracts from 255, not from the opacity: at opacity 200 the centre gets 55, and
    // pixels at or beyond the radius get 255.
    if (reverse) e = 255 - e;
    return TransLevel(ClampByte(e), level);
  });
}

// The unnamed top and bottom are ignored; the rows come from first and end alone.
void CTransEnginePS::CalcFlatTransPDF(int weight, LONG left, LONG, LONG right, LONG, LONG first,
                                      LONG end) {
  TraceMsg("[@PS] CTransEnginePS::CalcFlatTransPDF(y %d -> %d", static_cast<int>(first),
           static_cast<int>(end));
  const int w = ClampByte(weight);
  WeighAlpha(RECT{left, first, right, end}, [w](int, int) { return w; });
}

void CTransEnginePS::MapPoint(POINT& out, float x, float y) const {
  out = POINT{0, 0};
  if (!graphic_ || !bitmap_) return;
  const FRECT b = graphic_->GetRotatedBounds();
  const int h = bitmap_->GetLibraryHeight();
  const float span = b.top - b.bottom;
  // Bounds without height give no scale, so the point stays at (0, 0) instead of dividing by zero.
  if (!(span != 0)) return;
  const float k = static_cast<float>(h) / span;
  out.x = Trunc((x - b.left) * static_cast<double>(k));
  // Layout y grows upwards, so it is taken from the bitmap height. With bounds from left 10,
  // bottom 0 to top 50 and 100 rows, the scale is 2 and the point (20, 40) lands on (20, 20).
  out.y = Trunc(h - static_cast<double>(k) * (y - b.bottom));
}

void CTransEnginePS::ApplyFeather() {
  if (!graphic_ || !bitmap_ || !graphic_->Blender) return;
  CBlender& blend = *graphic_->Blender;
  if (blend.Feather == 0) return;
  // The new bitmap is stored in the blend record, so later calls find it there. The mask can only
  // be drawn with a mapping window, which turns the rotated bounds into window pixels.
  if (!blend.m_pFeatherBitmap) blend.m_pFeatherBitmap = CBitmapPool::Get().NewBitmap();
  CLeadBitmap* feather = blend.m_pFeatherBitmap;
  if (!feather) return;
  const CGraphicHost* editor = blend.GetEditor();
  const CRealWnd* window = editor ? editor->GetMappingWindow() : nullptr;
  if (!window) return;
  blend.MakeFeatherMask(window->RealToWindowRect(graphic_->GetRotatedBounds()), true);
  blend.m_bFeatherDone = 1;
  if (!feather->IsAllocated()) return;
  // The mask is drawn at its own size (limited by the mask size settings);
  // it is scaled smoothly over the bitmap so that the edge stays soft.
  CLeadBitmap sized;
  // Resampling works on a local copy, so the mask kept in the blend record retains its own size.
  if (sized.CopyFrom(*feather) != LEAD_SUCCESS) return;
  if ((sized.GetLibraryWidth() != area_.right || sized.GetLibraryHeight() != area_.bottom) &&
      sized.Resample(area_.right, area_.bottom) != LEAD_SUCCESS)
    return;
  // MultiplyAlphaByMask demands equal sizes, which the resampling above provides.
  MultiplyAlphaByMask(*bitmap_, sized);
}

void CTransEnginePS::ApplyTrans() {
  TraceMsg("[@PS] CTransEnginePS::ApplyTrans");
  if (!graphic_ || !bitmap_ || !graphic_->Blender) return;
  const CBlender& blend = *graphic_->Blender;
  // The sign of the strength is dropped: both 0.5 and -0.5 give level 127. Strength 0 gives level
  // 0, at which gradients no longer fade anything.
  const int level = static_cast<int>(
      std::trunc(std::clamp(std::fabs(blend.TransparencyStrength), 0.0f, 1.0f) * 255));
  // Transparency is a fraction: 0.25 leaves 75 percent, and 75 * 2.55 = 191.25 truncates to 191.
  const BYTE o = static_cast<BYTE>(
      ClampByte(Trunc((100 - static_cast<double>(blend.Transparency) * 100) * 2.55)));
  POINT p[3];
  for (int i = 0; i < 3; ++i) {
    const FPOINT at = CBaseGraphic::GetLayoutPoint(graphic_, blend.ControlPoints[1][i]);
    MapPoint(p[i], at.x, at.y);
  }
  const long long dx = static_cast<long long>(p[1].x) - p[0].x;
  const long long dy = static_cast<long long>(p[1].y) - p[0].y;
  // The squared radius is taken from the mapped points, so it is in bitmap pixels like the
  // distances it is compared with.
  const long long r2 = std::llabs(dx * dx + dy * dy);
  const LONG h = area_.bottom;
  switch (blend.Type) {
    case BLEND_TRANS_UNIFORM:
      CalcFlatTransPDF(o, area_.left, area_.top, area_.right, area_.bottom, 0, h);
      break;
    case 2:
    case BLEND_TRANS_VERTICAL:
    case BLEND_TRANS_HORIZONTAL:
      // A linear gradient is reversed by swapping its ends, so the weight still runs from 0 to the
      // opacity; the circular case passes a flag and inverts the weight instead.
      if (blend.TransparencyReverse) std::swap(p[0], p[1]);
      CalcLinearTransPDF(level, o, area_, p[0], p[1]);
      break;
    case 3:
    case BLEND_TRANS_THREE_POINT:
      CalcCircularTransPDF(blend.TransparencyReverse != 0, r2,
                           blend.Type == BLEND_TRANS_THREE_POINT, level, o, area_, p[0], p[1],
                           p[2]);
      break;
    case BLEND_TRANS_SOFT_SHADOW: {
      // A soft shadow uses its own opacity in place of the blend's transparency: 0.5 gives weight
      // 127.
      const int w = ClampByte(Trunc(graphic_->SoftShadow.Opacity * 100.0 * 2.55));
      CalcFlatTransPDF(w, area_.left, area_.top, area_.right, area_.bottom, 0, h);
      break;
    }
    default:
      break;
  }
  // This runs for unknown types too, so a feather is applied even when no transparency was.
  ApplyFeather();
}

bool MultiplyAlphaByMask(CLeadBitmap& bitmap, const CLeadBitmap& mask) {
  const int w = bitmap.GetLibraryWidth();
  const int h = bitmap.GetLibraryHeight();
  if (bitmap.GetBitsPerPixel() != 32 || !bitmap.IsAllocated() || mask.GetLibraryWidth() != w ||
      mask.GetLibraryHeight() != h)
    return false;
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 4 + 10);
  for (int y = 0; y < h; ++y) {
    const int memoryRow = MemoryRow(bitmap, y);
    if (bitmap.GetRow(memoryRow, row.data(), row.size()) <= 0) continue;
    for (int x = 0; x < w; ++x) {
      const unsigned m = mask.GetPixel(x, y) & 0xFF;
      unsigned char& a = row[static_cast<std::size_t>(x) * 4 + 3];
      // A black mask byte keeps the alpha: for 200, 201 * 255 >> 8 = 200. Byte 128 leaves a weight
      // of 127, so alpha 255 becomes 127, and white clears it. Without the added 1, full alpha
      // would drop to 254 under black.
      a = static_cast<unsigned char>(((a + 1u) * (255u - m)) >> 8);
    }
    bitmap.PutRow(memoryRow, row.data(), row.size());
  }
  return true;
}
