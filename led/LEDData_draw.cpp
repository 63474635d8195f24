// The leads from an LED graphic's runs to their power supplies drawn on a
// device context.
#include "geometry/curves/bez.h"
#include "geometry/curves/lineseg.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/gdi/GdiObjects.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr COLORREF kStraightLead = RGB(80, 80, 80);
constexpr COLORREF kCurvedLead = RGB(180, 180, 180);

}  // namespace

// Works on the runs one by one: a run whose wire cannot be worked out is skipped and the others
// are still drawn.
void CLEDData::DrawPowerSupplyWires(CGraphic* graphic, HDC dc) const {
  if (!Runs || !graphic) return;
  const CRealWnd* shown = GetDrawingWindow(*graphic);
  if (!shown) return;
  // A copy of the drawing window, so that putting in the caller's device context leaves the
  // graphic's own window unchanged. With a null dc the window's own context is used, and nothing
  // is drawn if that is null too.
  CRealWnd window = *shown;
  if (dc) window.m_hDC = dc;
  if (!window.m_hDC) return;
  const int width = Globals.ThickerPSWires ? 2 : 1;
  for (int i = 0; i < Runs->GetCount(); ++i) {
    const CLEDRun* run = Runs->GetAt(i);
    if (!run || !run->HasPowerSupply()) continue;
    if (Globals.StraightPSWires) {
      LINESEG first, second;
      // The two segments are filled in by the call and are drawn only when it succeeds.
      if (!run->GetSquareWireToPowerSupply(graphic, first, second, nullptr)) continue;
      window.DrawLinePen(first.start, first.end, kStraightLead, PS_SOLID, width, R2_COPYPEN);
      window.DrawLinePen(second.start, second.end, kStraightLead, PS_SOLID, width, R2_COPYPEN);
    } else {
      FPOINT points[4];
      if (!run->GetCurvedWireToPowerSupply(graphic, points, nullptr)) continue;
      // The four points go to the curve in the order in which the run delivered them.
      BEZ(points[0], points[1], points[2], points[3])
          .Draw(&window, false, width, kCurvedLead, PS_SOLID, true, false);
    }
  }
}
