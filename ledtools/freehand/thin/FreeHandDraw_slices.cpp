// Slices of the freehand LED tool: straight cuts across a stroke that
// divide the letter into density segments. The slice command adds one
// across the stroke under the cursor, or removes the slice the cursor is
// on; each change is one undo step.
#include <cmath>

#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/thin/AddRemoveSliceAction.h"

namespace {

constexpr float kSlicePixels = 50.0f;

// The cursor lies on the slice: nearer its line than the tolerance, its
// foot strictly between the slice's ends.
bool OnSlice(const LINESEG& slice, const FPOINT& p, double tolerance) {
  const double dx = static_cast<double>(slice.end.x) - slice.start.x;
  const double dy = static_cast<double>(slice.end.y) - slice.start.y;
  const double length2 = dx * dx + dy * dy;
  if (!(length2 > 0)) return false;
  const double t = ((p.x - slice.start.x) * dx + (p.y - slice.start.y) * dy) / length2;
  const FPOINT foot(static_cast<float>(slice.start.x + t * dx),
                    static_cast<float>(slice.start.y + t * dy));
  if (!(p.DistanceTo(foot) < tolerance)) return false;
  const double length = std::sqrt(length2);
  return length > foot.DistanceTo(slice.start) && length > foot.DistanceTo(slice.end);
}

}  // namespace

float CRudevUvedTool::SliceTolerance() { return PixelsToLayout(kSlicePixels); }

void CRudevUvedTool::AddSlice() {
  const FPOINT cursor = m_CursorPoint;
  if (!m_pLetter || !m_OutlineElements.IsPointInside(cursor.x, cursor.y, true)) return;
  MagNode near, far;
  if (!FindStrokeNodes(near, far, cursor.x, cursor.y, 0)) return;
  const double tolerance = SliceTolerance();
  std::vector<LINESEG>& slices = m_DensityDisplay.m_Slices;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    if (!OnSlice(slices[i], cursor, tolerance)) continue;
    new CAddRemoveSliceAction(this, false, static_cast<int>(i));
    slices.erase(slices.begin() + static_cast<std::ptrdiff_t>(i));
    CalcSegments(m_DensityDisplay);
    Repaint();
    return;
  }
  // Without a wall on the far side there is no stroke to cut across: no
  // slice to the origin, and no step.
  if (!far.IsSet()) return;
  LINESEG slice;
  slice.InitPoints(FPOINT(near.x, near.y), FPOINT(far.x, far.y));
  slices.push_back(slice);
  new CAddRemoveSliceAction(this, true, static_cast<int>(slices.size()) - 1);
  CalcSegments(m_DensityDisplay);
  m_ShowDensitySegments = 1;
  Repaint();
}
