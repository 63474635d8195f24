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

class CNewBezierFilter {
 public:
  // The loops of source rebuilt into out (emptied first) within
  // maxDeviation (in the list's units). With a region that is not all zero
  // only the loops whose bounds meet it are rebuilt, the others copied as
  // they are. Answers the number of elements written; a deviation that is
  // not above 0 copies the source unchanged.
  static int BezierFilter(VECLIST& source, VECLIST& out, double maxDeviation,
                          const BezierFilterOptions& options, const FRECT& region,
                          CProgressSink* progress);
};
