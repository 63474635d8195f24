/*
 * Turns the input's loops into closed integer paths, has Clipper unite them and writes the
 * resulting paths back as line records. While the paths are built, a map stores each line's kind
 * under its two ends, and the output loop looks its edges up there. The result is cleared only
 * once the union has succeeded, which is why a failure leaves it as it was. The counter is atomic
 * and rises only on success, empty input included.
 */
#include "geometry/weld/WeldFallbackUnion.h"

#include <polyclipping/clipper.hpp>

#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geometry/weld/LinesList.h"

namespace {

std::atomic<int> usedCount{0};

// A line's two ends as one key.
struct EndsKey {
  std::uint64_t start, end;
  bool operator==(const EndsKey& o) const { return start == o.start && end == o.end; }
};

struct EndsHash {
  std::size_t operator()(const EndsKey& k) const {
    return static_cast<std::size_t>(k.start * 0x9E3779B97F4A7C15ull ^ (k.end + (k.end << 17)));
  }
};

// The loop-start flag is left out, since it is set afresh for the loops of the union.
constexpr std::uint16_t kKindFlags = LR_LINE | LR_CHORD | LR_FIRSTCHORD;

}  // namespace

int CWeldFallbackUnion::UsedCount() { return usedCount.load(); }

bool CWeldFallbackUnion::Compute(CLinesList& input, CLinesList& result) {
  std::vector<std::int32_t> order, starts;
  input.WalkOrder(order, starts);
  if (order.empty()) {
    result.Clear();
    ++usedCount;
    return true;
  }
  if (starts.empty() || starts[0] != 0) return false;
  ClipperLib::Paths paths;
  std::unordered_map<EndsKey, std::uint16_t, EndsHash> kinds;
  kinds.reserve(order.size());
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t from = static_cast<std::size_t>(starts[k]);
    // With starts 0 and 4 and seven lines in order, the loops cover positions 0 to 3 and 4 to 6.
    const std::size_t to =
        k + 1 < starts.size() ? static_cast<std::size_t>(starts[k + 1]) : order.size();
    const CLineRec& first = input.Line(order[from]);
    const CLineRec& last = input.Line(order[to - 1]);
    if (!(last.End() == first.Start())) return false;
    ClipperLib::Path path;
    path.reserve(to - from);
    for (std::size_t p = from; p < to; ++p) {
      const CLineRec& l = input.Line(order[p]);
      if (p > from && !(input.Line(order[p - 1]).End() == l.Start())) return false;
      path.emplace_back(l.x1, l.y1);
      // The key keeps direction, so an edge running the other way does not match; of lines with
      // equal ends, the first one's kind stays.
      kinds.emplace(EndsKey{PointKey(l.Start()), PointKey(l.End())}, l.flags & kKindFlags);
    }
    paths.push_back(std::move(path));
  }

  ClipperLib::Paths solution;
  try {
    ClipperLib::Clipper clipper;
    // The weld's outlines run clockwise, Clipper's counter-clockwise.
    clipper.ReverseSolution(true);
    // Loops that touch are given apart, not as one loop passing twice
    // through the point.
    clipper.StrictlySimple(true);
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    if (!clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNegative,
                         ClipperLib::pftNegative)) {
      return false;
    }
  } catch (const ClipperLib::clipperException&) {
    return false;
  }

  result.Clear();
  for (const ClipperLib::Path& path : solution) {
    if (path.size() < 3) continue;
    bool start = true;
    for (std::size_t k = 0; k < path.size(); ++k) {
      const ClipperLib::IntPoint& a = path[k];
      // The remainder closes the loop: of four points, the last edge runs from point 3 to point 0.
      const ClipperLib::IntPoint& b = path[(k + 1) % path.size()];
      CLineRec rec;
      rec.x1 = static_cast<std::int32_t>(a.X);
      rec.y1 = static_cast<std::int32_t>(a.Y);
      rec.x2 = static_cast<std::int32_t>(b.X);
      rec.y2 = static_cast<std::int32_t>(b.Y);
      // A whole line or chord of the input keeps its kind; a part of one
      // is written as a line, and the chord after it starts a new arc.
      auto found = kinds.find(EndsKey{PointKey(rec.Start()), PointKey(rec.End())});
      rec.flags =
          found != kinds.end() ? found->second : static_cast<std::uint16_t>(LR_LINE | LR_SPLIT);
      if (start) rec.flags |= LR_LOOPSTART;
      // If AddLine returns a negative value, start stays set and the next line carries the
      // loop-start flag instead.
      if (result.AddLine(rec) >= 0) start = false;
    }
  }
  ++usedCount;
  return true;
}
