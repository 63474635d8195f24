#include "ui/options/OptionsPage.h"

#include "core/Units.h"
#include "core/help/ShowHelpTopic.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/controls/MeasureEditBox.h"

namespace {

// The red of the edit boxes' rule texts.
constexpr COLORREF kRuleColour = 255;

}  // namespace

COptionsPage::COptionsPage(const char* templateName, const char* caption, const char* helpTopic)
    : CPropertyPage(templateName, caption), helpTopic_(helpTopic) {}

bool COptionsPage::OnApply() {
  UpdateData(true);
  ApplyBeforeSave();
  SaveGlobals();
  ApplyAfterSave();
  return CPropertyPage::OnApply();
}

bool COptionsPage::OnHelp() {
  ShowHelpTopic(helpTopic_);
  return true;
}

bool COptionsPage::OnCommand(int id, int code, HWND control) {
  (void)control;
  if (code != BN_CLICKED) return false;
  for (const std::vector<int>& group : radioGroups_) {
    bool member = false;
    for (int radio : group) member = member || radio == id;
    if (!member) continue;
    for (int radio : group)
      CheckDlgButton(GetSafeHwnd(), radio, radio == id ? BST_CHECKED : BST_UNCHECKED);
    return false;
  }
  return false;
}

void COptionsPage::FillCombo(int id, const std::vector<const char*>& entries) const {
  HWND page = GetSafeHwnd();
  SendDlgItemMessage(page, id, CB_RESETCONTENT, 0, 0);
  for (const char* entry : entries)
    SendDlgItemMessage(page, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

void COptionsPage::HideControl(int id) const {
  if (HWND control = GetDlgItem(GetSafeHwnd(), id)) ShowWindow(control, SW_HIDE);
}

bool COptionsPage::TakeControlPlace(int id, RECT& place) const {
  HWND page = GetSafeHwnd();
  HWND placeholder = GetDlgItem(page, id);
  if (!placeholder) return false;
  RECT r{};
  GetWindowRect(placeholder, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  ScreenToClient(page, &corners[0]);
  ScreenToClient(page, &corners[1]);
  DestroyWindow(placeholder);
  place = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return true;
}

void COptionsPage::OnExchangeFailed(const CDataExchange& dx) {
  // The edit boxes' rule: text that is no number is refused with the red
  // text, and the last good value stays.
  SetInfoBarText(GetResString(kIdsEnterANumber), kRuleColour, 0);
  if (HWND field = GetDlgItem(GetSafeHwnd(), dx.FailedFields().front())) SetFocus(field);
}

void DDX_PercentNumber(CDataExchange* dx, int id, float& value) {
  DDX_Suffixed(dx, id, value, 1, "%", 1.0f);
}

void DDX_FractionPercent(CDataExchange* dx, int id, float& value) {
  DDX_Suffixed(dx, id, value, 1, "%", 100.0f);
}

void DDX_Length(CDataExchange* dx, int id, float& inches) {
  HWND dialog = dx ? dx->GetDialog() : nullptr;
  if (!dialog || !GetDlgItem(dialog, id)) return;
  if (!dx->IsSaving()) {
    SetDlgItemText(dialog, id, CMeasureEditBox::Format(inches));
    return;
  }
  std::string text;
  DDX_Text(dx, id, text);
  // The length as shown, unchanged, keeps its value: the display unit's
  // precision does not round it.
  if (text == CMeasureEditBox::Format(inches)) return;
  if (!IsNumberText(text.c_str())) {
    dx->Fail(id);
    return;
  }
  inches = static_cast<float>(ParseDisplayLength(text.c_str()));
}
