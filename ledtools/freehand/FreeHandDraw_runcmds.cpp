// The run structure commands of the freehand LED tool, which regroup the
// letter's modules into runs without moving any: Move Opening turns a run
// that closes on itself so that it starts at the chosen module, Reconnect
// Runs chains the runs into one from the cursor, nearest run first, and
// Break All Unreachable splits every run where a wire cannot reach from a
// module to the next.
#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogTab.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/BasePartEditor.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kNoRunMessage = "Internal error: MoveOpening: no run in module";
constexpr float kReconnectRadius = 3.0f;

double DistanceSq(const FPOINT& a, const FPOINT& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

CLEDModule* CRudevUvedTool::FindNearestModule(const FPOINT& point, float radius,
                                              DWORD skipRunFlag) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return nullptr;
  double best = static_cast<double>(radius) * radius;
  CLEDModule* found = nullptr;
  for (int r = 0; r < runs->GetCount(); ++r) {
    CLEDRun* run = runs->GetAt(r);
    if (!run || (skipRunFlag && run->TestFlag(skipRunFlag))) continue;
    for (int i = 0; i < run->GetModuleCount(); ++i) {
      CLEDModule* m = run->GetModule(i);
      const double d = DistanceSq(point, LetterToLayout(m->GetCenter()));
      if (d < best) {
        best = d;
        found = m;
      }
    }
  }
  return found;
}

CLEDRun* CRudevUvedTool::MoveOpening(CLEDModule* module, float close, bool withUndo) {
  if (!module) return nullptr;
  CLEDRun* run = module->GetRun();
  if (!run || !run->ContainsModule(module)) {
    AppMessageBox(TranslateText(kNoRunMessage), nullptr, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  if (close == 0) close = 2 * CLEDModule::GetMaxSpacing(&m_Module);
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  if (withUndo && m_pLetter)
    action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Move Opening", 0);
  if (run->GetModuleCount() > 1 &&
      run->GetFirstModule()->GetCenter().DistanceTo(run->GetLastModule()->GetCenter()) < close) {
    const int k = run->IndexOfModule(module);
    CLEDModuleOwners modules = run->SetModules(CLEDModuleOwners());
    CLEDModuleOwners turned;
    for (std::size_t i = static_cast<std::size_t>(k); i < modules.size(); ++i)
      turned.push_back(std::move(modules[i]));
    for (std::size_t i = 0; i < static_cast<std::size_t>(k); ++i)
      turned.push_back(std::move(modules[i]));
    CLEDModuleOwners none = run->SetModules(std::move(turned));
    (void)none;
    run->MarkStartModule(true);
    run->ResetModuleCaches();
  }
  if (action) action.release()->Commit();
  RedrawUnlessBusy();
  return run;
}

void CRudevUvedTool::ReconnectRuns() {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  FPOINT p = m_CursorPoint;
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  if (m_pLetter)
    action =
        std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Reconnect Runs", 0);
  const float radius = kReconnectRadius * CLEDModule::GetMaxSpacing(&m_Module);
  CLEDModule* chainEnd = nullptr;
  if (runs) {
    for (int r = 0; r < runs->GetCount(); ++r) runs->GetAt(r)->ClearFlag(kRunReconnected);
    // Each pass marks a run as taken, so the chain ends after the last run
    // at the latest.
    for (int pass = 0, most = runs->GetCount(); pass <= most; ++pass) {
      CLEDModule* m = FindNearestModule(p, radius, kRunReconnected);
      if (!m) break;
      if (!m->GetRun() || !m->GetRun()->ContainsModule(m)) {
        // A module its run does not hold would be found again and again:
        // the chain stops there and says so once, in the log tab: the user
        // cannot act on it.
        LogTabPrintf("Reconnect Runs stopped at a module without a run\r\n");
        break;
      }
      CLEDRun* run = MoveOpening(m, 0, false);
      if (!run) break;
      run->SetFlag(kRunReconnected);
      const FPOINT firstAt = LetterToLayout(run->GetFirstModule()->GetCenter());
      const FPOINT lastAt = LetterToLayout(run->GetLastModule()->GetCenter());
      CLEDModule* f =
          DistanceSq(p, firstAt) < DistanceSq(p, lastAt) ? run->GetFirstModule() : run->GetLastModule();
      if (chainEnd) run = AutoJoinRuns(chainEnd, f, false, false);
      if (run) {
        run->SetFlag(kRunReconnected);
        chainEnd = run->GetLastModule();
        p = LetterToLayout(chainEnd->GetCenter());
      }
    }
    for (int r = 0; r < runs->GetCount(); ++r) runs->GetAt(r)->ClearFlag(kRunReconnected);
  }
  m_pCurModule = nullptr;
  m_pCurRun = nullptr;
  if (action) action.release()->Commit();
  RedrawUnlessBusy();
  RefreshLetterStats();
}

void CRudevUvedTool::BreakAllUnreachable(bool force, bool record) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs || runs->GetCount() == 0) return;
  if (!force && !(CurrentSettingsStore &&
                  CurrentSettingsStore->GetInt(nullptr, "Globals.PFOpt_BreakUnreachables", "0")))
    return;
  runs->RenumberRuns();
  std::unique_ptr<CActionGroupScope> group;
  if (record) group = std::make_unique<CActionGroupScope>("Break All Unreachable", __LINE__, __FILE__);
  WriteDeveloperLog("pop.log", "BreakAllUnreachable", "at", false);
  for (int i = 0; i < runs->GetCount(); ++i) {
    CLEDRun* run = runs->GetAt(i);
    if (!run) continue;
    for (int j = 1; j < run->GetModuleCount(); ++j) {
      CLEDModule* a = run->GetModule(j - 1);
      CLEDModule* b = run->GetModule(j);
      if (!a || !b || CanWireModulesFlipped(a, b, 1.0f, false, 3, nullptr, nullptr, true)) continue;
      WriteDeveloperLog("pop.log", FormatTemp("Breaking run #%d at module index %d", i, j), "at",
                        false);
      BreakRunAt(b, record);
      // The same index is looked at again: it now holds the run's first
      // part, which the loop has checked to j already, so it moves on.
      --i;
      break;
    }
  }
  if (group) group->Stop(__LINE__, __FILE__);
  RedrawUnlessBusy();
}

