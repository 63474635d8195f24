// The population half of the freehand LED tool, as far as the program has
// it: the mouse handlers (which stamp the time of the last mouse action
// that the autosave timer waits on, and the cursor point), the entries the
// notification codes and the idle handler run, the handle drawing, and the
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
#include "led/freehand/FreeHandDraw.h"
#include "led/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Timers.h"
#include "services/IdleHandlerSet.h"
#include "services/resources/ResourceStrings.h"

namespace {

// The time of a mouse action; 0 stands for "no action", so a count of 0
// reads as 1.
DWORD MouseStamp() {
  const DWORD now = GetTickCount();
  return now ? now : 1;
}

}  // namespace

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

LRESULT CRudevUvedTool::LButtonDownStep(WPARAM, LPARAM lParam) {
  m_IntervalStart = MouseStamp();
  if (m_pEditor)
    m_CursorPoint = m_pEditor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  RegisterFreehandIdleHandler();
  return 0;
}

LRESULT CRudevUvedTool::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  m_IntervalStart = MouseStamp();
  if (m_pEditor)
    m_CursorPoint = m_pEditor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  CEditTool::OnMouseMove(wParam, lParam);
  return 0;
}

LRESULT CRudevUvedTool::OnLButtonUp(WPARAM, LPARAM lParam) {
  m_IntervalStart = MouseStamp();
  if (m_pEditor)
    m_CursorPoint = m_pEditor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  RegisterFreehandIdleHandler();
  return 0;
}

// ---- Entries of the placement.

int CRudevUvedTool::IdleStep() { return 0; }
int CRudevUvedTool::Refresh() { return 0; }
int CRudevUvedTool::CancelStep() { return 0; }
void CRudevUvedTool::DrawHandles() {}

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
