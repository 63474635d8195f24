// CFreehandDrawingPropBar: the tolerance item and its link to the running
// freehand drawing tool.
#include "ui/propbars/drawing/FreehandDrawingPropBar.h"

#include <cmath>

#include "platform/windows/WinMessages.h"
#include "tools/FreehandDrawingTool.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Shows the running freehand tool's tolerance in one box and writes a valid typed value back to
// the tool. UpdateBar moves the value from tool to box with m_nUpdating raised; Setting moves it
// from box to tool and does nothing while that counter is up. Apply goes through Setting too, so
// both ways in share the same checks. The tool is looked up at each use and may be absent, in
// which case nothing is stored.
CFreehandDrawingPropBar* g_freehandBar = nullptr;

constexpr UINT kToolCreatedMessage = 2097;
constexpr UINT kToolHookMessage = 2455;

const PROPBARITEM kItems[] = {
    {kFreehandToleranceItem, 0, kFreehandToleranceLabel, PBI_MEASURE | PBI_LABEL, 45, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CFreehandDrawingPropBar* GetFreehandDrawingPropBar() { return g_freehandBar; }

CFreehandDrawingPropBar::CFreehandDrawingPropBar() {
  SetBarCommand(kFreehandDrawingBarId);
  GetPropbarNotifier().AddWindow(this);
  // Registers the bar before it has a window, but only if no other bar is registered yet.
  if (!g_freehandBar) g_freehandBar = this;
}

CFreehandDrawingPropBar::~CFreehandDrawingPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_freehandBar == this) g_freehandBar = nullptr;
}

int CFreehandDrawingPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                           bool deferItems) {
  const int made = CPropBar::CreatePropBar(frame, barId, "Freehand Drawing", autoApply, deferItems);
  // Unlike the constructor, a successful creation takes the pointer even from an earlier bar, so
  // the lookup returns the bar whose window was made last.
  if (made == 1) g_freehandBar = this;
  return made;
}

void CFreehandDrawingPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  // A tolerance is a length above zero.
  if (CEditBox* box = GetItem(kFreehandToleranceItem))
    box->SetStyleFlags(box->GetStyleFlags() | EBF_NOZERO | EBF_NONEGATIVE);
  AddDoneButton(true, kPropBarApplyCommand, 50010);
  SetFirstFocusItem(GetItem(kFreehandToleranceItem));
}

int CFreehandDrawingPropBar::GetToolCommand() { return kFreehandDrawingBarId; }

void CFreehandDrawingPropBar::UpdateBar() {
  if (!m_hWnd || !AreItemsBuilt()) return;
  CFreehandDrawingTool* tool = GetCurrentFreehandDrawingTool();
  // Filling the box can raise a change notice; the raised counter makes Setting ignore it, so a
  // value shown is not written back as if typed.
  ++m_nUpdating;
  ResetItemTexts(tool != nullptr);
  if (tool) ShowItemValue(kFreehandToleranceItem, tool->GetTolerance(), 1, 0, 0, 0);
  --m_nUpdating;
}

void CFreehandDrawingPropBar::Setting(CWnd* control) {
  // A null control is refused here, which is why Apply substitutes the tolerance box before it
  // calls.
  if (m_nUpdating || !control) return;
  CFreehandDrawingTool* tool = GetCurrentFreehandDrawingTool();
  CEditBox* box = GetItem(kFreehandToleranceItem);
  if (!tool || !box || control != box) return;
  if (!box->ValidateText()) return;
  const float value = GetItemValue(kFreehandToleranceItem, 0, 0);
  // The value is tested again after the box's own validation: infinity fails the first test, zero
  // and negatives the second. The tool then keeps its former tolerance.
  if (std::isfinite(value) && value > 0) tool->SetTolerance(value);
}

void CFreehandDrawingPropBar::Apply(CWnd* control, int) {
  // The tolerance is read at every fit; Apply takes the typed value now.
  Setting(control ? control : GetItem(kFreehandToleranceItem));
}

int CFreehandDrawingPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  // Only the comparison with the current object decides the answer. The graphic is not stored
  // here, and the bar's contents come from the tool.
  const int changed = graphic == GetObject() ? 0 : 1;
  if (refresh) UpdateBar();
  return changed;
}

int CFreehandDrawingPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

bool CFreehandDrawingPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The running tool hears the dialog and tool messages first; it leaves
  // them to nobody (its hook answers 0).
  if (GetCurrentFreehandDrawingTool() &&
      (msg == WM_INITDIALOG || msg == kToolCreatedMessage || msg == kToolHookMessage)) {
    // These messages count as handled with result 0 while a tool runs, so the base class does not
    // see them. Without a tool they take the normal path below.
    if (result) *result = 0;
    return true;
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
