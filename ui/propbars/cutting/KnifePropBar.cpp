// CKnifePropBar: the items of the knife's bar.
#include "ui/propbars/cutting/KnifePropBar.h"

#include "editor/PartEditor.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "tools/cutting/KnifeTool.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Passes the knife bar's changes to the running tool as they happen. Mode and check box clicks go
// through OnBarCommand and box edits through Apply, and both end in the tool's OnCommand. Done
// therefore has no values to collect and just switches to the layout tool.
CKnifePropBar* g_knifeBar = nullptr;

constexpr UINT kEnChange = 0x300;
constexpr int kTextSelectedOnly = 1296;

// The two amount boxes have no text of their own; each follows the radio button that names it, so
// the order of these rows matters.
const PROPBARITEM kItems[] = {
    {kKnifeGapMode, 0, 7961, PBI_RADIO | PBI_LABEL, 0, 0, 0, 0, 0},
    {kKnifeGapAmount, 0, 0, PBI_MEASURE, 60, 0, 0.001f, 0, 0},
    {kKnifeOverlapMode, 0, 6194, PBI_RADIO | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kKnifeOverlapAmount, 0, 0, PBI_MEASURE, 60, 0, 0.05f, 0, 0},
    {kKnifeSelectedOnly, 0, kTextSelectedOnly, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0,
     0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CKnifePropBar* GetKnifePropBar() { return g_knifeBar; }

CKnifePropBar::CKnifePropBar() {
  SetBarCommand(kKnifeBarId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_knifeBar) g_knifeBar = this;
}

CKnifePropBar::~CKnifePropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_knifeBar == this) g_knifeBar = nullptr;
}

int CKnifePropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                 bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Knife", autoApply, deferItems);
}

void CKnifePropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddTextButton(kKnifeDone, "Done", 0, false);
}

int CKnifePropBar::GetToolCommand() { return kKnifeBarId; }

void CKnifePropBar::ValuesToControls() { UpdateToolPropBar(); }

void CKnifePropBar::Apply(CWnd* control, int) {
  CKnifeTool* tool = GetKnifeTool();
  // Changes made while the bar is being filled are dropped here, so the tool does not get its own
  // values back as edits.
  if (!tool || m_nUpdating) return;
  if (!control) {
    ToLayoutTool();
    return;
  }
  const int id = ::GetDlgCtrlID(control->GetSafeHwnd());
  tool->OnCommand(MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(kEnChange)), 0);
}

bool CKnifePropBar::OnBarCommand(UINT id) {
  CKnifeTool* tool = GetKnifeTool();
  switch (id) {
    case kKnifeGapMode:
    case kKnifeOverlapMode:
    case kKnifeSelectedOnly:
      // The bare id leaves the high word at 0, which is BN_CLICKED, so the tool can tell a click
      // from the 0x300 sent by Apply.
      if (tool) tool->OnCommand(id, 0);
      return true;
    case kKnifeDone:
      // Unlike Apply without a control, this path needs no running tool to return to the layout
      // tool.
      ToLayoutTool();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

int CKnifePropBar::OnSelChange(WPARAM, LPARAM graphic) {
  // The new selection is passed on only while the bar is shown or current; otherwise the message
  // has no effect here.
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
