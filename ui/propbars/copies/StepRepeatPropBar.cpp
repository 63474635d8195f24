// CStepRepeatPropBar: the step and repeat tool's bar.
#include "ui/propbars/copies/StepRepeatPropBar.h"

#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "tools/copies/StepRepeatTool.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Builds the step and repeat bar, has the tool fill it and hands Done to the tool. There is no
// timed preview here: the only click this class acts on itself is Done, and everything else goes
// to CPropBar. The numbering items can be greyed as a group through EnableNumbering.
CStepRepeatPropBar* g_stepRepeatBar = nullptr;

const PROPBARITEM kItems[] = {
    {kGridTotal, 0, 20064, PBI_INTEGER | PBI_LABEL, 40, 0, 1, 0, 0},
    {kGridStepX, 0, 20068, PBI_MEASURE | PBI_LABEL, 55, 0, 0.1f, 0, 0},
    {kGridStepY, 0, 20067, PBI_MEASURE | PBI_LABEL, 55, 0, 0.1f, 0, 0},
    {kGridColumns, 0, 20072, PBI_INTEGER | PBI_LABEL, 40, 0, 1, 0, 0},
    {kGridRows, 0, 20071, PBI_INTEGER | PBI_LABEL, 40, 0, 1, 0, 0},
    {kSrStepsByBox, 0, 20074, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kGridFixedTotal, 0, 20076, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kSrDynamic, 0, 6547, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kSrStartNumber, 0, 7031, PBI_INTEGER | PBI_LABEL | PBI_SEPARATOR, 40, 0, 1, 0, 0},
    {kSrIncrement, 0, 7042, PBI_INTEGER | PBI_LABEL, 40, 0, 1, 0, 0},
    {kSrEndNumber, 0, 7044, PBI_INTEGER | PBI_LABEL | PBI_READONLY, 40, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The list carries no count, so the closing 0 marks its end and new ids belong before it.
constexpr int kNumberingIds[] = {kSrStartNumber, kSrIncrement, kSrEndNumber, 0};

}  // namespace

CStepRepeatPropBar* GetStepRepeatPropBar() { return g_stepRepeatBar; }

CStepRepeatPropBar::CStepRepeatPropBar() {
  SetBarCommand(33050);
  GetPropbarNotifier().AddWindow(this);
  // The first bar built becomes the one that GetStepRepeatPropBar returns. A second leaves the
  // pointer alone, and the destructor clears it only for the bar that holds it.
  if (!g_stepRepeatBar) g_stepRepeatBar = this;
}

CStepRepeatPropBar::~CStepRepeatPropBar() {
  // Never lowered again, so a Done click that arrives during destruction does not reach the tool
  // through OnWndMsg.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_stepRepeatBar == this) g_stepRepeatBar = nullptr;
}

int CStepRepeatPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                      bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Step and Repeat", autoApply, deferItems);
}

void CStepRepeatPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kGridDone, "Done", 0, false);
  SetFirstFocusItem(GetItem(kGridTotal));
}

void CStepRepeatPropBar::EnableNumbering(bool on) {
  // A call made before the items are built is dropped, not remembered, so the state has to be set
  // again once they exist.
  if (AreItemsBuilt()) EnableItemList(kNumberingIds, on);
}

void CStepRepeatPropBar::ValuesToControls() {
  if (CStepRepeatTool* tool = GetStepRepeatTool()) tool->UpdatePropBar();
}

bool CStepRepeatPropBar::OnBarCommand(UINT id) {
  if (id == static_cast<UINT>(kGridDone)) {
    // Done counts as handled even when no tool is running, so the base class does not see it.
    if (CStepRepeatTool* tool = GetStepRepeatTool()) tool->Process(1);
    return true;
  }
  return CPropBar::OnBarCommand(id);
}

bool CStepRepeatPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // m_nUpdating is tested first, so a Done click during an update falls through to the base class.
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && !m_nUpdating &&
      LOWORD(wParam) == kGridDone && OnBarCommand(LOWORD(wParam))) {
    if (result) *result = 0;
    return true;
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

int CStepRepeatPropBar::OnSelChange(WPARAM, LPARAM) {
  if (IsShownOrCurrent()) ValuesToControls();
  return 0;
}
