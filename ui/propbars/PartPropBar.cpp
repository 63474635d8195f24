// CPartPropBar: its items, the graphic it shows, showing the values and
// the bar's own commands.
#include "ui/propbars/PartPropBar.h"

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/AppProfile.h"
#include "services/settings/ProfileHelpers.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

CPartPropBar* g_partBar = nullptr;

// The value items, in the bar's order.
const PROPBARITEM kValueItems[] = {
    {kPpbScale, 0, 10051, PBI_FLOAT | PBI_LABEL, 40, 0, 0.1f, 0, 0},
    {kPpbHeight, 0, 9060, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbWidth, 0, 9059, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbExtend, 0, 9016, PBI_PERCENT | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbX, 0, 9017, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbY, 0, 9018, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbSlant, 0, 9014, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {kPpbVerticalShear, 0, 19025, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {kPpbRotation, 0, 9015, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {kPpbName, 0, 18964, PBI_TEXT | PBI_LABEL, 160, 299, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// After the anchor control. The buttons show their captions from the
// string table.
const PROPBARITEM kButtonItems[] = {
    {kPpbAlterAspect, 0, kPpbAlterAspect, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbIccProfile, 0, kPpbIccProfile, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbExcel, 0, kPpbExcel, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kPpbCopy, 0, kPpbCopy, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kPpbScaledPdf, 0, kPpbScaledPdf, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kPpbAssign, 0, kPpbAssign, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kPpbStats, 0, kPpbStats, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kPpbMerge, 0, kPpbMerge, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kPropBarApplyCommand, 0, kPropBarApplyCommand, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0,
     0, 0},
    {kPropBarHelpCommand, 0, kPropBarHelpCommand, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0,
     0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

constexpr int kValueBoxes[] = {kPpbScale, kPpbHeight,        kPpbWidth,    kPpbExtend, kPpbX,
                               kPpbY,     kPpbVerticalShear, kPpbRotation, kPpbSlant};

}  // namespace

CPartPropBar* GetPartPropBar() { return g_partBar; }

CPartPropBar::CPartPropBar() {
  alterAspect_ = AppGetProfileInt(kSettingsSection, kPartAlterAspectKey, 0) != 0 ? 1 : 0;
  SetBarCommand(kPartPropBarId);
  anchor_.SetOwnerCallback([this](int index) { return OnAnchorChosen(index); });
  GetPropbarNotifier().AddWindow(this);
  GetSecondPropbarNotifier().SetMessage(kSecondPropbarNotifyMessage);
  GetSecondPropbarNotifier().AddWindow(this);
  if (!g_partBar) g_partBar = this;
}

CPartPropBar::~CPartPropBar() {
  m_bAutoApply = 0;
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  GetSecondPropbarNotifier().RemoveWindow(this);
  if (g_partBar == this) g_partBar = nullptr;
}

int CPartPropBar::CreateBar(CWnd* frame, UINT id) {
  return CreatePropBar(frame, id, "Object", false, false);
}

int CPartPropBar::CreatePropBar(CWnd* frame, UINT barId, const char* name, bool, bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Object", false, deferItems);
}

void CPartPropBar::CreateItems() {
  TraceMsg("CPartPropBar::CreateItems");
  InitValues(kValueItems, 0, 0, nullptr);
  AddSeparator(kPropItemSpacer, 0, 0);
  anchor_.CreateCtrl(RECT{0, 0, CAnchorCtrl::kSide, CAnchorCtrl::kSide}, m_hWnd, kPpbAnchor);
  AddControl(&anchor_, kPpbAnchor, 4, 4, CAnchorCtrl::kSide);
  InitValues(kButtonItems, 0, 0, nullptr);
  SetFirstFocusItem(GetItem(kPpbScale));
  auto tip = [](HWND control, int labelId) {
    if (control)
      SetControlToolTip(control, GetResStringAfterNewline(static_cast<unsigned>(labelId)).c_str());
  };
  for (const PROPBARITEM& item : kValueItems)
    if (item.id)
      if (CWnd* box = FindItemControl(item.id)) tip(box->m_hWnd, item.labelId);
  tip(anchor_.m_hWnd, kPpbAnchor);
}

void CPartPropBar::OnInitialUpdate() {
  // A bar shown after the selection was made picks it up here: hidden bars
  // hear of no selections.
  if (!graphic_) SetObject(GetObject(), false);
  CPropBar::OnInitialUpdate();
}

void CPartPropBar::ValidateGraphic() {
  if (graphic_ && !CGraphic::IsValidGraphic(graphic_)) graphic_ = nullptr;
}

int CPartPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  ValidateGraphic();
  if (graphic && graphic == graphic_) {
    if (refresh) UpdateBar();
    return 0;
  }
  if (!graphic || !CBaseGraphic::IsValid(graphic) || !graphic->GetAsPart()) {
    graphic_ = nullptr;
    if (refresh) UpdateBar();
    return graphic ? 0 : 1;
  }
  graphic_ = graphic->GetAsPart();
  if (refresh) UpdateBar();
  return 1;
}

int CPartPropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  if (kind == 1) graphic_ = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

int CPartPropBar::Preview(CBaseGraphic* graphic, bool refresh) {
  CGraphic* shown = graphic && CBaseGraphic::IsValid(graphic) ? graphic->GetAsPart() : nullptr;
  if (!shown) return 1;
  CGraphic* own = graphic_;
  previewing_ = 1;
  graphic_ = shown;
  if (refresh) UpdateBar();
  graphic_ = own;
  previewing_ = 0;
  return 1;
}

void CPartPropBar::Show(int id, float value) { ShowItemValue(id, value, 1, 0, 0, 0); }

void CPartPropBar::UpdateBar() {
  TraceMsg("CPartPropBar::UpdateBar");
  ValidateGraphic();
  if (!m_hWnd || !AreItemsBuilt() || !anchor_.m_hWnd) return;
  ++m_nUpdating;
  if (!graphic_) {
    for (int id : kValueBoxes) SetItemWindowText(id, "");
    SetItemWindowText(kPpbName, "");
    --m_nUpdating;
    return;
  }
  CGraphic* g = graphic_;
  anchor_.SetAnchor(g->GetAnchorIndex());
  SetItemWindowText(kPpbName, g->Name);
  Show(kPpbScale, 1);
  Show(kPpbHeight, g->GetHeight());
  Show(kPpbWidth, g->GetWidth());
  Show(kPpbRotation, g->Rotation);
  Show(kPpbSlant, g->Italic);
  Show(kPpbVerticalShear, g->Shear);
  const FPOINT at = g->GetAnchorPoint();
  Show(kPpbX, at.x);
  Show(kPpbY, at.y);
  Show(kPpbExtend, g->xScale);
  const bool distort = g->CanDistort();
  const std::pair<int, bool> enable[] = {{kPpbSlant, distort && g->CanSlant()},
                                         {kPpbVerticalShear, distort && g->CanVerticalShear()},
                                         {kPpbRotation, distort && g->CanRotate()},
                                         {kPpbExtend, distort}};
  for (const auto& [id, on] : enable)
    if (CWnd* box = FindItemControl(id)) box->EnableWindow(on);
  if (anchor_.m_hWnd) anchor_.Invalidate(true);
  --m_nUpdating;
}

void CPartPropBar::ToggleAlterAspect() {
  alterAspect_ = alterAspect_ ? 0 : 1;
  AppWriteProfileInt(kSettingsSection, kPartAlterAspectKey, alterAspect_);
}

int CPartPropBar::OnAnchorChosen(int index) {
  ValidateGraphic();
  if (!graphic_) return 0;
  graphic_->SetAnchor(index);
  graphic_->Update(1024, 0);
  UpdateBar();
  return 0;
}

bool CPartPropBar::OnBarCommand(UINT id) {
  switch (id) {
    case kPpbAlterAspect:
      ToggleAlterAspect();
      return true;
    case kPropBarApplyCommand:
      OnApply();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

void CPartPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  if (cmdUI->m_nID == static_cast<UINT>(kPpbAlterAspect)) {
    cmdUI->Enable(true);
    cmdUI->SetCheck(alterAspect_ ? 1 : 0);
  } else if (cmdUI->m_nID == static_cast<UINT>(kPpbIccProfile)) {
    cmdUI->Enable(graphic_ != nullptr);
  }
}

bool CPartPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto answer = [result](LRESULT value) {
    if (result) *result = value;
    return true;
  };
  if (msg == kSecondPropbarNotifyMessage)
    return answer(Preview(reinterpret_cast<CBaseGraphic*>(wParam > 1 ? wParam : 0), true));
  if (msg == WM_COMMAND && HIWORD(wParam) == 0 && LOWORD(wParam) == kPpbAlterAspect) {
    ToggleAlterAspect();
    return answer(0);
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
