// Gradient, transparency and plain blend fills in vector output: a 32-bit
// surface rendered for the export, handed to the output driver as a
// bitmap; image fills go out as their image, anything else as a filled
// rectangle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/blends/BlendTable.h"
#include "bitmaps/blends/BlendVisibility.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/TransEnginePS.h"
#include "bitmaps/LeadBitmap.h"
#include "core/logs/Trace.h"
#include "exchange/PSOut.h"
#include "graphics/Graphic.h"
#include "render/Dib.h"

namespace {

constexpr double kDeviceUnitsPerInch = 72000.0;
constexpr int kMinSurfaceHeight = 50;
// The trace tag of the output renderers.
constexpr int kTraceTagRenderers = 18;

LONG Trunc(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<LONG>(std::clamp(std::trunc(v),
                                      static_cast<double>(std::numeric_limits<LONG>::min()),
                                      static_cast<double>(std::numeric_limits<LONG>::max())));
}

// The columns and rows of the surface that the rectangle covers, relative
// to its own top-left corner: the whole surface for the renderers' rectangle.
struct Region {
  int left, top, right, bottom;  // right and bottom exclusive
};

Region RegionOf(const CDib& surface, const RECT& rect) {
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  Region r{0, 0, static_cast<int>(std::min<LONG>(width, surface.GetWidth())),
           static_cast<int>(std::min<LONG>(height, surface.GetHeight()))};
  if (r.right < 0) r.right = 0;
  if (r.bottom < 0) r.bottom = 0;
  return r;
}

// A colour reference split into its channels, red first.
void Channels(COLORREF c, int out[3]) {
  out[0] = static_cast<int>(c & 0xFF);
  out[1] = static_cast<int>((c >> 8) & 0xFF);
  out[2] = static_cast<int>((c >> 16) & 0xFF);
}

// Surfaces up to this many pixels (16 MiB) are kept for the next gradient
// drawn on the same thread, so that an export of many gradient fills makes
// and faults in its surface memory once; larger ones are freed after use.
constexpr std::int64_t kKeptSurfacePixels = std::int64_t{1} << 22;

CDib& GradientSurface() {
  thread_local CDib surface;
  return surface;
}

// The radial interpolation of the circular and elliptical blends, in the
// squared distance d2 (already capped at r2 > 0).
struct RadialColors {
  int c0[3];
  double step[3];
  RadialColors(const CColor6& first, const CColor6& second, double r2) {
    int c1[3];
    Channels(first.ToCOLORREF(), c0);
    Channels(second.ToCOLORREF(), c1);
    for (int i = 0; i < 3; ++i) step[i] = (c1[i] - c0[i]) / r2;
  }
  // d2 lies in 0..r2, so each value stays between the two channels and
  // the plain conversion truncates it.
  DWORD At(double d2) const {
    const auto r = static_cast<DWORD>(static_cast<int>(c0[0] + d2 * step[0])) & 0xFF;
    const auto g = static_cast<DWORD>(static_cast<int>(c0[1] + d2 * step[1])) & 0xFF;
    const auto b = static_cast<DWORD>(static_cast<int>(c0[2] + d2 * step[2])) & 0xFF;
    return 0xFF000000u | r << 16 | g << 8 | b;
  }
};

}  // namespace

CPSOut* CBlender::GetOutputDriver() const { return Owner ? Owner->GetOutputDriver() : nullptr; }

bool CBlender::IsMaskDriver() const {
  CPSOut* driver = GetOutputDriver();
  return driver && driver->TakesImageAlpha();
}

bool CBlender::HasOutputTransparency() const {
  if (!Owner) return false;
  return (Type != 0 && IsTransparencyShown(Owner)) || Feather != 0;
}

int CBlender::PSDrawBitmapWithTrans(CPSOut* driver, const RECT& at, const CLeadBitmap& bitmap,
                                    bool transparent, const char* profile, int intent,
                                    double rotation) {
  const char* name = Owner ? Owner->Name : "";
  // The engine surface, when there is one, holds the current pixels (a
  // turn, a flip or an inversion changes it alone, and a turn lets the
  // library copy go): the driver reads a copy made from it.
  CLeadBitmap shown;
  const CLeadBitmap* source = bitmap.ShownPixels(shown);
  if (!source) source = &bitmap;
  if (IsMaskDriver() && HasOutputTransparency()) {
    // A copy with an opaque alpha (a 32-bit placed bitmap keeps its own)
    // takes the transparency and the feather into its alpha.
    CLeadBitmap weighted;
    if (weighted.CopyFrom(*source) == LEAD_SUCCESS) {
      EnsureOpaqueAlpha(&weighted);
      if (weighted.GetBitsPerPixel() == 32) {
        CTransEnginePS(&weighted, Owner, 1.0f).ApplyTrans();
        return driver->DrawBitmap(at.left, at.top, at.right, at.bottom, &weighted, 1, profile,
                                  name, intent, 1, 0, rotation);
      }
    }
  }
  return driver->DrawBitmap(at.left, at.top, at.right, at.bottom,
                            const_cast<CLeadBitmap*>(source), transparent ? 1 : 0, profile, name,
                            intent, 1, 0, rotation);
}

