// The freehand LED tool's commands of the single-line population, the open
// centre paths, the force-directed placement and the magnetic adjustment.
// The force commands and the single-run panel act only in the diagnostic
// mode; every command that changes modules records one undo step.
#include <memory>

#include "core/DeveloperMode.h"
#include "core/logs/ActivityLog.h"
#include "editor/BasePartEditor.h"
#include "led/freehand/force/RunCorner.h"
#include "led/library/LibraryManagerLink.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "ledtools/freehand/force/SingleRunPopDlg.h"
#include "ledtools/freehand/force/UseTheForceLukeDlg.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Receives the command ids of the single-line, open-path and force functions and starts the
// matching work. A first switch separates foreign ids from its own, then the diagnostic mode and
// the busy state are checked, and only then does a second switch carry the command out. The
// single-run commands set the target density and record the undo step here, while the other
// commands hand over to methods of the tool.
constexpr UINT kCmdSingleRunPopPanel = 26479;

void LogCommand(const char* name) { CActivityLog::Global().AddEntry(19, name, __LINE__, ""); }

}  // namespace

// Returns 1 for an id it does not know and 0 for its own, even when the command is refused. A new
// command must be entered in both switches: missing from the first, it would never reach the
// second.
LRESULT CRudevUvedTool::OnForceCommand(UINT id) {
  switch (id) {
    case kCmdOpenPathPop:
    case kCmdOpenPathPopAll:
    case kCmdOpenPathPopSizes:
    case kCmdOpenPathPopManager:
    case kCmdConvertToOpenCenterPath:
    case kCmdSingleRunPop:
    case kCmdSingleRunPopNoFreeze:
    case kCmdSingleRunPopPanel:
    case kCmdForceDialog:
    case kCmdMagPop:
    case kCmdAllModuleForces:
    case kCmdMagAdjust:
      break;
    default:
      return 1;
  }
  const bool developerOnly = id == kCmdSingleRunPopPanel || id == kCmdForceDialog ||
                             id == kCmdMagPop || id == kCmdAllModuleForces || id == kCmdMagAdjust;
  // A refused command still counts as handled, so the result does not show whether anything ran.
  if (developerOnly && !IsDeveloperMode()) return 0;
  if (IsBusy()) return 0;
  HWND owner = m_pEditor ? m_pEditor->GetWorkWindow() : nullptr;
  switch (id) {
    case kCmdOpenPathPop:
      LogCommand("C> Pop Round on Open Paths");
      PopulateOpenPaths();
      break;
    // The three commands differ only in the id, which is passed on for the callee to tell them
    // apart.
    case kCmdOpenPathPopAll:
    case kCmdOpenPathPopSizes:
    case kCmdOpenPathPopManager:
      LogCommand("C> Pop Round on Open Paths - All Letters");
      PopulateOpenPathsAllLetters(id);
      break;
    case kCmdConvertToOpenCenterPath:
      LogCommand("C> Convert to Centered Run");
      ConvertToCenteredRun();
      break;
    case kCmdSingleRunPop:
    // Both commands run the same code; the id only sets the second argument of SingleLinePop, true
    // for the plain command and false for the other.
    case kCmdSingleRunPopNoFreeze: {
      if (!m_pLetter) break;
      LogCommand("C> Single Run Pop");
      // The library manager's density when it is open, else the module's
      // own density (0).
      SlpTargetMPF = CLibraryManagerLink::GetWindow() ? CLibraryManagerLink::GetMPF() : 0;
      auto action =
          std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Single Run Pop", 0);
      SingleLinePop(0, id == kCmdSingleRunPop, 0);
      Redraw();
      action.release()->Commit();
      break;
    }
    case kCmdSingleRunPopPanel:
      // The command has two stages: while the panel is closed it just opens it, and once the panel
      // is shown the same command populates the letter with the density entered there.
      if (CSingleRunPopDlg::IsShown()) {
        if (!m_pLetter) break;
        LogCommand("C> Single Pop");
        SlpTargetMPF = CSingleRunPopDlg::ModulesPerFoot();
        auto action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter,
                                                                          "Single Run Pop", 0);
        SingleLinePop(0, true, 0);
        Redraw();
        action.release()->Commit();
      } else {
        CSingleRunPopDlg::Show(owner);
      }
      break;
    case kCmdForceDialog:
      CUseTheForceLukeDlg::Show(owner);
      break;
    case kCmdMagPop:
      // The dialog is brought up before the placement runs; MagPop opens its own undo group, so
      // none is needed here.
      CUseTheForceLukeDlg::Show(owner);
      LogCommand("C> Mag Pop");
      MagPop(Globals.F_ITER, Globals.F_MI, true);
      break;
    case kCmdAllModuleForces:
      LogCommand("C> All Mods");
      // Only computes forces for display and moves no module, hence no undo step.
      ComputeAllModuleForces();
      Redraw();
      break;
    case kCmdMagAdjust:
      LogCommand("C> Mag Adjust");
      MagAdjust();
      break;
    default:
      break;
  }
  return 0;
}
