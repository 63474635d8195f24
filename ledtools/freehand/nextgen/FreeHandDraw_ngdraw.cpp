// The next-generation placement's marks over the freehand LED tool's view.
#include "geometry/device/RealWnd.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/nextgen/NGPlaceState.h"
#include "ledtools/freehand/nextgen/NGPopDB.h"

namespace {

constexpr DWORD kInvert = 0x550009;
// A COLORREF holds red in its lowest byte and blue in its third, so this is blue 200, green 100,
// red 0.
constexpr COLORREF kStrokeLine = 0xC86400;
constexpr COLORREF kOrdered = 0x00A000;
constexpr int kCopyPen = 13;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRadarSegment = 0x00C8C8;    // yellow
constexpr COLORREF kMiddlePoint = 0x000064;     // dark red
constexpr COLORREF kClearancePoint = 0x00C800;  // green

}  // namespace

// Draws in layers: the stroke lines for everyone, the other marks only in diagnostic mode. The
// ring marks come before the state test because they belong to the tool itself.
void CRudevUvedTool::DrawNextGenMarks(CRealWnd& view, bool diagnostic) {
  if (ShowStrokeLines)
    for (const LINESEG& line : StrokeLines)
      view.DrawLinePen(line.start, line.end, kStrokeLine, PS_SOLID, 1, kCopyPen);
  if (!diagnostic) return;
  if (pNGPopDB) pNGPopDB->Draw(&view);
  if (RingCenter.IsNonZero()) view.PaintSquare(RingCenter, 8, kBlack);
  for (const FPOINT& p : RingPoints) view.PaintSquare(p, 4, kBlack);
  // Read directly and not through GetNGPlaceState, which would create a state just because the
  // view is drawn.
  if (!pNGPlaceState) return;
  NGPlaceState& state = *pNGPlaceState;
  // The preview of the placement with its heading, and the radar segment
  // it was found on.
  state.PreviewModule.DrawBody(m_pLetter, 1.0f);
  state.PreviewModule.DrawDirectionLine(m_pLetter, 1.0f);
  if (state.LastRadarSegment[0].IsNonZero() || state.LastRadarSegment[1].IsNonZero())
    view.DrawLinePen(state.LastRadarSegment[0], state.LastRadarSegment[1], kRadarSegment, PS_SOLID,
                     1, kCopyPen);
  for (const ClearanceRecord& r : state.ClearancePoints) {
    // A point left at zero means not set; ShowClearancePoints fills one of the two.
    if (r.middlePoint.IsNonZero()) view.PaintSquare(r.middlePoint, 6, kMiddlePoint);
    if (r.clearancePoint.IsNonZero()) view.PaintSquare(r.clearancePoint, 6, kClearancePoint);
  }
  // Points still being collected or sorted are skipped, since lines between them would not follow
  // the path.
  if (state.NGPointsOrdered) {
    for (std::size_t i = 0; i < state.NGCenterPoints.size(); ++i) {
      view.PatBltSquare(state.NGCenterPoints[i], 6, kInvert, false);
      if (i > 0)
        view.DrawLinePen(state.NGCenterPoints[i - 1], state.NGCenterPoints[i], kOrdered, PS_SOLID,
                         1, kCopyPen);
    }
  }
}