POINT CBlender::PSGradientPoint(int i, double s) const {
  const FPOINT& p = ControlPoints[0][i];
  double x = p.x;
  double y = p.y;
  if (Owner) {
    const POINT device = Owner->ToDevicePoint(p.x, p.y);
    x = device.x;
    y = device.y;
  }
  return POINT{Trunc((x - Rect.left) * s), Trunc((y - Rect.top) * s)};
}

bool CBlender::PSSurfaceSize(LONG width, LONG height, int dpi, int& surfaceWidth,
                             int& surfaceHeight) {
  surfaceWidth = surfaceHeight = 0;
  if (width <= 0 || height <= 0) return false;
  const float h = static_cast<float>(height / kDeviceUnitsPerInch);
  const double rows = std::trunc(static_cast<double>(dpi) * h);
  surfaceHeight = static_cast<int>(
      std::clamp(rows, static_cast<double>(kMinSurfaceHeight), static_cast<double>(1 << 30)));
  TraceMsg("[@PS] real_width = %f  real_height %f  res height %d", width / kDeviceUnitsPerInch,
           static_cast<double>(h), surfaceHeight);
  const float r = static_cast<float>(static_cast<double>(height) / width);
  const double columns = std::trunc(surfaceHeight / static_cast<double>(r));
  surfaceWidth = static_cast<int>(std::clamp(columns, 0.0, static_cast<double>(1 << 30)));
  return surfaceWidth > 0;
}

