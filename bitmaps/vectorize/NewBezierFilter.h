// CNewBezierFilter: an outline rebuilt as cubic Beziers (and lines where it
// runs straight) within a largest deviation. Every loop is flattened into
// points, cut at its start and, when asked, at its corners, and each run
// between two cuts is covered from its start by the longest Beziers that
// keep every point within the deviation (least squares along tangents that
// are measured over a window of the points, so that traced stair steps do
// not tilt them). Curves meeting inside a run share their tangent, so the
// joints stay smooth; loops keep their start points and stay closed.
//
// A plain computation on lists: the graphic model's NewNewBezierFilter runs
// it over a graphic. Any thread; progress only through the sink given.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/frect.h"

class CProgressSink;
class VECLIST;

struct BezierFilterOptions {
  // Runs (and pieces of them) that stay within the deviation of their chord
  // become lines.
  bool lines = true;
  // A turn above this many tens of degrees is a corner.
  int cornerStep = 6;
  // Runs are cut at corners; otherwise only at loop starts.
  bool corners = true;
  // Smooth joints between the new elements get the tangent mark.
  bool tangents = true;
  // Progress is reported (one step per loop).
  bool progress = true;
  // One line per filtered list goes to "bezier-filter.log".
  bool log = true;
};

// One node of a loop in the per-loop filter: an element's end point, its
// flag word (0x1000, VT_BLACKOUT, marks a corner) and the turn there.
struct BFNODE {
  float x = 0;
  float y = 0;
  std::uint32_t flags = 0;
  double turn = 0;  // radians
};

constexpr std::uint32_t kBFCorner = 0x1000;

class CNewBezierFilter {
 public:
  // ---- The per-loop filter: every loop's element ends fitted with the
  // Bezier fitter within m_fTolerance times a reference height, runs cut
  // at corners when m_bCorners (turns above 45 degrees become corners),
  // nearly straight curves made lines, runs that cannot be fitted made
  // lines.
  bool m_bCorners = false;
  float m_fTolerance = 0.002f;
  int m_nSmoothPasses = 0;

  // Every loop of source (nodes collected up to each VT_END; elements after
  // the last VT_END are dropped) filtered into out (emptied first). With
  // subdivide, straight lines are first cut into pieces of 0.003 times the
  // list's height; with smooth, the nodes get m_nSmoothPasses passes. A
  // reference height of 0 fits each loop within its own height's share.
  // Answers the number of elements written.
  int FilterLoops(VECLIST& source, VECLIST& out, bool close, bool subdivide, bool smooth,
                  double referenceHeight) const;
  // One loop: a start at the first node, then lines and Beziers; with close
  // the loop ends on its first node (a closing line when it does not), else
  // VT_END goes on the last element. No nodes warn and give an empty list.
  std::unique_ptr<VECLIST> NewBezierFilterLoop(const std::vector<BFNODE>& nodes,
                                               double referenceHeight, bool close) const;
  // As CVectorizor::NextCornerOrEnd, with m_bCorners.
  bool NextCornerOrEnd(int start, int count, const std::vector<std::uint32_t>& kinds, int* end,
                       bool* corner) const;
  // The signed turn at every interior node (direction in minus direction
  // out, wrapped to -pi ... pi); the first node 0, the last that of the
  // node before it.
  static void CalcTurnAngles(std::vector<BFNODE>& nodes);
  // passes times, each free interior node (not a corner) moves onto the
  // line through the midpoints of its two segments; moved nodes are seen
  // by the next ones.
  static void SmoothNodes(std::vector<BFNODE>& nodes, int passes);

  // The loops of source rebuilt into out (emptied first) within
  // maxDeviation (in the list's units). With a region that is not all zero
  // only the loops whose bounds meet it are rebuilt, the others copied as
  // they are. Answers the number of elements written; a deviation that is
  // not above 0 copies the source unchanged.
  static int BezierFilter(VECLIST& source, VECLIST& out, double maxDeviation,
                          const BezierFilterOptions& options, const FRECT& region,
                          CProgressSink* progress);
};
