// CLinesToArcsPropBar: the items of the lines-to-arcs tool's bar.
#include "ui/propbars/cutting/LinesToArcsPropBar.h"

#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "tools/cutting/LinesToArcsTool.h"
#include "ui/controls/SliderControl.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Links a slider and a tolerance box to the running lines-to-arcs tool, which is looked up at each
// use, so the bar keeps no pointer to it. ValuesToControls carries the tool's tolerance to both
// controls. The other way, a slider move is first written to the box, and then slider moves and
// edits alike reach the tool as an edit-change command. While m_nUpdating is above zero the bar is
// writing its own controls, and changes are not passed on.
CLinesToArcsPropBar* g_ltaBar = nullptr;

constexpr UINT kEnChange = 0x300;

const PROPBARITEM kItems[] = {
    {kLTATolerance, 0, 7459, PBI_FLOAT | PBI_LABEL, 50, 0, 1, 1, 0},
    {kLTASmooth, 0, 7213, PBI_FLOAT | PBI_LABEL, 50, 0, 1, 1, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CLinesToArcsPropBar* GetLinesToArcsPropBar() { return g_ltaBar; }

CLinesToArcsPropBar::CLinesToArcsPropBar() {
  SetBarCommand(kLinesToArcsBarId);
  GetPropbarNotifier().AddWindow(this);
  // The first bar made stays the registered one; a second bar does not replace it, and the
  // destructor clears the pointer only for its owner.
  if (!g_ltaBar) g_ltaBar = this;
}

CLinesToArcsPropBar::~CLinesToArcsPropBar() {
  // Raised and not lowered again, so an Apply that arrives during teardown returns early.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_ltaBar == this) g_ltaBar = nullptr;
}

int CLinesToArcsPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                       bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Lines To Arcs", autoApply, deferItems);
}

void CLinesToArcsPropBar::CreateItems() {
  slider_ = std::make_unique<CSliderControl>();
  AddSlider(slider_.get(), WS_CHILD | WS_VISIBLE, kLTASlider, 150);
  AddSeparator(kPropItemSeparator, 0, 0);
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kLTADone, "Done", 0, false);
}

int CLinesToArcsPropBar::GetToolCommand() { return kLinesToArcsBarId; }

void CLinesToArcsPropBar::ValuesToControls() {
  CLinesToArcsTool* tool = GetLinesToArcsTool();
  if (!tool || !AreItemsBuilt()) return;
  ++m_nUpdating;
  ++tool->suspend;
  if (slider_ && slider_->GetSafeHwnd()) {
    slider_->SetRange(1, 30);
    // The cast drops the fraction: a tolerance of 2.7 puts the slider at 2, while the box below is
    // given 2.7.
    slider_->SetPos(static_cast<int>(tool->tolerance));
  }
  ShowItemValue(kLTATolerance, tool->tolerance, 0, 0, 0, 0);
  --tool->suspend;
  --m_nUpdating;
}

// A null control means the whole bar is applied, so the tool processes at once. With a control,
// only its change is reported.
void CLinesToArcsPropBar::Apply(CWnd* control, int) {
  CLinesToArcsTool* tool = GetLinesToArcsTool();
  if (!tool || m_nUpdating) return;
  if (!control) {
    tool->Process(1);
    return;
  }
  const int id = ::GetDlgCtrlID(control->GetSafeHwnd());
  // Packed as in WM_COMMAND, the id in the low word and the notification in the high word. The
  // value itself is not sent.
  tool->OnCommand(MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(kEnChange)), 0);
}

bool CLinesToArcsPropBar::OnBarCommand(UINT id) {
  if (id == kLTADone) {
    if (CLinesToArcsTool* tool = GetLinesToArcsTool()) tool->Process(1);
    return true;
  }
  return CPropBar::OnBarCommand(id);
}

bool CLinesToArcsPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // For WM_HSCROLL lParam holds the handle of the sending control, so scrolling from elsewhere
  // still goes to the base class.
  if (msg == WM_HSCROLL && slider_ && slider_->GetSafeHwnd() &&
      reinterpret_cast<HWND>(lParam) == slider_->GetSafeHwnd()) {
    CLinesToArcsTool* tool = GetLinesToArcsTool();
    if (tool && !m_nUpdating) {
      // With the counter raised, an Apply caused by this write does nothing; the tool is told
      // once, by the explicit command below.
      ++m_nUpdating;
      ShowItemValue(kLTATolerance, static_cast<float>(slider_->GetPos()), 0, 0, 0, 0);
      --m_nUpdating;
      tool->OnCommand(MAKEWPARAM(static_cast<WORD>(kLTATolerance), static_cast<WORD>(kEnChange)),
                      0);
    }
    if (result) *result = 0;
    return true;
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

int CLinesToArcsPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
