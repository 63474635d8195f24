// CQuickCopiesPropBar: the quick copies tool's bar and its timed previews.
#include "ui/propbars/copies/QuickCopiesPropBar.h"

#include "core/logs/Trace.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "tools/copies/QuickCopiesTool.h"
#include "ui/controls/EditBox.h"
#include "ui/options/PPDefTools.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Builds the quick copies bar and turns its events into calls on the tool. An edit comes back as a
// delayed preview: Setting stamps the time and starts a window timer, OnWndMsg passes the ticks to
// OnTimerAt, and that calls OnPreview once the edits have paused. The tool is looked up at each
// use and may be null, in which case the bar does nothing with it.
CQuickCopiesPropBar* g_quickCopiesBar = nullptr;

const PROPBARITEM kItems[] = {
    {kQcTotal, 0, 20064, PBI_INTEGER | PBI_LABEL, 40, 0, 1, 0, 0},
    {kQcGapX, 0, 20068, PBI_MEASURE | PBI_LABEL, 40, 0, 0.1f, 0, 0},
    {kQcGapY, 0, 20067, PBI_MEASURE | PBI_LABEL, 40, 0, 0.1f, 0, 0},
    {kQcColumns, 0, 20072, PBI_INTEGER | PBI_LABEL, 40, 0, 1, 0, 0},
    {kQcRows, 0, 20071, PBI_INTEGER | PBI_LABEL, 40, 0, 1, 0, 0},
    {kQcFixedTotal, 0, 20076, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kQcFast, 0, 9160, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kQcTransparency, 0, 6621, PBI_PERCENT | PBI_LABEL | PBI_SEPARATOR, 40, 0, 0.05f, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CQuickCopiesPropBar* GetQuickCopiesPropBar() { return g_quickCopiesBar; }

CQuickCopiesPropBar::CQuickCopiesPropBar() {
  SetBarCommand(33087);
  GetPropbarNotifier().AddWindow(this);
  if (!g_quickCopiesBar) g_quickCopiesBar = this;
}

CQuickCopiesPropBar::~CQuickCopiesPropBar() {
  // The raised count makes Setting return at once, so a late edit cannot start a new timer while
  // the bar is being torn down.
  ++m_nUpdating;
  StopTimer();
  GetPropbarNotifier().RemoveWindow(this);
  if (g_quickCopiesBar == this) g_quickCopiesBar = nullptr;
}

int CQuickCopiesPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                       bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Quick Copies", autoApply, deferItems);
}

void CQuickCopiesPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kQcRemove, "Remove", 0, false);
  AddTextButton(kQcDone, "Done", 0, false);
  SetFirstFocusItem(GetItem(kQcTotal));
}

void CQuickCopiesPropBar::ValuesToControls() {
  if (CQuickCopiesTool* tool = GetQuickCopiesTool()) tool->UpdatePropBar();
}

void CQuickCopiesPropBar::Setting(CWnd*) {
  if (m_nUpdating || !GetQuickCopiesTool()) return;
  editTime_ = GetTickCount();
  // Zero in editTime_ means that no edit is waiting. A tick count of exactly 0 is therefore stored
  // as 1, or OnTimerAt would ignore that edit.
  if (editTime_ == 0) editTime_ = 1;
  TraceMsg("OnEditChange");
  // A running timer is kept; further edits only move editTime_ forward, which pushes the preview
  // back.
  if (!timerId_ && m_hWnd) {
    timerId_ = ::SetTimer(m_hWnd, kQcTimerId, kQcTimerPeriod, nullptr);
    TraceMsg("CQuickCopiesPropBar::Setting timer");
  }
}

void CQuickCopiesPropBar::OnTimerAt(DWORD now) {
  if (!editTime_) return;
  // The unsigned difference survives the wrap of the tick count: an edit at 0xFFFFFF00 seen at
  // 0x00000100 gives 0x200, or 512 ms.
  if (now - editTime_ <= static_cast<DWORD>(PropBarAutoUpdateTimeout())) return;
  TraceMsg("OnTimer");
  // Edit time and timer are cleared before the preview runs, so an edit stamped during it is kept
  // and gets its own timer.
  editTime_ = 0;
  StopTimer();
  OnPreview();
}

void CQuickCopiesPropBar::StopTimer() {
  if (timerId_ && m_hWnd) ::KillTimer(m_hWnd, timerId_);
  timerId_ = 0;
}

void CQuickCopiesPropBar::OnPreview() {
  if (CQuickCopiesTool* tool = GetQuickCopiesTool()) tool->Preview();
}

bool CQuickCopiesPropBar::OnBarCommand(UINT id) {
  CQuickCopiesTool* tool = GetQuickCopiesTool();
  switch (id) {
    case kQcRemove:
      if (tool) tool->RemoveQuickCopies();
      return true;
    case kQcDone:
      // Done applies what the bar shows as one undo step and ends the tool.
      StopTimer();
      // KillTimer leaves a WM_TIMER that is already queued. With editTime_ at 0, OnTimerAt ignores
      // it and no preview follows Done.
      editTime_ = 0;
      if (tool) tool->Process(1);
      return true;
    case kQcFast:
      OnPreview();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

bool CQuickCopiesPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Clicks made while the controls are being filled, and those on the fixed total box, go to the
  // base class instead.
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && !m_nUpdating &&
      LOWORD(wParam) != kQcFixedTotal && OnBarCommand(LOWORD(wParam))) {
    if (result) *result = 0;
    return true;
  }
  if (msg == WM_TIMER && wParam == kQcTimerId) {
    OnTimerAt(GetTickCount());
    if (result) *result = 0;
    return true;
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

int CQuickCopiesPropBar::OnSelChange(WPARAM, LPARAM) {
  if (IsShownOrCurrent()) ValuesToControls();
  return 0;
}
