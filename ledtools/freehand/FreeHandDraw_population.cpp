// The population half of the freehand LED tool, as far as the program has
// it: the button-down guard (the press itself is tool/FreeHandDraw_press.cpp),
// the entries the notification codes and the idle handler run, and the
// removal of every module of the letter (one disk-based undo step). The
// placement strategies fill the idle step, refresh and cancel step; until
// then each answers 0 and changes nothing (CanPopulate and
// RefreshStatistics are in FreeHandDraw_populate.cpp).
#include <cmath>
#include <exception>

#include "core/AppMessageBox.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Timers.h"
#include "services/IdleHandlerSet.h"
#include "services/resources/ResourceStrings.h"

// ---- Mouse handling.

LRESULT CRudevUvedTool::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  // A C++ exception of the handler is logged and leaves the tool usable;
  // nothing resumes after a hardware fault.
  try {
    return LButtonDownStep(wParam, lParam);
  } catch (const std::exception& error) {
    TraceMsg("CRudevUvedTool::OnLButtonDown: %s", error.what());
    CActivityLog::Global().LogCommand("Exception handled");
    return 0;
  }
}

// ---- Entries of the placement.

int CRudevUvedTool::IdleStep() { return 0; }
int CRudevUvedTool::Refresh() {
  // The common refresh after an editing command: the letter's preview
  // follows its modules.
  UpdateLivePreview();
  return 0;
}
int CRudevUvedTool::CancelStep() { return 0; }

// ---- Clearing the letter.

bool CRudevUvedTool::ClearModules(bool ask, bool record, const char* question) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs || runs->GetModuleCount() == 0) return true;
  if (ask) {
    const char* text = question ? question : GetResString(kStrRemoveAllModules);
    if (AppMessageBox(text, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  }
  // The step keeps the letter's runs before and after on disk.
  auto* action = record ? new CReplaceModulesActionPF_DiskBased(
                              this, m_pLetter, GetResString(kStrClearModulesStep), 0)
                        : nullptr;
  OrigClearanceInline.ClearFlags(VT_NODE_USED);
  // The tool's pointers name modules that go now.
  m_Selection.clear();
  m_SelectionAux.clear();
  m_pCurModule = nullptr;
  for (int i = 0; i < runs->GetCount(); ++i) runs->GetAt(i)->DeleteModules();
  m_pLetter->Update(0, 0);
  if (action) action->Commit();
  return true;
}

bool CRudevUvedTool::AnglesNearlyEqual(double angle, double target, double tolerance) {
  return std::fabs(AngleDifference(angle, target)) < tolerance;
}

// ---- Services of the editing operations.

bool CRudevUvedTool::IsModulePairInReach(CLEDModule* a, CLEDModule* b, float factor) {
  return a && b && CanWireModules(a, b, factor);
}

bool CRudevUvedTool::FindStrokeCenterAtProbe(int limit, double angle, double facing) {
  // The stroke measured at the probe point (m_CursorPoint), without a retry
  // from inside: a point off every stroke finds no centre.
  return FindCenterPathPoint(false, nullptr, false, limit, true, angle, facing);
}