LRESULT CRudevUvedTool::OnRunStructureCommand(UINT id) {
  switch (id) {
    case kCmdMoveOpening:
    case kCmdReconnectRuns:
    case kCmdBreakAllUnreachable:
    case kCmdPopHorzStrokes:
    case kCmdPopVertStrokes:
    case kCmdEnsureReachability:
      break;
    default:
      return 1;
  }
  if (IsBusy()) return 0;
  switch (id) {
    case kCmdPopHorzStrokes:
    case kCmdPopVertStrokes: {
      const bool horizontal = id == kCmdPopHorzStrokes;
      CActivityLog::Global().LogCommand(horizontal ? "IDM_LED_POP_HORZ_STROKES"
                                                   : "IDM_LED_POP_VERT_STROKES");
      // The runs placed are one step, so that Undo takes them away again.
      std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
      if (m_pLetter)
        action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter,
                                                                     "Populate Strokes", 0);
      if (horizontal)
        PopulateAngleBands(0, 180, 40);
      else
        PopulateAngleBands(90, 270, 40);
      if (action) action.release()->Commit();
      RedrawUnlessBusy();
      break;
    }
    case kCmdEnsureReachability:
      CActivityLog::Global().LogCommand("IDM_LED_ENSURE_REACHABILITY");
      EnsureReachability(true);
      break;
    case kCmdMoveOpening:
      CActivityLog::Global().LogCommand("IDM_RUDEVUVED_MOVE_OPENING");
      MoveOpening(m_pCurModule, 0, true);
      RefreshLetterStats();
      break;
    case kCmdReconnectRuns:
      CActivityLog::Global().LogCommand("IDM_RUDEVUVED_RECONNECT_RUNS");
      ReconnectRuns();
      break;
    default:
      CActivityLog::Global().LogCommand("IDM_LED_BREAK_ALL_UNREACHABLE");
      BreakAllUnreachable(false);
      break;
  }
  return 0;
}
