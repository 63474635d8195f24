// The freehand LED tool's density segments: the display set up for the
// channel, the segments cut at the slices and the densities counted over
// the letter's modules (led/density/DensityDisplay.h holds the display).
#include "core/ProgressSink.h"
#include "core/logs/ActivityLog.h"
#include "geometry/veclist.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Keeps the density display in step with the letter in one chain: the display gets its source
// graphic and letter, the slices are read, the segments are rebuilt from them, and the module
// centres are counted. CalcSegments ends in CalcDensities, which can also run alone through
// RefreshDensityDisplay when modules have changed but the segments still hold. The counting also
// writes channel measurements into the letter's LEDParams.
void LogEntry(const char* name, int line) {
  CActivityLog& log = CActivityLog::Global();
  if (log.IsEnabled()) log.AddEntry(4, name, line, "");
}

}  // namespace

void CRudevUvedTool::InitDensityDisplay() {
  m_DensityDisplay.m_pSource = m_pSourceGraphic;
  m_DensityDisplay.m_pLetter = m_pLetter;
  m_DensityDisplay.CalcArea();
  m_DensityDisplay.ReadSlices();
  // The flag is only switched on here; without slices it keeps its earlier value.
  if (!m_DensityDisplay.m_Slices.empty()) m_ShowDensitySegments = 1;
  CalcSegments(m_DensityDisplay);
}

void CRudevUvedTool::DeleteDensitySegments(std::vector<std::unique_ptr<VECLIST>>& segments) {
  LogEntry("CRudevUvedTool::DeleteDensitySegments", __LINE__);
  CDensityDisplay::DeleteSegments(segments);
}

void CRudevUvedTool::CalcSegments(CDensityDisplay& display) {
  LogEntry("CRudevUvedTool::CalcSegments", __LINE__);
  CBusyScope busy;
  // The old segments go before the source is tested, so a display without a source ends up with
  // none.
  DeleteDensitySegments(display.m_Segments);
  if (!display.m_pSource) return;
  display.BuildSegments();
  display.StoreSlices();
  CalcDensities(display);
}

void CRudevUvedTool::CalcDensities(CDensityDisplay& display) {
  LogEntry("CRudevUvedTool::CalcDensities", __LINE__);
  CGraphic* source = display.m_pSource;
  // This test comes before the clearing, so a missing letter or graphic leaves the earlier
  // densities standing.
  if (!m_pLetter || !m_pSourceGraphic || !source) return;
  display.m_Densities.clear();
  m_pLetter->LEDParams.ChannelArea = source->GetArea(true);
  m_pLetter->LEDParams.ChannelEdgeLength = source->MeasurePathLength();
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) {
    FaceMaterial face;
    if (bar->GetSelectedFaceMaterial(face)) m_pLetter->LEDParams.Face = face;
  }
  std::vector<FPOINT> positions;
  for (const CLEDModule* module : BuildModuleListOfGraphic(m_pLetter))
    positions.emplace_back(module->x, module->y);
  display.CountDensities(positions, Globals.Metric != 0);
}

void CRudevUvedTool::RefreshDensityDisplay() { CalcDensities(m_DensityDisplay); }
