#include "ui/frame/PPCustomizeKeys.h"

#include <algorithm>

#include "services/settings/AppProfile.h"
#include "core/AppMessageBox.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/HotKeyControl.h"
#include "platform/framework/SpinButtonCtrl.h"  // NMHDR
#include "platform/windows/Menus.h"
#include "platform/windows/Window.h"
#include "ui/frame/MainFrame.h"

namespace {

constexpr WORD kModifierBits = FSHIFT | FCONTROL | FALT;

std::string MenuItemText(HMENU menu, int position) {
  std::string text = GetMenuText(menu, static_cast<UINT>(position), MF_BYPOSITION);
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  const std::size_t tab = text.find('\t');
  if (tab != std::string::npos) text.resize(tab);
  return text;
}

std::string BeforeTab(const std::string& text) { return text.substr(0, text.find('\t')); }

bool IsAlphaKey(WORD key, int modifiers) {
  const bool plain = (modifiers & ~HOTKEYF_SHIFT) == 0;
  return plain && ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'));
}

int KeyedCount(const CAccelArray* table, WORD cmd) {
  if (!table) return 0;
  int n = 0;
  for (const ACCEL2& r : table->GetEntries())
    if (r.cmd == cmd && r.key != 0) ++n;
  return n;
}

}  // namespace

CPPCustomizeKeys::CPPCustomizeKeys(HMENU menu, CAccelArray* main, CAccelArray* alpha)
    : menu_(menu), main_(main), alpha_(alpha) {
  if (!main_) {
    ownMain_ = std::make_unique<CAccelArray>("Custom Accelerators");
    main_ = ownMain_.get();
  }
  RegisterHotKeyControlClass();
}

CPPCustomizeKeys::~CPPCustomizeKeys() {
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

HWND CPPCustomizeKeys::CreateAsPage(HWND sheet) {
  window_ = CreateChildDialogParam("KEYBOARD", sheet, &Proc, reinterpret_cast<LPARAM>(this));
  return window_;
}

void CPPCustomizeKeys::MarkModified() {
  modified_ = true;
  if (modifiedHook_) modifiedHook_();
}

INT_PTR CPPCustomizeKeys::Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* page = reinterpret_cast<CPPCustomizeKeys*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      page = reinterpret_cast<CPPCustomizeKeys*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      if (page) {
        page->window_ = dialog;
        return page->OnInitDialog() ? TRUE : FALSE;
      }
      return TRUE;
    case WM_COMMAND:
      if (page) page->OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY: {
      // The hot-key field tells of each key it took, after showing it.
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (page && header && header->hwndFrom == page->hotKey_.GetSafeHwnd() &&
          header->code == WM_KEYDOWN)
        page->OnHotKeyChanged();
      return TRUE;
    }
    case WM_HELP:
      ShowHelpTopic("OptionsKeyboard");
      return TRUE;
    default:
      return FALSE;
  }
}

bool CPPCustomizeKeys::OnInitDialog() {
  if (!hotKey_.GetSafeHwnd()) hotKey_.SubclassDlgItem(kKeysHotKey, window_);
  FillList();
  return true;
}

void CPPCustomizeKeys::Walk(HMENU menu, const std::string& prefix) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const std::string text = MenuItemText(menu, i);
    if (HMENU sub = GetSubMenu(menu, i)) {
      Walk(sub, prefix.empty() ? text : prefix + " | " + text);
      continue;
    }
    // Separators are no commands.
    if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) continue;
    const WORD cmd = static_cast<WORD>(GetMenuItemID(menu, i));
    if (cmd == 0) continue;
    const std::string head = prefix + " | " + text;
    std::vector<ACCEL2> records = main_->RecordsOfCommand(cmd);
    if (alpha_)
      for (const ACCEL2& r : alpha_->RecordsOfCommand(cmd)) records.push_back(r);
    if (records.size() > static_cast<std::size_t>(kMostKeysPerCommand))
      records.resize(static_cast<std::size_t>(kMostKeysPerCommand));
    if (records.empty()) {
      rows_.push_back(Row{head + "\t---", ACCEL2{0, 0, cmd}});
      continue;
    }
    for (const ACCEL2& r : records) rows_.push_back(Row{head + "\t" + AccelKeyText(r), r});
  }
}

void CPPCustomizeKeys::FillList() {
  rows_.clear();
  if (menu_) Walk(menu_, std::string());
  if (!window_) return;
  SendDlgItemMessage(window_, kKeysList, LB_RESETCONTENT, 0, 0);
  for (const Row& row : rows_)
    SendDlgItemMessage(window_, kKeysList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(row.text.c_str()));
}

int CPPCustomizeKeys::GetSelectedRow() const {
  if (!window_) return -1;
  return static_cast<int>(SendDlgItemMessage(window_, kKeysList, LB_GETCURSEL, 0, 0));
}

