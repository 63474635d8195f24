// The ring placement of a run's next module and the orientation of a new
// module towards its run.
#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "led/runs/LEDRun.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/nextgen/RingPlacer.h"

// With repeat set, placing goes on until PlaceNext returns false, and each success restarts the
// placer from what m_pCurModule then holds.
void CRudevUvedTool::RingPlaceNextModule(bool repeat) {
  if (!m_pCurModule) return;
  RingPlacer placer(this, m_pCurModule, m_pCurModule->GetMaxCenterToCenter());
  if (!repeat) {
    placer.PlaceNext(&m_Module);
  } else {
    while (placer.PlaceNext(&m_Module)) placer.SetStartModule(m_pCurModule);
  }
  Redraw();
}

void CRudevUvedTool::OrientNewModuleToRun(CRudevUvedTool* tool, CLEDModule* module, CLEDRun* run,
                                          const FPOINT* point, bool flag) {
  (void)tool;
  if (!module || !run) return;
  CLEDModule* last = run->GetLastModule();
  if (!last) return;
  // The run's last module may itself be turned here, when its exit lies farther from the point
  // than its entry.
  if (point && flag &&
      last->GetWireExitPoint(true).DistanceTo(*point) >
          last->GetWireEntryPoint(true).DistanceTo(*point))
    last->Reverse();
  // Read after the possible reversal above, so the new module is measured against the last
  // module's final orientation.
  const FPOINT lastExit = last->GetWireExitPoint(true);
  const float a = static_cast<float>(module->GetWireEntryPoint(true).DistanceTo(lastExit));
  const float b = static_cast<float>(module->GetWireExitPoint(true).DistanceTo(lastExit));
  // With the entry 5 and the exit 3 from lastExit, the module is reversed; a tie leaves it as it
  // is.
  if (b < a) module->Reverse();
}
