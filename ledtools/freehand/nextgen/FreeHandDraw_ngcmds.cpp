// The freehand LED tool's commands of the next-generation placement.
#include <vector>

#include "core/DeveloperMode.h"
#include "core/logs/ActivityLog.h"
#include "editor/BasePartEditor.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/nextgen/NGPlaceState.h"
#include "ledtools/freehand/nextgen/NGPopDB.h"
#include "ledtools/freehand/nextgen/NewGPCalcTweakDlg.h"

// The first switch decides whether the command belongs here: 1 means it does not, 0 that it was
// run or refused. A new command has to be added to both switches, or it is returned as foreign or
// silently does nothing.
LRESULT CRudevUvedTool::OnNextGenCommand(UINT id) {
  switch (id) {
    case kCmdNGRadarProbe:
    case kCmdNGPopulationTest:
    case kCmdNGStep:
    case kCmdNGStepRestart:
    case kCmdNGStepRepeat:
    case kCmdNGNoEffect:
    case kCmdRingPlace:
    case kCmdRingPlaceRepeat:
    case kCmdNGCenterPath:
    case kCmdShowClearancePoints:
    case kCmdShowGuideNodeOrder:
    case kCmdSweepCenterPoints:
    case kCmdCalcCenterPathNodes:
    case kCmdCalcVectorCenterPath:
    case kCmdNewStrokeDetector:
      break;
    default:
      return 1;
  }
  // Only the stroke detector of the Beta 2 menu is there for everyone.
  if (id != kCmdNewStrokeDetector && !IsDeveloperMode()) return 0;
  // A refused command still returns 0, so the caller cannot tell it from one that ran.
  if (IsBusy() || !m_pLetter) return 0;
  switch (id) {
    case kCmdNGRadarProbe:
      CActivityLog::Global().AddEntry(19, "C> Radar Probe", __LINE__, "");
      ToggleRadarProbe();
      break;
    case kCmdNGPopulationTest: {
      CActivityLog::Global().AddEntry(19, "C> NG Population Test", __LINE__, "");
      // The state comes first because the pop DB is created from it and stored in it.
      // GetNGPlaceState also brings a state left from another letter up to date.
      NGPlaceState* state = GetNGPlaceState(m_pCurModule);
      EnsureNGPopDB(state, m_pCurModule);
      state->PopulationTest(this, m_pLetter, 1.0f);
      Redraw();
      break;
    }
    case kCmdNGStep:
      CActivityLog::Global().AddEntry(19, "C> NG Place Next Module", __LINE__, "");
      // Without a restart the walk goes on from the preview of the step before, using the count
      // and last place kept in the tool.
      NGPlaceNextModule(m_pCurModule, false);
      break;
    case kCmdNGStepRestart:
      CActivityLog::Global().AddEntry(19, "C> NG Place Next Module (restart)", __LINE__, "");
      // The restart clears the count, the last place and the edge mode, so the walk begins again
      // at the current module.
      NGPlaceNextModule(m_pCurModule, true);
      break;
    case kCmdNGStepRepeat:
      CActivityLog::Global().AddEntry(19, "C> NG Place Modules", __LINE__, "");
    {
      // The walk works on a list of letters; here the list holds just this tool's own.
      std::vector<NGLetterWalk> walks(1);
      walks[0].tool = this;
      walks[0].stepLine = "STEP COMPLETED - running again";
      NGWalkLetters(walks);
      break;
    }
    case kCmdRingPlace:
      CActivityLog::Global().AddEntry(19, "C> Ring Place Next Module", __LINE__, "");
      RingPlaceNextModule(false);
      break;
    case kCmdRingPlaceRepeat:
      CActivityLog::Global().AddEntry(19, "C> Ring Place Modules", __LINE__, "");
      RingPlaceNextModule(true);
      break;
    case kCmdNGCenterPath:
      CActivityLog::Global().AddEntry(19, "C> Build NG Center Path", __LINE__, "");
      // BuildNGCenterPath only replaces the guide nodes, so the redraw follows here, whereas
      // ShowClearancePoints redraws by itself.
      BuildNGCenterPath();
      Redraw();
      break;
    case kCmdShowClearancePoints:
      CActivityLog::Global().AddEntry(19, "C> Show Clearance Points", __LINE__, "");
      ShowClearancePoints();
      break;
    case kCmdShowGuideNodeOrder:
      CActivityLog::Global().AddEntry(19, "C> Show Guide Node Order", __LINE__, "");
      ShowGuideNodeOrder();
      break;
    case kCmdSweepCenterPoints:
      CActivityLog::Global().AddEntry(19, "C> New Pop 2", __LINE__, "");
      SweepCenterPoints();
      break;
    case kCmdCalcCenterPathNodes:
      CActivityLog::Global().AddEntry(19, "C> Calc Center Path - Nodes", __LINE__, "");
      DetectStrokes(30.0);
      // The tuning dialog, filled once from the bar's run gap.
      if (!CNewGPCalcTweakDlg::Window()) {
        CFreehandLEDBarValues* bar = GetFreehandLEDBar();
        CNewGPCalcTweakDlg::Show(m_pEditor ? m_pEditor->GetWorkWindow() : nullptr,
                                 bar ? bar->GetRunGap() : 0.0, 1.5);
      }
      break;
    case kCmdNewStrokeDetector:
      CActivityLog::Global().AddEntry(19, "C> New Stroke Detector", __LINE__, "");
      DetectStrokes(5.0);
      // The flag stays set after the command, so later redraws show the lines too.
      // DrawNextGenMarks draws them before its diagnostic test, which keeps them visible to users
      // outside developer mode.
      ShowStrokeLines = 1;
      Redraw();
      break;
    case kCmdCalcVectorCenterPath:
      CActivityLog::Global().AddEntry(19, "C> Calc Vector Center Path", __LINE__, "");
      CalcVectorCenterPath();
      Redraw();
      break;
    default:
      break;
  }
  return 0;
}
