// CAnchoredPropBar: the switch, the anchor picker, the geometry shown and
// read, and the shared bar commands.
#include "ui/propbars/AnchoredPropBar.h"

#include <cmath>
#include <string>

#include "editor/PartEditor.h"
#include "editor/selection/SelectionHooks.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/AppProfile.h"
#include "services/settings/ProfileHelpers.h"
#include "ui/controls/EditBox.h"

CAnchoredPropBar::CAnchoredPropBar(const GeometryItems& items, const char* alterAspectKey)
    : items_(items), alterAspectKey_(alterAspectKey) {
  alterAspect_ = AppGetProfileInt(kSettingsSection, alterAspectKey_, 0) != 0 ? 1 : 0;
  anchor_.SetOwnerCallback([this](int index) { return OnAnchorChosen(index); });
}

void CAnchoredPropBar::CreateAnchoredItems(const PROPBARITEM* values, const PROPBARITEM* buttons) {
  InitValues(values, 0, 0, nullptr);
  AddSeparator(kPropItemSpacer, 0, 0);
  anchor_.CreateCtrl(RECT{0, 0, CAnchorCtrl::kSide, CAnchorCtrl::kSide}, m_hWnd,
                     static_cast<UINT>(items_.anchor));
  AddControl(&anchor_, items_.anchor, 4, 4, CAnchorCtrl::kSide);
  InitValues(buttons, 0, 0, nullptr);
  SetFirstFocusItem(GetItem(items_.scale));
  for (const PROPBARITEM* item = values; item->id; ++item)
    if (CWnd* box = FindItemControl(item->id))
      if (box->m_hWnd)
        SetControlToolTip(box->m_hWnd,
                          GetResStringAfterNewline(static_cast<unsigned>(item->labelId)).c_str());
}

void CAnchoredPropBar::Show(int id, float value) {
  ShowItemValue(id, value, 1, 0, 0, 0);
  RememberShownText(id);
}

void CAnchoredPropBar::ShowGeometry(const CBaseGraphic& g) {
  anchor_.SetAnchor(g.GetAnchorIndex());
  Show(items_.scale, 1);
  Show(items_.height, g.GetHeight());
  Show(items_.width, g.GetWidth());
  Show(items_.rotation, g.Rotation);
  Show(items_.slant, g.Italic);
  Show(items_.verticalSlant, g.Shear);
  const FPOINT at = g.GetAnchorPoint();
  Show(items_.x, at.x);
  Show(items_.y, at.y);
  Show(items_.extend, g.xScale);
}

bool CAnchoredPropBar::ReadNumber(int id, float& out) const {
  CEditBox* box = GetItem(id);
  if (!box) return false;
  const std::string text = box->GetWindowText();
  if (text.find_first_not_of(" \t") == std::string::npos) return false;
  if (!box->ValidateText()) return false;
  const float value = GetItemValue(id, 0, 0);
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

int CAnchoredPropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  // Hidden bars hear of no selections.
  if (IsShownOrCurrent()) {
    if (kind == 1) ClearSelection();
    SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  }
  return 0;
}

void CAnchoredPropBar::ToggleAlterAspect() {
  alterAspect_ = alterAspect_ ? 0 : 1;
  AppWriteProfileInt(kSettingsSection, alterAspectKey_, alterAspect_);
}

int CAnchoredPropBar::OnAnchorChosen(int index) {
  if (CBaseGraphic* shown = ShownGraphic()) {
    shown->SetAnchor(index);
    shown->Update(1024, 0);
    UpdateBar();
  }
  return 0;
}

bool CAnchoredPropBar::OnBarCommand(UINT id) {
  if (id == static_cast<UINT>(items_.alterAspect)) {
    ToggleAlterAspect();
    return true;
  }
  if (id == static_cast<UINT>(kPropBarApplyCommand)) {
    OnApply();
    return true;
  }
  return CPropBar::OnBarCommand(id);
}

void CAnchoredPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (cmdUI && cmdUI->m_nID == static_cast<UINT>(items_.alterAspect)) {
    cmdUI->Enable(true);
    cmdUI->SetCheck(alterAspect_ ? 1 : 0);
  }
}

bool CAnchoredPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_COMMAND && HIWORD(wParam) == 0 && LOWORD(wParam) == items_.alterAspect) {
    ToggleAlterAspect();
    if (result) *result = 0;
    return true;
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

void CAnchoredPropBar::ShowAppliedChange(CPartEditor& editor) {
  editor.DBUpdate(kRedrawAll, nullptr);
  const SelectionHooks& hooks = GetSelectionHooks();
  if (CBaseGraphic* current = editor.GetCurrentObject(); current && hooks.drawSelInfo)
    hooks.drawSelInfo(editor, current, current, false, false, 0);
}
