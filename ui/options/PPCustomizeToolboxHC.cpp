#include "ui/options/PPCustomizeToolboxHC.h"

#include <algorithm>
#include <cctype>

#include "core/WindowHelpers.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Timers.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/IconGroups.h"
#include "ui/toolbox/MainToolboxWndBase.h"
#include "ui/toolbox/MenuCommands.h"
#include "ui/toolbox/ToolBarButtonListBox.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxFamilies.h"

namespace {

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string ItemText(HWND page, int id) {
  char text[400] = {};
  GetDlgItemText(page, id, text, sizeof text);
  return text;
}


}  // namespace

CMenuCommands& CPPCustomizeToolboxHC::Commands() {
  static CMenuCommands commands;
  return commands;
}

CPPCustomizeToolboxHC::CPPCustomizeToolboxHC()
    : COptionsPage("OPTIONS_HCTOOLBOX", "High Color Toolbox", "OptionsHighColorToolbox"),
      delayMode_(Globals.TBDelayMode),
      delayTime_(Globals.TBDelayTime),
      verticalFlyouts_(Globals.VerticalFlyouts) {}

CPPCustomizeToolboxHC::~CPPCustomizeToolboxHC() {
  if (HWND page = GetSafeHwnd()) KillTimer(page, kSearchTimer);
}

bool CPPCustomizeToolboxHC::OnInitDialog() {
  HWND page = GetSafeHwnd();
  FillIconSets();
  // The command icon list takes the template's place of its list.
  if (RECT place{}; TakeControlPlace(kHCToolboxCommands, place)) {
    list_ = std::make_unique<CToolBarButtonListBox>();
    if (list_->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, place, page,
                      kHCToolboxCommands)) {
      list_->SetMenuCommandItems(true);
      list_->SetIconSetMode(Globals.HCIconMode != 0);
      // Rows as tall as the current icon set's icons.
      const int iconHeight = Globals.HCIconMode ? TheHCIcons().GetIconHeight() : 0;
      list_->SetItemHeight(iconHeight > 0 ? iconHeight + 2 : CToolBarButtonListBox::kRowHeight);
    } else {
      list_.reset();
    }
  }
  KeepToolboxState();
  FillList("");
  return COptionsPage::OnInitDialog();
}

void CPPCustomizeToolboxHC::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kHCToolboxDelayMode, delayMode_);
  DDX_Text(dx, kHCToolboxDelayTime, delayTime_);
  DDX_Check(dx, kHCToolboxVertical, verticalFlyouts_);
}

void CPPCustomizeToolboxHC::FillIconSets() {
  HWND page = GetSafeHwnd();
  SendDlgItemMessage(page, kHCToolboxIconSet, CB_RESETCONTENT, 0, 0);
  if (!g_MainFrame) return;
  const std::vector<std::string>& sets = g_MainFrame->GetIconSets();
  const std::string& current = CurrentToolboxConfig().name;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    SendDlgItemMessage(page, kHCToolboxIconSet, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(sets[i].c_str()));
    if (sets[i] == current)
      SendDlgItemMessage(page, kHCToolboxIconSet, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
}

void CPPCustomizeToolboxHC::FillList(const std::string& search) {
  // The rows point into the command list: they go before it is made anew.
  if (list_) list_->ResetContent();
  waiting_ = -1;
  CMenuCommands& commands = Commands();
  commands.Clear();
  if (g_MainFrame) CollectMenuCommands(g_MainFrame->GetMainMenu(), commands, "", false);
  const std::string wanted = Upper(search);
  std::vector<const MenuCommand*> shown;
  for (const MenuCommand& record : commands.GetRecords())
    if (Upper(record.name).find(wanted) != std::string::npos) shown.push_back(&record);
  if (list_) list_->SetMenuCommands(shown);
}

void CPPCustomizeToolboxHC::OnSearchTimer() {
  KillTimer(GetSafeHwnd(), kSearchTimer);
  searchPending_ = false;
  // A group name typed for the chosen row is not lost with the rows.
  ReadFields();
  GiveGroup(waiting_);
  FillList(search_);
}

bool CPPCustomizeToolboxHC::OnCommand(int id, int code, HWND control) {
  HWND page = GetSafeHwnd();
  if (id == kHCToolboxSearch && code == EN_CHANGE) {
    search_ = ItemText(page, kHCToolboxSearch);
    SetTimer(page, kSearchTimer, kSearchDelay, nullptr);
    searchPending_ = true;
    return true;
  }
  if (id == kHCToolboxGroup && code == EN_CHANGE) {
    if (showing_ > 0) return true;
    ReadFields();
    if (list_) waiting_ = list_->GetCurSel();
    return true;
  }
  if (id == kHCToolboxIconSet && code == CBN_SELCHANGE) {
    OnIconSetChosen();
    return true;
  }
  if (id == kHCToolboxCommands && code == LBN_SELCHANGE) {
    OnRowChosen();
    return true;
  }
  if (id == kHCToolboxRename && code == BN_CLICKED) {
    OnRename();
    return true;
  }
  return COptionsPage::OnCommand(id, code, control);
}

bool CPPCustomizeToolboxHC::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  (void)lParam;
  if (msg != WM_TIMER || wParam != kSearchTimer) return false;
  OnSearchTimer();
  *result = 0;
  return true;
}

