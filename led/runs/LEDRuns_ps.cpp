// The power-supply wires of a graphic's runs in the graphic's output
// driver, and their straight segments for the exports that take points.
#include "services/settings/GlobalSettings.h"
#include "exchange/PSOut.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRuns.h"

namespace {

// All three channels are 0x78, or 120 of 255, a mid grey that reads the same in either channel
// order.
constexpr COLORREF kPowerSupplyWireColor = 0x787878;

// Called only once a wire has been obtained, so a run without one leaves no open path; the caller
// closes each path with Stroke.
void BeginWirePath(CPSOut& driver) {
  driver.BeginPath();
  driver.SetLineWidth(driver.ScaleFontSize(0.01f, 0));
  CColor6 colour;
  colour.InitFromCOLORREF(kPowerSupplyWireColor);
  driver.SetStrokeColor(colour);
}

POINT Device(const CGraphic* graphic, const FPOINT& layout) {
  return graphic->PSLayoutToDevice(layout);
}

}  // namespace

void CLEDRuns::PSDrawWires(CGraphic* graphic) {
  CPSOut* driver = graphic ? graphic->GetOutputDriver() : nullptr;
  if (!driver) return;
  for (int i = 0; i < GetCount(); ++i) {
    const CLEDRun* run = GetAt(i);
    if (!run) continue;
    if (Globals.StraightPSWires) {
      LINESEG first, second;
      if (!run->GetSquareWireToPowerSupply(graphic, first, second, nullptr)) continue;
      BeginWirePath(*driver);
      driver->MoveToPt(Device(graphic, first.start));
      driver->LineToPt(Device(graphic, first.end));
      // The second segment starts with its own move, so nothing here relies on it beginning where
      // the first ended.
      driver->MoveToPt(Device(graphic, second.start));
      driver->LineToPt(Device(graphic, second.end));
      driver->Stroke(1);
    } else {
      FPOINT points[4];
      if (!run->GetCurvedWireToPowerSupply(graphic, points, nullptr)) continue;
      BeginWirePath(*driver);
      graphic->PSDrawCurve(points);
      driver->Stroke(1);
    }
  }
}

// Uses the square wire whatever Globals.StraightPSWires says, and leaves the points in layout
// coordinates. Segments are added behind those already in out, two per run counted: an answer of 3
// means 6 new segments.
int CLEDRuns::CollectPSWireSegments(const CGraphic* graphic, std::vector<LINESEG>& out) const {
  int runs = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const CLEDRun* run = GetAt(i);
    LINESEG first, second;
    if (!run || !run->GetSquareWireToPowerSupply(graphic, first, second, nullptr)) continue;
    out.push_back(first);
    out.push_back(second);
    ++runs;
  }
  return runs;
}