bool CBlender::PSRenderLinearBlend(CDib& surface, double s) const {
  DebugTrace(kTraceTagRenderers, "CBlender::PSRenderLinearBlend");
  const POINT a = PSGradientPoint(0, s);
  const POINT b = PSGradientPoint(1, s);
  const FPOINT p0(static_cast<float>(a.x), static_cast<float>(a.y));
  const FPOINT p1(static_cast<float>(b.x), static_cast<float>(b.y));
  const double w = p0.AngleTo(p1);
  const double cosine = std::cos(-w);
  const double sine = std::sin(-w);
  const double x0 = p0.x * cosine - p0.y * sine;
  const LONG n = Trunc(p1.x * cosine - p1.y * sine - x0);
  if (n <= 0) return false;

  const Region region = RegionOf(surface, Rect);
  if (region.right <= region.left || region.bottom <= region.top) return false;
  const bool vertical = std::fabs(sine) == 1.0;
  const double sign = sine > 0 ? 1.0 : -1.0;
  // The table position of a pixel: it runs linearly along rows and
  // columns, so the surface's corners bound the positions it visits.
  const auto position = [&](int k, int y) {
    if (vertical) return -y * sign - x0;
    return k * cosine - (static_cast<double>(Trunc(y * sine)) + x0);
  };
  const double last = static_cast<double>(n);
  // Positions below 0 take the first entry, above n the last; -0.0 and
  // 0.0 truncate alike, so the branch-free form gives the same index.
  const auto clampIndex = [last](double p) { return std::max(0.0, std::min(p, last)); };
  double lowest = last;
  double highest = 0;
  for (int k : {region.left, region.right - 1})
    for (int y : {region.top, region.bottom - 1}) {
      const double p = clampIndex(position(k, y));
      lowest = std::min(lowest, p);
      highest = std::max(highest, p);
    }
  // Entries lo..hi of the table of n + 1 colours from the first colour to
  // the second.
  const auto lo = static_cast<LONG>(lowest);
  const auto hi = static_cast<LONG>(highest);
  // A blend of more than two nodes passes through each, as on the screen.
  std::vector<DWORD> table;
  if (m_nGradNodeCount > 2) {
    const std::vector<DWORD> whole = BlendColorValues(static_cast<int>(std::min<LONG>(n, 100000)) + 1);
    for (LONG i = lo; i <= hi; ++i)
      table.push_back(whole[static_cast<std::size_t>(std::min<LONG>(i, static_cast<LONG>(whole.size()) - 1))]);
  } else {
    table = BlendColorRange(Colors[0].ToRGBValue(), Colors[1].ToRGBValue(), lo, hi, n + 1);
  }
  for (DWORD& entry : table) entry |= 0xFF000000u;
  MapColors(table.data(), static_cast<int>(table.size()));
  const auto indexOf = [&](double p) {
    return std::clamp<LONG>(static_cast<LONG>(clampIndex(p)) - lo, 0, hi - lo);
  };
  const bool whole = region.right == surface.GetWidth() && region.bottom == surface.GetHeight();
  if (vertical) {
    for (int y = region.bottom - 1; y >= region.top; --y) {
      DWORD* row = surface.GetRow(y);
      if (!row) continue;
      std::fill(row, row + surface.GetWidth(),
                table[static_cast<std::size_t>(indexOf(-y * sign - x0))]);
    }
    return whole;
  }
  // Along a row the index is monotone in the column. Where it changes at
  // most every fourth column the row is filled in runs of one index: the
  // end of a run is estimated from the axis and then settled against the
  // exact position of the columns around it, so every pixel gets the entry
  // its own position gives.
  const bool runs = std::fabs(cosine) < 0.25 && cosine != 0;
  const LONG top = hi - lo;
  for (int y = region.bottom - 1; y >= region.top; --y) {
    DWORD* row = surface.GetRow(y);
    if (!row) continue;
    const double rowShift = static_cast<double>(Trunc(y * sine)) + x0;
    const auto at = [&](int k) { return indexOf(k * cosine - rowShift); };
    if (!runs) {
      double k = region.left;
      for (int x = region.left; x < region.right; ++x, k += 1.0)
        row[x] = table[static_cast<std::size_t>(indexOf(k * cosine - rowShift))];
      continue;
    }
    int k = region.left;
    while (k < region.right) {
      const LONG index = at(k);
      int end = region.right;
      // At the end of the table the index can change no more.
      if (!((cosine > 0 && index == top) || (cosine < 0 && index == 0))) {
        // The column where the position reaches the next whole number.
        const double next = static_cast<double>(index + lo) + (cosine > 0 ? 1.0 : 0.0);
        const double estimate = std::ceil((next + rowShift) / cosine);
        end = estimate >= region.right
                  ? region.right
                  : static_cast<int>(std::max(estimate, static_cast<double>(k + 1)));
        while (end > k + 1 && at(end - 1) != index) --end;
        while (end < region.right && at(end) == index) ++end;
      }
      std::fill(row + k, row + end, table[static_cast<std::size_t>(index)]);
      k = end;
    }
  }
  return whole;
}

