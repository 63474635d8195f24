// CBezierFilterVectorsPropBar: the items and the switches of the Bezier
// filter tool's bar.
#include "ui/propbars/BezierFilterVectorsPropBar.h"

#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "tools/BezierFilterVectorsTool.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

CBezierFilterVectorsPropBar* g_filterBar = nullptr;

constexpr UINT kEnChange = 768;

const PROPBARITEM kItems[] = {
    {kBFShowOrigNodes, 0, 7462, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kBFCloseLoops, 0, 7536, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kBFReorderLoops, 0, 7538, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kBFCorners, 0, 7970, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kBFMaxDev, 0, 7858, PBI_FLOAT | PBI_LABEL, 60, 0, 0.0005f, 3, 0},
    {kBFSmoothing, 0, 6550, PBI_INTEGER | PBI_LABEL, 60, 0, 1, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CBezierFilterVectorsPropBar* GetBezierFilterVectorsPropBar() { return g_filterBar; }

CBezierFilterVectorsPropBar::CBezierFilterVectorsPropBar() {
  SetBarCommand(kBezierFilterBarId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_filterBar) g_filterBar = this;
}

CBezierFilterVectorsPropBar::~CBezierFilterVectorsPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_filterBar == this) g_filterBar = nullptr;
}

int CBezierFilterVectorsPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                               bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Bezier Filter Vectors", autoApply, deferItems);
}

void CBezierFilterVectorsPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddDoneButton(true, kBFPreview, kBFPreview);
  AddTextButton(kBFDone, "Done", 0, false);
}

int CBezierFilterVectorsPropBar::GetToolCommand() { return kBezierFilterBarId; }

void CBezierFilterVectorsPropBar::SetCheck(int id, bool on) {
  if (CWnd* control = FindItemControl(id))
    control->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CBezierFilterVectorsPropBar::ValuesToControls() {
  CBezierFilterVectorsTool* tool = GetBezierFilterVectorsTool();
  if (!tool) return;
  ++m_nUpdating;
  // The minimum length has no box on this bar: shown nowhere.
  ShowItemValue(kBFMinLength, tool->minLength, 0, -1e9f, 1e9f, 0);
  ShowItemValue(kBFSmoothing, static_cast<float>(tool->smoothing), 0, -1e9f, 1e9f, 0);
  SetCheck(kBFShowOrigNodes, tool->showOrigNodes != 0);
  SetCheck(kBFCloseLoops, tool->optClose != 0);
  if (CWnd* reorder = FindItemControl(kBFReorderLoops)) reorder->EnableWindow(tool->optClose != 0);
  SetCheck(kBFReorderLoops, tool->optClose && tool->optReorder);
  SetCheck(kBFCorners, tool->corners != 0);
  ShowItemValue(kBFMaxDev, tool->maxDev, 0, -1e9f, 1e9f, 0);
  --m_nUpdating;
}

void CBezierFilterVectorsPropBar::OnCheckBox() {
  CBezierFilterVectorsTool* tool = GetBezierFilterVectorsTool();
  if (!tool) return;
  const int wasClose = tool->optClose;
  tool->optClose = IsItemChecked(kBFCloseLoops);
  if (tool->optClose && wasClose)
    tool->optReorder = IsItemChecked(kBFReorderLoops);
  else
    SetCheck(kBFReorderLoops, tool->optReorder != 0);
  tool->showOrigNodes = IsItemChecked(kBFShowOrigNodes);
  tool->Filter(false, true);
  ValuesToControls();
}

void CBezierFilterVectorsPropBar::Apply(CWnd* control, int) {
  CBezierFilterVectorsTool* tool = GetBezierFilterVectorsTool();
  if (!tool || m_nUpdating) return;
  if (!control) {
    tool->Process(1);
    return;
  }
  const int id = ::GetDlgCtrlID(control->GetSafeHwnd());
  tool->OnCommand(MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(kEnChange)), 0);
}

bool CBezierFilterVectorsPropBar::OnBarCommand(UINT id) {
  CBezierFilterVectorsTool* tool = GetBezierFilterVectorsTool();
  switch (id) {
    case kBFShowOrigNodes:
    case kBFCloseLoops:
    case kBFReorderLoops:
    case kBFCorners:
      OnCheckBox();
      return true;
    case kBFPreview:
      if (tool) tool->OnCommand(kBFPreview, 0);
      return true;
    case kBFDone:
      if (tool) tool->Process(1);
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

int CBezierFilterVectorsPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
