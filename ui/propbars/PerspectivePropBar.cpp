/*
 * Shows the running perspective distorter's two angles and its distance, and passes Remove on to
 * it. The distorter is looked up afresh whenever values are shown or Remove arrives, so the bar
 * keeps no pointer to it that could go stale. The first bar constructed is the one
 * GetPerspectivePropBar returns, until that bar is destroyed.
 */
#include "ui/propbars/PerspectivePropBar.h"

#include "platform/windows/WinMessages.h"
#include "tools/distort/PerspectiveDistorter.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

CPerspectivePropBar* g_perspectiveBar = nullptr;

const PROPBARITEM kItems[] = {
    {static_cast<int>(kPerspectiveXItem), 0, 20030, PBI_FLOAT | PBI_LABEL, 0, 0, 0, 0, 0},
    {static_cast<int>(kPerspectiveDistanceItem), 0, 20031, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {static_cast<int>(kPerspectiveYItem), 0, 20032, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CPerspectivePropBar* GetPerspectivePropBar() { return g_perspectiveBar; }

CPerspectivePropBar::CPerspectivePropBar() {
  SetBarCommand(kPerspectivePropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_perspectiveBar) g_perspectiveBar = this;
}

CPerspectivePropBar::~CPerspectivePropBar() {
  GetPropbarNotifier().RemoveWindow(this);
  if (g_perspectiveBar == this) g_perspectiveBar = nullptr;
}

int CPerspectivePropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool,
                                       bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Perspective", false, deferItems);
}

void CPerspectivePropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kPerspectiveRemove, "Remove", 0, false);
  AddTextButton(kPropBarApplyCommand, "Done", 0, false);
}

void CPerspectivePropBar::ValuesToControls() {
  CPerspectiveDistorter* perspective = GetCurrentPerspectiveDistorter();
  if (!perspective || !m_hWnd || !AreItemsBuilt()) return;
  // This count belongs to the distorter, not to the bar. The early return stands before it, so
  // each raise is matched by the decrement at the end.
  ++perspective->m_Updating;
  const CPerspectiveEffect& e = perspective->Perspective();
  ShowItemValue(static_cast<int>(kPerspectiveXItem), static_cast<float>(e.XAngle), 0, 0, 0, 0);
  ShowItemValue(static_cast<int>(kPerspectiveYItem), static_cast<float>(e.YAngle), 0, 0, 0, 0);
  ShowItemValue(static_cast<int>(kPerspectiveDistanceItem), static_cast<float>(e.Distance), 0, 0, 0,
                0);
  --perspective->m_Updating;
}

// A hidden bar ignores selections and answers 0.
int CPerspectivePropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (!m_hWnd || !IsWindowVisible()) return 0;
  return SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
}

// Remove counts as handled even when no distorter runs, so it goes no further. Every other
// message, including the command of Done, goes to CPropBar.
bool CPerspectivePropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_COMMAND && LOWORD(wParam) == kPerspectiveRemove) {
    if (CPerspectiveDistorter* perspective = GetCurrentPerspectiveDistorter())
      perspective->ApplyNow();
    if (result) *result = 0;
    return true;
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
