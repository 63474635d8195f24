// Pixel loops: cutting the boundary into runs and finding twin runs.
#include "bitmaps/vectorize/PixelSequence.h"

#include "bitmaps/vectorize/PTFArray.h"
#include "bitmaps/vectorize/SisterFinder.h"
#include "core/logs/Trace.h"

namespace {

// Cuts the flat boundary records into loops with points of their own, and tests whether two open
// loops run through the same points. SequenceLoops reads the side arrays and looks colours up by
// the same record index, so the arrays must be built, and the corners marked, before it runs.
bool Same(const PXLPT& a, const PXLPT& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

bool PXLLOOP::IsClosed() const { return !points.empty() && Same(points.front(), points.back()); }

bool PXLLOOP::IsTwinOf(PXLLOOP& q) {
  if (points.empty() || q.points.empty() || IsClosed() || q.IsClosed()) return false;
  if (Same(points.front(), q.points.front()) && Same(points.back(), q.points.back())) {
    if (q.points.size() < points.size()) return false;
    for (std::size_t i = 0; i < points.size(); ++i)
      if (!Same(points[i], q.points[i])) return false;
    twin = &q;
    twinReversed = false;
    return true;
  }
  // Open loops have different ends, so this test and the one above cannot both hold, and a
  // mismatch there may return at once.
  if (Same(points.front(), q.points.back()) && Same(points.back(), q.points.front())) {
    if (q.points.size() < points.size()) return false;
    const std::size_t last = q.points.size() - 1;
    for (std::size_t i = 0; i < points.size(); ++i)
      if (!Same(points[i], q.points[last - i])) return false;
    twin = &q;
    twinReversed = true;
    return true;
  }
  return false;
}

void SequenceLoops(PXLSEQ& sequence, const CPTFArray& records, const CSisterFinder& finder) {
  const auto& colours = finder.GetColors();
  PXLLOOP* current = nullptr;
  for (std::size_t i = 0; i < records.kinds.size(); ++i) {
    // Going through the unsigned type keeps a negative kind from spreading its sign into the upper
    // bits.
    const std::uint32_t kind = static_cast<std::uint16_t>(records.kinds[i]);
    if (kind == 0) continue;
    const PXLPT point{static_cast<float>(records.points[i].x),
                      static_cast<float>(records.points[i].y), kind};
    if (i == 0 || (kind & PTF_START) || (kind & PTF_CORNER)) {
      TraceMsg("  New loop");
      // With B a corner, the points A, B, C become the runs A-B and B-C.
      if ((kind & PTF_CORNER) && !(kind & PTF_START) && current) {
        TraceMsg("  Finish loop");
        current->points.push_back(point);
      }
      sequence.loops.push_back(std::make_unique<PXLLOOP>());
      current = sequence.loops.back().get();
      current->colour = i < colours.size() ? colours[i] : 0;
      current->points.push_back({point.x, point.y, PTF_START});
    } else if (current) {
      current->points.push_back(point);
    }
  }
}
