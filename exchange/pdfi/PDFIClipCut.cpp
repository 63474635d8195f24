/*
 * Cuts a filled path to its clip path, so that the result can be painted without the clip.
 * Bounding boxes are compared first; if they don't settle it, both paths are flattened to polygons
 * and intersected by Clipper, each under its own winding rule. The output path is written only
 * when the answer is kCut.
 */
#include "exchange/pdfi/PDFIClipCut.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

#include "exchange/pdfi/PDFIKit.h"

namespace {

// Curves become this many chords.
constexpr int kChords = 16;

// Starts inverted, so the first point added sets all four sides; with no points it stays inverted.
struct Box {
  std::int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
  void Add(const PDFIDevicePoint& p) {
    x0 = std::min<std::int64_t>(x0, p.x), y0 = std::min<std::int64_t>(y0, p.y);
    x1 = std::max<std::int64_t>(x1, p.x), y1 = std::max<std::int64_t>(y1, p.y);
  }
};

// Curve control points count too, so the box encloses each curve but may be larger than it.
Box BoxOf(const PDFIPathRecord& path) {
  Box box;
  for (const PDFIDevicePoint& p : path.points) box.Add(p);
  return box;
}

// The path's loops as polygons.
ClipperLib::Paths Polygons(const PDFIPathRecord& path) {
  ClipperLib::Paths out;
  const std::size_t n = std::min(path.points.size(), path.ops.size());
  for (std::size_t i = 0; i < n; ++i) {
    const PDFIDevicePoint& p = path.points[i];
    switch (path.ops[i]) {
      case PDFI_MOVETO: out.emplace_back(); out.back().emplace_back(p.x, p.y); break;
      case PDFI_LINETO:
      case PDFI_CLOSE_PATH:
        if (!out.empty()) out.back().emplace_back(p.x, p.y);
        break;
      // A curve takes three records, two controls and the end point, and starts at the loop's last
      // point. With x running 0, 0, 160, 160, chord 8 has t = 0.5 and ends at 60 + 20 = 80.
      case PDFI_CURVETO: {
        if (out.empty() || out.back().empty() || i + 2 >= n) break;
        const ClipperLib::IntPoint a = out.back().back();
        const PDFIDevicePoint& b = path.points[i];
        const PDFIDevicePoint& c = path.points[i + 1];
        const PDFIDevicePoint& d = path.points[i + 2];
        for (int k = 1; k <= kChords; ++k) {
          const double t = static_cast<double>(k) / kChords, u = 1 - t;
          const double x = u * u * u * a.X + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x;
          const double y = u * u * u * a.Y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y;
          out.back().emplace_back(std::llround(x), std::llround(y));
        }
        i += 2;
        break;
      }
      default: break;
    }
  }
  // Fewer than three points enclose no area.
  out.erase(std::remove_if(out.begin(), out.end(),
                           [](const ClipperLib::Path& loop) { return loop.size() < 3; }),
            out.end());
  return out;
}

ClipperLib::PolyFillType Rule(const PDFIPathRecord& path) {
  return path.nonZeroWinding ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
}

}  // namespace

PDFIClipCut CutFillToClip(const PDFIPathRecord& fill, const PDFIPathRecord& clip,
                          PDFIPathRecord& out) {
  const Box f = BoxOf(fill), c = BoxOf(clip);
  if (f.x0 >= c.x0 && f.y0 >= c.y0 && f.x1 <= c.x1 && f.y1 <= c.y1) return PDFIClipCut::kInside;
  ClipperLib::Clipper clipper;
  clipper.AddPaths(Polygons(fill), ClipperLib::ptSubject, true);
  clipper.AddPaths(Polygons(clip), ClipperLib::ptClip, true);
  ClipperLib::Paths result;
  if (!clipper.Execute(ClipperLib::ctIntersection, result, Rule(fill), Rule(clip)) ||
      result.empty())
    return PDFIClipCut::kOutside;
  // Copying first keeps the fill's other attributes; only the geometry, clip and winding rule are
  // replaced.
  out = fill;
  out.clip = nullptr;
  out.points.clear();
  out.ops.clear();
  // The intersection's loops are wound for the non-zero rule.
  out.nonZeroWinding = true;
  for (const ClipperLib::Path& loop : result) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      out.points.push_back({static_cast<std::int32_t>(loop[i].X), static_cast<std::int32_t>(loop[i].Y)});
      out.ops.push_back(i == 0 ? PDFI_MOVETO : PDFI_LINETO);
    }
    // The closing record repeats the loop's first point, so a four-corner loop becomes five
    // records.
    out.points.push_back(out.points[out.points.size() - loop.size()]);
    out.ops.push_back(PDFI_CLOSE_PATH);
  }
  return PDFIClipCut::kCut;
}
