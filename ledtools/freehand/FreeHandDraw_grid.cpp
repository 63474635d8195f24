// The grid strategy of the freehand LED tool: a letter set to horizontal
// rows in grid mode gets one module on every point of its grid
// (m_GridPoints, filled row after row by the parallel guide paths), the
// points of a row chained into one run until two of them lie farther apart
// than twice the module's largest spacing (across a counter), where a new
// run begins. One call is one undo step, also when there are no points.
#include <cmath>
#include <exception>
#include <memory>

#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/PopulateBusyScope.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"

namespace {

constexpr float kNone = 10000000.0f;
constexpr int kSmoothingPasses = 10;
// The mark of a module placed on a grid point.
constexpr DWORD kGridModule = 0x20000;

}  // namespace

void CRudevUvedTool::PopulateLetter_Grid(const MagNode& start, int mode, DWORD flags) {
  (void)start;
  (void)mode;
  (void)flags;
  m_CancelRequested = 0;
  if (!m_pLetter) return;
  PopulateBusyScope busy(*this);
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  try {
    // The step records the letter before its modules are removed, so that
    // its undo brings back whatever the letter held.
    action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter,
                                                                 "Populate Letter Grid", 0);
    DeleteAllModules(false, false, nullptr);
    if (m_GuideSmoothings == 0) SmoothGuideNodes(kSmoothingPasses);
    CFreehandLEDBarValues* bar = GetFreehandLEDBar();
    if (IsGridActive() && bar)
      bar->SaveGridSettings(bar->GetClearance(), bar->GetRunGap(), bar->GetSpacingAdjustFactor());
    WriteDeveloperLog("pop.log", "PopulateLetter_Grid(): ", "at", false);
    CLogFile log("pop-grid.log", "at", false, false);
    SetProgressRange(static_cast<int>(m_GridPoints.size()));
    if (!m_NoStatusText) SetStatusText("Populating...");
    if (!m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs = new CLEDRuns();
    CLEDRuns* runs = m_pLetter->LEDParams.Runs;
    const float scale = m_pLetter->scale != 0 ? m_pLetter->scale : 1.0f;
    // The grid points are the letter's own units, the spacing layout units.
    const double limit = 2.0 * m_pLetter->LayoutToLocalDistance(m_Module.GetMaxSpacing());
    float lastY = kNone;
    FPOINT last(kNone, kNone);
    CLEDRun* run = nullptr;
    int done = 0;
    for (const FPOINT& p : m_GridPoints) {
      CLEDModule module;
      module.Assign(m_Module);
      const bool newRun =
          p.y != lastY || (last.x != kNone && last.DistanceTo(p) > limit);
      if (newRun) {
        auto fresh = std::make_unique<CLEDRun>();
        fresh->Graphic = m_pLetter;
        run = &runs->AddRun(std::move(fresh));
      }
      SetProgressPos(++done);
      if (!run) continue;
      module.x = p.x;
      module.y = p.y;
      module.forward_angle = 0;
      module.rotation_angle = 0;
      module.ChangeFlags(kGridModule, true);
      module.UpdateGeometry(scale);
      m_pCurRun = run;
      module.ChangeFlags(LED_MOD_START, newRun);
      run->AddModuleCopy(module);
      lastY = p.y;
      last = p;
    }
    runs->MarkStartModules(true);
    // A cancel keeps what was placed, as the letter's step.
    if (PollCancel()) {
      action.release()->Commit();
      return;
    }
    DeselectAll(false);
    MarkCoveredGuideNodes();
    action.release()->Commit();
    DeselectAll(false);
    Redraw();
  } catch (const std::exception& error) {
    TraceMsg("PopulateLetter_Grid: %s", error.what());
    if (action) action.release()->Commit();
  }
}