bool CBlender::PSRenderCircularBlend(CDib& surface, double s) const {
  TraceMsg("[@PS] CBlender::PSRenderCircularBlend");
  const POINT c = PSGradientPoint(0, s);
  const POINT e = PSGradientPoint(1, s);
  const double ex = static_cast<double>(e.x) - c.x;
  const double ey = static_cast<double>(e.y) - c.y;
  const double r2 = ex * ex + ey * ey;
  // A centre on its own rim has no radius to blend over.
  if (r2 == 0) return false;
  // The colours run along the radius through every colour node, as the
  // screen draws the blend: entry k of the table at k pixels from the
  // centre, the last at the rim and beyond.
  const LONG radius = std::min<LONG>(Trunc(std::sqrt(r2)), 100000);
  std::vector<DWORD> ring = BlendColorValues(radius + 1);
  for (DWORD& entry : ring) entry |= 0xFF000000u;
  MapColors(ring.data(), static_cast<int>(ring.size()));
  struct {
    const std::vector<DWORD>& table;
    LONG last;
    DWORD At(double d2) const {
      return table[static_cast<std::size_t>(std::min<LONG>(Trunc(std::sqrt(d2)), last))];
    }
  } colors{ring, radius};
  const Region region = RegionOf(surface, Rect);
  const bool whole = region.right == surface.GetWidth() && region.bottom == surface.GetHeight();
  // Squares of 32-bit differences, and their sum, fit 64 unsigned bits.
  const auto square = [](std::int64_t d) {
    const auto a = static_cast<std::uint64_t>(d < 0 ? -d : d);
    return a * a;
  };
  const std::uint64_t r2Whole = r2 >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(r2);
  // The centre and the pixels lie on whole numbers, so the squared
  // distance is a whole number: up to a radius of 2048 pixels the colour
  // of each squared distance is made once, when a pixel first needs it
  // (0 marks an entry not made yet: every colour is opaque).
  constexpr double kTableLimit = 2048.0 * 2048.0;
  if (r2 > kTableLimit) {
    for (int y = region.bottom - 1; y >= region.top; --y) {
      DWORD* row = surface.GetRow(y);
      if (!row) continue;
      const std::uint64_t dy2 = square(static_cast<std::int64_t>(c.y) - y);
      for (int x = region.left; x < region.right; ++x)
        row[x] = colors.At(static_cast<double>(
            std::min(square(static_cast<std::int64_t>(c.x) - x) + dy2, r2Whole)));
    }
    return whole;
  }
  std::vector<DWORD> table(static_cast<std::size_t>(r2Whole) + 1, 0);
  const auto colorOf = [&](std::uint64_t d2) {
    DWORD& entry = table[static_cast<std::size_t>(d2)];
    if (!entry) entry = colors.At(static_cast<double>(d2));
    return entry;
  };
  const DWORD rim = colorOf(r2Whole);
  const auto r2Int = static_cast<std::int64_t>(r2Whole);
  const std::int64_t cx = c.x;
  const std::int64_t cy = c.y;
  for (int y = region.bottom - 1; y >= region.top; --y) {
    DWORD* row = surface.GetRow(y);
    if (!row) continue;
    // Rows at the same distance above and below the centre are alike: a
    // row below the centre whose mirror row is done already is copied.
    const std::int64_t mirror = 2 * cy - y;
    if (mirror > y && mirror < region.bottom) {
      const DWORD* done = surface.GetRow(static_cast<int>(mirror));
      std::copy(done + region.left, done + region.right, row + region.left);
      continue;
    }
    // A row further from the centre than the radius (at most 2048 here)
    // lies wholly outside it.
    const std::int64_t dy = cy - y;
    if (dy > 2048 || dy < -2048 || dy * dy > r2Int) {
      std::fill(row + region.left, row + region.right, rim);
      continue;
    }
    // Columns within t of the centre's column lie inside the radius.
    const std::int64_t rest = r2Int - dy * dy;
    auto t = static_cast<std::int64_t>(std::sqrt(static_cast<double>(rest)));
    while (t * t > rest) --t;
    while ((t + 1) * (t + 1) <= rest) ++t;
    const std::int64_t first = std::clamp<std::int64_t>(cx - t, region.left, region.right);
    const std::int64_t end = std::clamp<std::int64_t>(cx + t + 1, first, region.right);
    std::fill(row + region.left, row + first, rim);
    const std::int64_t dy2 = dy * dy;
    for (std::int64_t x = first; x < end; ++x) {
      const std::int64_t dx = cx - x;
      row[x] = colorOf(static_cast<std::uint64_t>(dx * dx + dy2));
    }
    std::fill(row + end, row + region.right, rim);
  }
  return whole;
}

bool CBlender::PSRenderEllipticalBlend(CDib& surface, double s) const {
  TraceMsg("[@PS] CBlender::PSRenderEllipticalBlend");
  const POINT pc = PSGradientPoint(0, s);
  const POINT pa = PSGradientPoint(1, s);
  const POINT pb = PSGradientPoint(2, s);
  const FPOINT fc(static_cast<float>(pc.x), static_cast<float>(pc.y));
  const FPOINT fa(static_cast<float>(pa.x), static_cast<float>(pa.y));
  const double w = fc.AngleTo(fa);
  const double cosine = std::cos(-w);
  const double sine = std::sin(-w);
  const auto rotate = [&](double x, double y, double& rx, double& ry) {
    rx = x * cosine - y * sine;
    ry = x * sine + y * cosine;
  };
  double cx, cy, ax, ay, bx, by;
  rotate(pc.x, pc.y, cx, cy);
  rotate(pa.x, pa.y, ax, ay);
  rotate(pb.x, pb.y, bx, by);
  const double k = ax == cx ? 1.0 : (by - cy) / (ax - cx);
  const double r2 = (ax - cx) * (ax - cx) + (ay - cy) * (ay - cy);
  // No first axis, or a second axis of no length: nothing to blend over.
  if (r2 == 0 || k == 0 || !std::isfinite(k)) return false;
  const RadialColors colors(Colors[0], Colors[1], r2);
  const Region region = RegionOf(surface, Rect);
  for (int y = region.bottom - 1; y >= region.top; --y) {
    DWORD* row = surface.GetRow(y);
    if (!row) continue;
    for (int x = region.left; x < region.right; ++x) {
      double rx, ry;
      rotate(x, y, rx, ry);
      const double dx = rx - cx;
      const double dy = static_cast<double>(Trunc((ry - cy) / k));
      row[x] = colors.At(std::min(dx * dx + dy * dy, r2));
    }
  }
  return region.right == surface.GetWidth() && region.bottom == surface.GetHeight();
}

