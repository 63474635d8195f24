/*
 * Turns a sampled shading into blend nodes or into a picture. ChooseBlendNodes tries rising
 * numbers of evenly spaced nodes and imitates the blend between them in hue, saturation and value
 * until every sample is matched closely enough. RenderShading paints pixels instead, either by
 * looking up the colour at each pixel's position along the axis or radius, or by filling the
 * slices row by row. Samples must ascend in t, because SampleAt searches them by bisection.
 */
#include "exchange/pdfi/PDFIShading.h"

#include <algorithm>
#include <cmath>

#include "exchange/pdfi/PDFIKit.h"

namespace {

constexpr double kDeviceUnits = 10000.0;

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0 to 255
};

Rgb Of(const PDFIShadingSample& s) { return {double(s.red), double(s.green), double(s.blue)}; }

// The sampled colour at t, between the two samples around it.
Rgb SampleAt(const std::vector<PDFIShadingSample>& samples, double t) {
  if (samples.empty()) return {};
  if (t <= samples.front().t) return Of(samples.front());
  if (t >= samples.back().t) return Of(samples.back());
  const auto next = std::lower_bound(samples.begin(), samples.end(), t,
                                     [](const PDFIShadingSample& s, double v) { return s.t < v; });
  const auto prev = next - 1;
  const double span = next->t - prev->t;
  // With samples at 0.2 and 0.4, a t of 0.25 gives f = 0.25, a quarter of the way to the second
  // colour. Samples sharing one position give 0 rather than a division by zero.
  const double f = span > 0 ? (t - prev->t) / span : 0;
  const Rgb a = Of(*prev), b = Of(*next);
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

struct Hsv {
  double h = 0, s = 0, v = 0;  // h in turns, s and v from 0 to 1
};

Hsv ToHsv(const Rgb& c) {
  const double r = c.r / 255, g = c.g / 255, b = c.b / 255;
  const double high = std::max({r, g, b}), low = std::min({r, g, b});
  Hsv out;
  out.v = high;
  out.s = high > 0 ? (high - low) / high : 0;
  // Greys leave with hue and saturation 0, since the hue formula below would divide by zero.
  if (high == low) return out;
  // The hue is first counted in sixths of a turn, with red at 0, green at 2 and blue at 4. For
  // (255, 0, 128) it is -0.502, or -0.084 of a turn, which the wrap at the end makes 0.916.
  double h;
  if (high == r)
    h = (g - b) / (high - low);
  else if (high == g)
    h = 2 + (b - r) / (high - low);
  else
    h = 4 + (r - g) / (high - low);
  h /= 6;
  out.h = h < 0 ? h + 1 : h;
  return out;
}

Rgb ToRgb(Hsv c) {
  // BlendBetween can pass a hue below 0 or above 1 when it crosses red, so only the fraction of
  // the turn is kept.
  c.h -= std::floor(c.h);
  const double h6 = c.h * 6;
  // The remainder sends a hue that rounding has lifted to exactly 1 back to sector 0.
  const int sector = static_cast<int>(h6) % 6;
  const double f = h6 - std::floor(h6);
  const double p = c.v * (1 - c.s), q = c.v * (1 - c.s * f), t = c.v * (1 - c.s * (1 - f));
  double r, g, b;
  switch (sector) {
    case 0: r = c.v, g = t, b = p; break;
    case 1: r = q, g = c.v, b = p; break;
    case 2: r = p, g = c.v, b = t; break;
    case 3: r = p, g = q, b = c.v; break;
    case 4: r = t, g = p, b = c.v; break;
    default: r = c.v, g = p, b = q; break;
  }
  return {r * 255, g * 255, b * 255};
}

// The blend's colour a fraction f of the way between two node colours: hue
// the shorter way round (an end without colour takes the other's hue),
// saturation and value straight.
Rgb BlendBetween(const Rgb& a, const Rgb& b, double f) {
  Hsv h0 = ToHsv(a), h1 = ToHsv(b);
  // A colour interpolated close to white can keep a trace of saturation and with it an arbitrary
  // hue. Counting 254.5 and above as white keeps that hue out of the blend.
  const bool white0 = a.r >= 254.5 && a.g >= 254.5 && a.b >= 254.5;
  const bool white1 = b.r >= 254.5 && b.g >= 254.5 && b.b >= 254.5;
  if (white0 || h0.s == 0)
    h0.h = h1.h;
  else if (white1 || h1.s == 0)
    h1.h = h0.h;
  double dh = h1.h - h0.h;
  // From hue 0.9 to 0.1 the difference of -0.8 becomes 0.2, so the blend passes through red
  // instead of through green and blue.
  if (dh > 0.5) dh -= 1;
  if (dh < -0.5) dh += 1;
  return ToRgb({h0.h + dh * f, h0.s + (h1.s - h0.s) * f, h0.v + (h1.v - h0.v) * f});
}

// The largest channel difference, so a single channel out of tolerance rejects a fit.
double Worst(const Rgb& a, const Rgb& b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

COLORREF ToColorRef(const Rgb& c) {
  const auto byte = [](double v) {
    return static_cast<COLORREF>(std::clamp<long>(std::lround(v), 0, 255));
  };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16;
}

// COLORREF keeps red in its lowest byte and the pixel keeps blue there, so the two change places:
// (255, 128, 0) is 0x000080FF as a COLORREF and 0xFFFF8000 as a pixel.
DWORD ToPixel(const Rgb& c) {
  const COLORREF ref = ToColorRef(c);
  return 0xFF000000u | (ref & 0xFF) << 16 | (ref & 0xFF00) | (ref >> 16 & 0xFF);
}

}  // namespace

bool ChooseBlendNodes(const PDFIShadeRecord& shade, PDFIBlendNodes& nodes) {
  // The colours of the blend stay within this many steps of the shading's.
  constexpr double kTolerance = 6;
  const std::vector<PDFIShadingSample>& samples = shade.samples;
  if (samples.empty() ||
      (shade.form != PDFI_SHADING_LINEAR && shade.form != PDFI_SHADING_RADIAL))
    return false;
  for (int count = 2; count <= kPDFIMaxBlendNodes; ++count) {
    std::vector<Rgb> at(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) at[i] = SampleAt(samples, static_cast<double>(i) / (count - 1));
    bool fits = true;
    for (const PDFIShadingSample& s : samples) {
      const double position = std::clamp(s.t, 0.0, 1.0) * (count - 1);
      // With 5 nodes, t = 0.3 gives position 1.2, which is segment 1 at fraction 0.2. At t = 1 the
      // position is 4, and the limit keeps it in segment 3 at fraction 1 instead of reading past
      // the last node.
      const int segment = std::min(static_cast<int>(position), count - 2);
      const Rgb blend = BlendBetween(at[segment], at[segment + 1], position - segment);
      if (Worst(blend, Of(s)) > kTolerance) {
        fits = false;
        break;
      }
    }
    if (!fits) continue;
    // The nodes are written only after a count has fitted, so a false answer leaves the caller's
    // nodes untouched.
    nodes.positions.clear();
    nodes.colours.clear();
    for (int i = 0; i < count; ++i) {
      nodes.positions.push_back(static_cast<double>(i) / (count - 1));
      nodes.colours.push_back(ToColorRef(at[i]));
    }
    return true;
  }
  return false;
}

std::vector<DWORD> RenderShading(const PDFIShadeRecord& shade, const FRECT& area, int width,
                                 int height) {
  // Zero marks a pixel as not painted; painted ones carry the alpha byte 0xFF, so even black
  // differs from it.
  std::vector<DWORD> pixels(static_cast<std::size_t>(width) * height, 0);
  if (width <= 0 || height <= 0) return pixels;
  // Rows run down while y runs up, so the larger y becomes the top row whichever way round the
  // rectangle is given.
  const double left = area.left, top = std::max(area.top, area.bottom);
  const double dx = (area.right - area.left) / width;
  const double dy = std::fabs(area.top - area.bottom) / height;
  // Pixel centres in device units.
  const auto centreX = [&](int column) { return (left + (column + 0.5) * dx) * kDeviceUnits; };
  const auto centreY = [&](int row) { return (top - (row + 0.5) * dy) * kDeviceUnits; };

  if (shade.form != PDFI_SHADING_SLICES) {
    const double fx = shade.from.x, fy = shade.from.y;
    const double ax = shade.to.x - fx, ay = shade.to.y - fy;
    const double length2 = ax * ax + ay * ay;
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column) {
        const double px = centreX(column) - fx, py = centreY(row) - fy;
        // The linear position is the pixel's projection on the axis, the radial one its distance
        // from the centre over the radius. SampleAt holds the end colours beyond either end.
        const double t = shade.form == PDFI_SHADING_LINEAR
                             ? (px * ax + py * ay) / length2
                             : std::sqrt((px * px + py * py) / length2);
        pixels[static_cast<std::size_t>(row) * width + column] =
            ToPixel(SampleAt(shade.samples, t));
      }
    return pixels;
  }

  // Each slice filled by the even-odd rule at the pixel centres, later
  // slices over earlier ones.
  std::vector<double> crossings;
  for (const PDFIShadingSlice& slice : shade.slices) {
    const std::size_t n = slice.points.size();
    if (n < 3) continue;
    double low = slice.points[0].y, high = low;
    for (const PDFIDevicePoint& p : slice.points) low = std::min<double>(low, p.y), high = std::max<double>(high, p.y);
    // This inverts centreY and rounds outwards; the crossing test decides what is painted. With
    // top 1 and dy 0.01, a slice from y 8500 to 9000 visits rows 9 to 15 and paints 10 to 14.
    const int firstRow = std::max(0, static_cast<int>(std::floor((top - high / kDeviceUnits) / dy - 0.5)));
    const int lastRow = std::min(height - 1, static_cast<int>(std::ceil((top - low / kDeviceUnits) / dy - 0.5)));
    const DWORD colour = 0xFF000000u | DWORD(slice.red) << 16 | DWORD(slice.green) << 8 | slice.blue;
    for (int row = firstRow; row <= lastRow; ++row) {
      const double y = centreY(row);
      crossings.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const PDFIDevicePoint& a = slice.points[i];
        const PDFIDevicePoint& b = slice.points[(i + 1) % n];
        // An edge counts when exactly one of its ends is at or below the row. Level edges
        // therefore never reach the division, and a corner on the row cannot leave an odd number
        // of crossings.
        if ((a.y <= y) == (b.y <= y)) continue;
        crossings.push_back(a.x + (y - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const double from = (crossings[k] / kDeviceUnits - left) / dx - 0.5;
        const double to = (crossings[k + 1] / kDeviceUnits - left) / dx - 0.5;
        // Only pixels whose centres lie between the crossings are painted: 2.3 to 5.7 gives
        // columns 3 to 5.
        const int c0 = std::max(0, static_cast<int>(std::ceil(from)));
        const int c1 = std::min(width - 1, static_cast<int>(std::floor(to)));
        for (int column = c0; column <= c1; ++column)
          pixels[static_cast<std::size_t>(row) * width + column] = colour;
      }
    }
  }
  // Pixels between slices or at the shape's edge take a covered
  // neighbour's colour, a few passes deep; what stays uncovered is white.
  for (int pass = 0; pass < 3; ++pass) {
    // Reading from pixels and writing to next limits the spread to one pixel a pass. The first
    // painted neighbour wins, in the order below, above, right, left.
    std::vector<DWORD> next = pixels;
    bool changed = false;
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column) {
        DWORD& p = next[static_cast<std::size_t>(row) * width + column];
        if (p) continue;
        for (int k = 0; k < 4 && !p; ++k) {
          const int r = row + (k == 0) - (k == 1), c = column + (k == 2) - (k == 3);
          if (r < 0 || c < 0 || r >= height || c >= width) continue;
          p = pixels[static_cast<std::size_t>(r) * width + c];
        }
        changed |= p != 0;
      }
    pixels.swap(next);
    if (!changed) break;
  }
  for (DWORD& p : pixels)
    if (!p) p = 0xFFFFFFFFu;
  return pixels;
}
