/*
 * Turns a character's outline elements into runs of points with a parallel array of marks.
 * BuildGlyphPath follows the elements with a pen position, opens a figure at each loop start and
 * adds chord points for arcs and Beziers. EndFigure then works out the loop's direction and
 * whether it closes, and writes that into the marks of its first and last points. It does nothing
 * when no figure is open, so it can be called at each possible end.
 */
#include "text/fonts/GlyphPath.h"

#include <cmath>

#include "geometry/GeometrySettings.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/arcchords.h"
#include "geometry/curves/bez.h"
#include "geometry/vecarray.h"

namespace {

// The figure being built: where it begins in the path and its turning sum.
struct Figure {
  // An index, not a pointer, since the vector may reallocate as points are added.
  std::size_t first = 0;
  bool open = false;
};

void EndFigure(GLYPHPATH& path, Figure& figure) {
  if (!figure.open) return;
  figure.open = false;
  const std::size_t count = path.Points.size() - figure.first;
  if (count == 0) return;
  const FPOINT& start = path.Points[figure.first];
  const FPOINT& last = path.Points.back();
  const bool closed = count > 1 && start.x == last.x && start.y == last.y;
  // The turning angles between successive chords, the closing turn
  // included for a closed loop.
  double turn = 0;
  // A closed loop repeats its start as the last point, which is left out of the turning sum. A
  // counter-clockwise square has 5 points, so n is 4 and four quarter turns sum to a full positive
  // turn.
  const std::size_t n = closed ? count - 1 : count;
  if (n >= 3 || (n >= 2 && !closed)) {
    auto at = [&](std::size_t i) -> const FPOINT& { return path.Points[figure.first + i % n]; };
    const std::size_t corners = closed ? n : n - 1;
    for (std::size_t i = closed ? 0 : 1; i < corners; ++i) {
      // Adding n before the modulo gives the point before index 0 without an unsigned underflow.
      const FPOINT& a = at(i + n - 1);
      const FPOINT& b = at(i);
      const FPOINT& c = at(i + 1);
      // A chord of zero length has no direction.
      if ((a.x == b.x && a.y == b.y) || (b.x == c.x && b.y == c.y)) continue;
      turn += AngleDifference(b.AngleTo(c), a.AngleTo(b));
    }
  }
  // A figure of one point gets GP_CW and GP_LOOPEND on the same mark word.
  DWORD& mark = path.Marks[figure.first];
  mark |= turn > 0 ? GP_CCW : GP_CW;
  if (closed) mark |= GP_CLOSED;
  path.Marks.back() |= GP_LOOPEND;
}

// Points and marks grow together, so one index serves both.
void AddPoint(GLYPHPATH& path, const FPOINT& p) {
  path.Points.push_back(p);
  path.Marks.push_back(0);
}

}  // namespace

GLYPHPATH BuildGlyphPath(const VECARRAY& elements) {
  GLYPHPATH path;
  Figure figure;
  FPOINT pen;
  for (int i = 0; i < elements.GetCount(); ++i) {
    const VEC& v = elements[i];
    if (!v.IsDrawable()) continue;
    if (v.IsStart()) {
      EndFigure(path, figure);
      figure.first = path.Points.size();
      figure.open = true;
      AddPoint(path, v.end);
      pen = v.end;
      if (v.IsEnd()) EndFigure(path, figure);
      continue;
    }
    // A segment outside a loop starts at the pen, which after a finished loop is that loop's last
    // end.
    if (!figure.open) {
      figure.first = path.Points.size();
      figure.open = true;
      AddPoint(path, pen);
    }
    if (v.flags & VT_ARC) {
      const ARC arc = v.ToArc(pen);
      if (arc.radius > 0) {
        const ARCCHORDS chords = ARCCHORDS::Build(arc, 0, false);
        // The last chord point is left out and v.end added instead, so that the exact comparison
        // in EndFigure can find the loop closed.
        for (int k = 0; k + 1 < chords.count; ++k) AddPoint(path, chords.points[k]);
      }
      AddPoint(path, v.end);
    } else if (v.IsBezier()) {
      const BEZ bez = BEZ::FromVec(pen, v);
      const int n = bez.ChordCount(GetBezMaxChords(), 0);
      std::vector<FPOINT> points(static_cast<std::size_t>(n) + 1);
      bez.Flatten(n, points.data());
      // Point 0 is the pen, which is already in the path.
      for (int k = 1; k < n; ++k) AddPoint(path, points[static_cast<std::size_t>(k)]);
      AddPoint(path, v.end);
    } else {
      AddPoint(path, v.end);
    }
    pen = v.end;
    if (v.IsEnd()) EndFigure(path, figure);
  }
  // Finishes a last loop whose final element lacks the end mark.
  EndFigure(path, figure);
  return path;
}