void CBlender::PSFillSolid(CDib& surface, const RECT& rect, DWORD value) {
  const Region region = RegionOf(surface, rect);
  for (int y = region.bottom - 1; y >= region.top; --y) {
    DWORD* row = surface.GetRow(y);
    if (row) std::fill(row, row + surface.GetWidth(), value);
  }
}

int CBlender::PSDrawSolidRect(CPSOut* driver) {
  if (!driver) return 1;
  driver->Rectangle(Rect.left, Rect.top, Rect.right, Rect.bottom);
  driver->SetFillColor(GetFirstColor());
  driver->ClosePathAndFill();
  return 1;
}

int CBlender::PSDrawRenderedBitmap(CPSOut* driver, CDib& surface, const RECT& rect, int, int) {
  if (NoOutput || !driver) return 1;
  // The surface as a 24-bit bitmap, top row first; PSDrawBitmapWithTrans
  // gives it an alpha when the transparency goes out with it.
  CLeadBitmap bitmap;
  if (bitmap.Create(surface.GetWidth(), surface.GetHeight(), 24) != LEAD_SUCCESS)
    throw CPSOutError("Not enough memory for a gradient bitmap of " +
                      std::to_string(surface.GetWidth()) + " x " +
                      std::to_string(surface.GetHeight()) + " pixels");
  for (int y = 0; y < surface.GetHeight(); ++y) {
    const DWORD* row = surface.GetRow(y);
    for (int x = 0; x < surface.GetWidth(); ++x) bitmap.SetPixel(x, y, row[x] | 0xFF000000u);
  }
  const int intent = Owner ? static_cast<int>(Owner->GetRenderingIntent()) : 0;
  PSDrawBitmapWithTrans(driver, rect, bitmap, false, "", intent, 0.0);
  return 1;
}

int CBlender::PSDrawSoftShadow(CPSOut* driver, const RECT& rect, int surfaceWidth,
                               int surfaceHeight) {
  if (NoOutput || !driver) return 1;
  // The shadow's colour over the surface, its alpha the mask (black is
  // the shadow) scaled to the surface, then the shadow's level.
  CLeadBitmap shadow;
  CLeadBitmap mask;
  if (shadow.Create(surfaceWidth, surfaceHeight, 32) != LEAD_SUCCESS ||
      mask.CopyFrom(*Bitmap) != LEAD_SUCCESS ||
      mask.Resample(surfaceWidth, surfaceHeight) != LEAD_SUCCESS)
    throw CPSOutError("Not enough memory for a soft shadow bitmap of " +
                      std::to_string(surfaceWidth) + " x " + std::to_string(surfaceHeight) +
                      " pixels");
  const DWORD color = (Owner ? Owner->GetFillColor().ToRGBValue() : 0) & 0xFFFFFFu;
  for (int y = 0; y < surfaceHeight; ++y)
    for (int x = 0; x < surfaceWidth; ++x)
      shadow.SetPixel(x, y, color | (255u - (mask.GetPixel(x, y) & 0xFFu)) << 24);
  CTransEnginePS(&shadow, Owner, 1.0f).ApplyTrans();
  driver->DrawBitmap(rect.left, rect.top, rect.right, rect.bottom, &shadow, 1, "",
                     Owner ? Owner->Name : "",
                     Owner ? static_cast<int>(Owner->GetRenderingIntent()) : 0, 1, 0, 0.0);
  return 1;
}

