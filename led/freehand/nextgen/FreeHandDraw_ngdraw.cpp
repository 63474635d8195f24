// The next-generation placement's marks over the freehand LED tool's view.
#include "geometry/device/RealWnd.h"
#include "led/freehand/FreeHandDraw.h"
#include "led/freehand/nextgen/NGPlaceState.h"
#include "led/freehand/nextgen/NGPopDB.h"

namespace {

constexpr DWORD kInvert = 0x550009;
constexpr COLORREF kStrokeLine = 0xC86400;
constexpr COLORREF kOrdered = 0x00A000;
constexpr int kCopyPen = 13;

}  // namespace

void CRudevUvedTool::DrawNextGenMarks(CRealWnd& view, bool diagnostic) {
  if (ShowStrokeLines)
    for (const LINESEG& line : StrokeLines)
      view.DrawLinePen(line.start, line.end, kStrokeLine, PS_SOLID, 1, kCopyPen);
  // The stroke lines follow their own switch; the marks below need the diagnostic view as well.
  if (!diagnostic) return;
  if (pNGPopDB) pNGPopDB->Draw(&view);
  for (const FPOINT& p : RingPoints) view.PatBltSquare(p, 4, kInvert, false);
  if (!pNGPlaceState) return;
  const NGPlaceState& state = *pNGPlaceState;
  for (std::size_t i = 0; i < state.NGCenterPoints.size(); ++i) {
    view.PatBltSquare(state.NGCenterPoints[i], 6, kInvert, false);
    // Joining the points makes sense once they are in order. Each line runs back to the point
    // before, so three ordered points give two lines.
    if (state.NGPointsOrdered && i > 0)
      view.DrawLinePen(state.NGCenterPoints[i - 1], state.NGCenterPoints[i], kOrdered, PS_SOLID, 1,
                       kCopyPen);
  }
  for (const ClearanceRecord& r : state.ClearancePoints) {
    // The two points of a record are tested apart: a point at zero gets no square, and the other
    // one is still drawn.
    if (r.clearancePoint.IsNonZero()) view.PatBltSquare(r.clearancePoint, 8, kInvert, false);
    if (r.middlePoint.IsNonZero()) view.PatBltSquare(r.middlePoint, 6, kInvert, false);
  }
}