void CPPCustomizeToolboxHC::OnIconSetChosen() {
  const auto index = SendDlgItemMessage(GetSafeHwnd(), kHCToolboxIconSet, CB_GETCURSEL, 0, 0);
  if (index < 0) return;
  // The layout editor's icon-set command loads the set and builds the
  // toolbox again.
  if (g_LayoutEditor)
    ::SendMessage(g_LayoutEditor->GetWorkWindow(), WM_COMMAND,
                  static_cast<WPARAM>(kFirstIconSetCommand + static_cast<UINT>(index)), 0);
  // The new set's toolbox is the one Cancel goes back to.
  KeepToolboxState();
  FillList("");
}

void CPPCustomizeToolboxHC::OnRowChosen() {
  if (!list_) return;
  GiveGroup(waiting_);
  const int row = list_->GetCurSel();
  if (IsAltKeyDown()) {
    // The row joins the shown group and stays chosen.
    GiveGroup(row);
  } else {
    const unsigned command = list_->GetRowCommand(row);
    groupText_ = command ? TheIconGroups().GetGroupText(command) : std::string();
  }
  waiting_ = row;
  ShowFields();
}

void CPPCustomizeToolboxHC::OnRename() {
  ReadFields();
  if (newGroup_.empty()) return;
  CIconGroups& groups = TheIconGroups();
  groups.RenameGroup(groupText_, newGroup_);
  groupText_ = newGroup_;
  groups.Save();
  ApplyIconGroupsToIconSet(CurrentToolboxConfig());
  FillList("");
  ShowFields();
  SetModified(true);
}

void CPPCustomizeToolboxHC::ReadFields() {
  HWND page = GetSafeHwnd();
  if (!page) return;
  groupText_ = ItemText(page, kHCToolboxGroup);
  newGroup_ = ItemText(page, kHCToolboxNewGroup);
}

void CPPCustomizeToolboxHC::ShowFields() {
  HWND page = GetSafeHwnd();
  if (!page) return;
  ++showing_;
  SetDlgItemText(page, kHCToolboxGroup, groupText_.c_str());
  --showing_;
}

void CPPCustomizeToolboxHC::GiveGroup(int row) {
  if (!list_ || row < 0 || row >= list_->GetCount()) return;
  const unsigned command = list_->GetRowCommand(row);
  if (!command) return;
  ReadFields();
  CIconGroups& groups = TheIconGroups();
  groups.Update(command, groupText_);
  groups.Save();
  ApplyIconGroupsToIconSet(CurrentToolboxConfig());
}

bool CPPCustomizeToolboxHC::OnApply() {
  HWND page = GetSafeHwnd();
  ReadFields();
  GiveGroup(waiting_);
  OnOK();
  if (page && GetFocus() == GetDlgItem(page, kHCToolboxGroup)) {
    // Enter in the group edit stores the name; the sheet stays open.
    FillList("");
    return false;
  }
  if (!UpdateData(true)) return false;
  Globals.TBDelayMode = delayMode_;
  Globals.TBDelayTime = delayTime_;
  Globals.VerticalFlyouts = verticalFlyouts_;
  RebuildToolbox();
  FillList("");
  SaveGlobals();
  KeepToolboxState();
  return CPropertyPage::OnApply();
}

void CPPCustomizeToolboxHC::OnOK() {
  // The high-colour toolbars' arrangement.
  if (g_MainFrame) g_MainFrame->SaveBarState(false);
}

void CPPCustomizeToolboxHC::OnCancel() {
  if (HWND page = GetSafeHwnd()) KillTimer(page, kSearchTimer);
  searchPending_ = false;
  // Commands dropped onto the toolbox during the visit are taken out
  // again: the drops were saved at once.
  bool changed = false;
  ToolboxConfig& config = CurrentToolboxConfig();
  const std::size_t before = config.icons.size();
  config.icons.erase(std::remove_if(config.icons.begin(), config.icons.end(),
                                    [&](const ToolboxIcon& icon) {
                                      return std::find(keptCommands_.begin(), keptCommands_.end(),
                                                       icon.id) == keptCommands_.end();
                                    }),
                     config.icons.end());
  if (config.icons.size() != before) {
    SaveCurrentToolboxConfig();
    changed = true;
  }
  if (CurrentSettingsStore && !keptFamilies_.empty() &&
      TheToolboxFamilies().MakeDefinition() != keptFamilies_) {
    CurrentSettingsStore->SetString("sToolboxDef60", keptFamilies_.c_str());
    changed = true;
  }
  LoadToolboxSettings();
  if (changed) RebuildToolbox();
}

void CPPCustomizeToolboxHC::KeepToolboxState() {
  keptCommands_.clear();
  for (const ToolboxIcon& icon : CurrentToolboxConfig().icons) keptCommands_.push_back(icon.id);
  keptFamilies_ = TheToolboxFamilies().MakeDefinition();
}

void CPPCustomizeToolboxHC::RebuildToolbox() const {
  if (!g_MainFrame) return;
  if (CMainToolboxWndBase* toolbox = g_MainFrame->GetToolbox()) toolbox->Rebuild();
  g_MainFrame->RecalcLayout();
}