int CBlender::PSDrawBlendType(void*, LONG left, LONG top, LONG right, LONG bottom, DWORD flags) {
  TraceMsg("[@PS] CBlender::PSDrawBlendType");
  CPSOut* driver = GetOutputDriver();
  if (!driver) return 0;
  Rect = RECT{left, top, right, bottom};
  const bool mayRaster = (flags & PSBLEND_NO_RASTER) == 0;
  const bool gradient = Kind == 1 || Kind == 5 || Kind == 6 || Kind == BLEND_KIND_CIRCULAR ||
                        Kind == BLEND_KIND_ELLIPTICAL;
  // A feathered plain fill is written without its outline as a clip (the
  // graphic's output leaves the clip out for a feather), so it goes out as
  // a bitmap whose alpha holds the feather, not as a bare rectangle.
  const bool feathered = Feather != 0 && IsMaskDriver() &&
                         (Kind == BLEND_KIND_NONE || Kind == BLEND_KIND_COLOR_SLOT);
  const bool raster =
      mayRaster &&
      (gradient || (Kind == BLEND_KIND_COLOR_SLOT && Type != 0 && driver->SupportsImageFills()) ||
       (Kind == BLEND_KIND_BITMAP && Type == BLEND_TRANS_SOFT_SHADOW) ||
       (Kind == BLEND_KIND_NONE && Type != 0) || feathered);
  if (!raster) {
    if (mayRaster && Kind == BLEND_KIND_BITMAP && Bitmap && Bitmap->IsAllocated()) {
      TraceMsg("DrawBitmap");
      // The picture goes out with the graphic's colour profile (none unless
      // the layout is colour managed), which the driver writes or refuses.
      const std::string profile = Owner ? Owner->GetProfileName(false) : std::string();
      PSDrawBitmapWithTrans(driver, Rect, *Bitmap, Bitmap->GetBitsPerPixel() == 32,
                            profile.c_str(),
                            Owner ? static_cast<int>(Owner->GetRenderingIntent()) : 0, 0.0);
      return 1;
    }
    return PSDrawSolidRect(driver);
  }

  int surfaceWidth = 0;
  int surfaceHeight = 0;
  if (!PSSurfaceSize(right - left, bottom - top, Globals.PDFRasterizedDPI, surfaceWidth,
                     surfaceHeight))
    return 0;
  // The renderers write every pixel of a surface they blend over, so a
  // kept surface is not cleared first; one they leave as it is is cleared
  // below.
  CDib& surface = GradientSurface();
  struct Release {
    CDib& surface;
    ~Release() {
      if (static_cast<std::int64_t>(surface.GetWidth()) * surface.GetHeight() > kKeptSurfacePixels)
        surface.Free();
    }
  } release{surface};
  if (!surface.Create(surfaceWidth, surfaceHeight, 32, false))
    throw CPSOutError("The gradient of '" + std::string(Owner ? Owner->Name : "") +
                      "' needs a bitmap of " + std::to_string(surfaceWidth) + " x " +
                      std::to_string(surfaceHeight) +
                      " pixels, more than can be made; lower \"Globals.PDFRasterizedDPI\"");
  const double ratio = static_cast<double>(bottom - top) / surfaceHeight;
  const RECT kept = Rect;
  Rect = RECT{left, top, left + surfaceWidth, top + surfaceHeight};
  TraceMsg("Gradient.Type: %d", static_cast<int>(Kind));
  const double s = 1.0 / ratio;
  const RECT whole{0, 0, surfaceWidth, surfaceHeight};
  if (gradient && IsGradientShown(Owner)) {
    bool covered = false;
    if (Kind == BLEND_KIND_CIRCULAR)
      covered = PSRenderCircularBlend(surface, s);
    else if (Kind == BLEND_KIND_ELLIPTICAL)
      covered = PSRenderEllipticalBlend(surface, s);
    else
      covered = PSRenderLinearBlend(surface, s);
    if (!covered) PSFillSolid(surface, whole, 0);
  } else if (Type == BLEND_TRANS_SOFT_SHADOW && Kind == BLEND_KIND_BITMAP && Bitmap &&
             Bitmap->IsAllocated() && IsMaskDriver() && IsSoftShadowShown(Owner)) {
    Rect = kept;
    return PSDrawSoftShadow(driver, kept, surfaceWidth, surfaceHeight);
  } else if (((Type != 0 && IsTransparencyShown(Owner)) ||
              (Kind == BLEND_KIND_NONE && Feather != 0)) &&
             Owner) {
    PSFillSolid(surface, whole, Owner->GetFillColor().ToRGBValue());
  } else {
    PSFillSolid(surface, whole, GetFirstColor().ToRGBValue());
  }
  Rect = kept;
  return PSDrawRenderedBitmap(driver, surface, kept, surfaceWidth, surfaceHeight);
}