void CPPCustomizeKeys::SelectRow(int index) {
  if (!window_ || index < 0 || index >= static_cast<int>(rows_.size())) return;
  SendDlgItemMessage(window_, kKeysList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  const Row& row = rows_[static_cast<std::size_t>(index)];
  const WPARAM hotKey =
      static_cast<WPARAM>((row.record.key & 0xFF) | (FVirtToHotKey(row.record.fVirt) << 8));
  SendDlgItemMessage(window_, kKeysHotKey, HKM_SETHOTKEY, hotKey, 0);
  modified_ = true;
  SetDlgItemText(window_, kKeysCommand, BeforeTab(row.text).c_str());
}

void CPPCustomizeKeys::ReadHotKey(WORD* key, int* modifiers) const {
  const LRESULT value = window_ ? SendDlgItemMessage(window_, kKeysHotKey, HKM_GETHOTKEY, 0, 0) : 0;
  *key = static_cast<WORD>(value & 0xFF);
  *modifiers = static_cast<int>((value >> 8) & 0xFF);
}

int CPPCustomizeKeys::FindOwner(WORD key, WORD fVirt) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const ACCEL2& r = rows_[i].record;
    if (r.key == key && (r.fVirt & kModifierBits) == (fVirt & kModifierBits))
      return static_cast<int>(i);
  }
  return -1;
}

void CPPCustomizeKeys::OnHotKeyChanged() {
  WORD key = 0;
  int modifiers = 0;
  ReadHotKey(&key, &modifiers);
  TraceMsg("hot key notify code %d", static_cast<int>(key));
  const int owner = key ? FindOwner(key, HotKeyToFVirt(modifiers)) : -1;
  if (owner < 0) {
    SetDlgItemText(window_, kKeysCommand, "");
    return;
  }
  // The field names the key's present owner; the list stays on the row
  // the user picked, so that Assign gives the key to that row's command.
  const std::string text = BeforeTab(rows_[static_cast<std::size_t>(owner)].text);
  SetDlgItemText(window_, kKeysCommand, text.c_str());
}

void CPPCustomizeKeys::AssignOrRemove(bool remove) {
  const int selected = GetSelectedRow();
  if (selected < 0 || selected >= static_cast<int>(rows_.size())) return;
  const ACCEL2 rowRecord = rows_[static_cast<std::size_t>(selected)].record;
  const WORD cmd = rowRecord.cmd;
  WORD key = 0;
  int modifiers = 0;
  ReadHotKey(&key, &modifiers);
  CAccelArray* target = alpha_ && IsAlphaKey(key, modifiers) ? alpha_ : main_;
  if (remove) {
    SendDlgItemMessage(window_, kKeysHotKey, HKM_SETHOTKEY, 0, 0);
    key = 0;
  }
  const ACCEL2 record{HotKeyToFVirt(modifiers), key, cmd};
  if (record == rowRecord) return;
  if (!remove && key != 0 && FindOwner(key, record.fVirt) < 0 &&
      KeyedCount(main_, cmd) + KeyedCount(alpha_, cmd) >= kMostKeysPerCommand) {
    AppMessageBox("A command can have at most 10 shortcut keys. Remove one of its keys first.",
                  nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  if (key != 0) {
    const int owner = FindOwner(key, record.fVirt);
    if (owner >= 0) target->Clear(rows_[static_cast<std::size_t>(owner)].record);
  }
  if (remove)
    target->Replace(rowRecord, record);
  else
    target->Add(record);
  target->RemoveEmptyKeys(cmd);
  FillList();
  SelectRow(selected);
  MarkModified();
}

void CPPCustomizeKeys::Reset() {
  for (CAccelArray* table : {main_, alpha_}) {
    if (!table) continue;
    AppWriteProfileInt(table->GetName().c_str(), "Count", 0);
    table->Load();
  }
  FillList();
  MarkModified();
}

bool CPPCustomizeKeys::OnApply() {
  for (CAccelArray* table : {main_, alpha_}) {
    if (!table) continue;
    table->Save();
    table->BuildTable();
  }
  if (g_MainFrame) g_MainFrame->SetAccelTable(nullptr);
  ApplyAcceleratorsToMenu(menu_, main_, alpha_);
  if (g_MainFrame && g_MainFrame->GetSafeHwnd()) DrawMenuBar(g_MainFrame->GetSafeHwnd());
  modified_ = false;
  return true;
}

void CPPCustomizeKeys::OnCommand(int id, int code) {
  switch (id) {
    case kKeysAssign:
      AssignOrRemove(false);
      return;
    case kKeysRemove:
    case kKeysRemoveOnly:
      AssignOrRemove(true);
      return;
    case kKeysReset:
      Reset();
      return;
    case kKeysList:
      if (code == LBN_SELCHANGE) SelectRow(GetSelectedRow());
      return;
    default:
      return;
  }
}
