/*
 * Carries out the user's changes to the toolbox: adding, dropping, moving and deleting icons,
 * folding groups, and the group menu. SetContext notes the command that was pointed at, and the
 * menu, delete and detach methods then act on it, so it has to run before them. Each change is
 * made in the ToolboxConfig first; Save then writes the file and calls the rebuild callback, so
 * the toolbox is redrawn from the changed list. AddCommandToToolbox stands apart: it works on the
 * current configuration and rebuilds the main frame's toolbox itself.
 */
#include "ui/toolbox/ToolboxEditing.h"

#include <algorithm>
#include <cstdio>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Menus.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/HCToolbarSet.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/IconGroups.h"
#include "ui/toolbox/MenuCommand.h"
#include "ui/toolbox/MainToolboxWndBase.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxFamilies.h"

std::string GetCommandMenuText(unsigned id, bool cutAccelerator) {
  HMENU menu = g_MainFrame ? g_MainFrame->GetMainMenu() : nullptr;
  if (!menu) return {};
  std::string text = GetMenuText(menu, id, MF_BYCOMMAND);
  // Without a tab, find gives npos and substr keeps the whole text. "&Open...\tCtrl+O" comes out
  // as "Open", or as "Open\tCtrl+O" when the accelerator is kept.
  if (cutAccelerator) text = text.substr(0, text.find('\t'));
  text = ReplaceAll(text, "&", "");
  text = ReplaceAll(text, "...", "");
  return text;
}

std::string CommandGroupText(const ToolboxConfig& config, int id) {
  // The configuration's icon groups first: its ".tbx" keeps only 20
  // characters of a group text.
  std::string known = TheIconGroups().GetGroupText(static_cast<unsigned>(id));
  if (!known.empty()) return known;
  // The text may name several groups separated by ";". Callers that need a single group pass it
  // through FirstName.
  const ToolboxIcon* icon = config.FindIcon(id);
  if (icon && !icon->group.empty()) return icon->group;
  return BuiltInGroupText(id);
}

void AddCommandToToolbox(unsigned id) {
  // Id 0 is refused; in a ".tbx" file a line with that id ends the icon list.
  if (id == 0) return;
  CToolboxFamilies& families = TheToolboxFamilies();
  bool known = false;
  for (const CToolFamily& family : families.GetFamilies())
    known = known || std::find(family.begin(), family.end(), id) != family.end();
  // A command found in no family gets one of its own, saved at once, whether or not the
  // configuration already has its icon.
  if (!known) {
    families.AddSingle(id);
    families.Save();
  }
  ToolboxConfig& config = CurrentToolboxConfig();
  // Position -1 appends. A command already present makes InsertCommand answer false, and nothing
  // is written.
  if (config.InsertCommand(-1, static_cast<int>(id), CommandGroupText(config, static_cast<int>(id))))
    SaveCurrentToolboxConfig();
  if (g_MainFrame)
    if (CMainToolboxWndBase* toolbox = g_MainFrame->GetToolbox()) toolbox->Rebuild();
}

namespace {

// "Select;Draw" gives "Select"; a text without ";" comes back whole.
std::string FirstName(const std::string& group) { return group.substr(0, group.find(';')); }

// The name a question shows for a command: its menu text, else its tool
// tip name.
std::string ShownName(unsigned id) {
  std::string text = GetCommandMenuText(id, true);
  if (text.empty()) text = GetResStringAfterNewline(id);
  return text;
}

}  // namespace

void CToolboxEditing::Save() {
  if (!config_.SaveToolboxDefinition()) {
    char text[800];
    std::snprintf(text, sizeof text,
                  TranslateText("The toolbox configuration %s could not be saved."),
                  config_.GetTbxPath().c_str());
    AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
  }
  // Runs after a failed write too, so the toolbox shows the list in memory even when the file is
  // behind it. The callback may be unset.
  if (rebuild_) rebuild_();
}

void CToolboxEditing::SetContext(int command, int button) {
  contextCommand_ = command;
  contextButton_ = button;
  // Taken once, here. Since CommandGroupText also asks the icon groups and the built-in set, the
  // group can be known for a command the configuration does not hold.
  contextGroup_ = FirstName(CommandGroupText(config_, command));
}

void CToolboxEditing::ExpandGroup() {
  config_.ExpandGroup(contextCommand_);
  Save();
}

void CToolboxEditing::CollapseGroup() {
  config_.CollapseGroup(contextCommand_);
  Save();
}

void CToolboxEditing::ExpandAllGroups() {
  config_.ExpandAll();
  Save();
}

void CToolboxEditing::CollapseAllGroups() {
  config_.CollapseAll();
  Save();
}

void CToolboxEditing::ToggleGroup(int command) {
  // Takes its command as an argument and leaves the context alone. An icon without a group has
  // nothing to fold, so neither the file nor the toolbox is touched.
  if (config_.GetFirstGroup(command).empty()) return;
  if (config_.IsCollapsed(command))
    config_.ExpandGroup(command);
  else
    config_.CollapseGroup(command);
  Save();
}

bool CToolboxEditing::DeleteIconOrGroup() {
  const int command = contextCommand_;
  if (!config_.HasCommand(command)) return false;
  // A collapsed icon stands for its whole group, so deleting it takes the hidden members along; an
  // expanded one goes alone.
  const bool wholeGroup = config_.IsCollapsed(command);
  const std::string group = config_.GetFirstGroup(command);
  char question[600];
  if (wholeGroup)
    std::snprintf(question, sizeof question, TranslateText("Delete the '%s' group?"),
                  group.c_str());
  else
    std::snprintf(question, sizeof question, TranslateText("Delete the icon for '%s'?"),
                  ShownName(static_cast<unsigned>(command)).c_str());
  if (AppMessageBox(question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  if (wholeGroup) {
    // Compares with the copy of the name made above, which stays valid while icons are being
    // erased.
    std::erase_if(config_.icons,
                  [&](const ToolboxIcon& icon) { return icon.FirstGroup() == group; });
  } else {
    config_.RemoveCommand(command);
  }
  Save();
  return true;
}

CHCToolbar* CToolboxEditing::DetachGroup() {
  if (contextGroup_.empty()) return nullptr;
  return MakeGroupToolbar(contextGroup_, false, 0);
}

int CToolboxEditing::AddEntireGroup(const std::string& group, int* count, int index) {
  int tried = 0;
  int added = 0;
  int at = index;
  int first = 0;
  CHCIcons& table = TheHCIcons();
  for (int i = 0; i < table.GetCount(); ++i) {
    const int id = static_cast<int>(table[i].id);
    if (id <= 2 || FirstName(CommandGroupText(config_, id)) != group) continue;
    // Counts each matching command of the icon table, present or not, while added counts the new
    // ones. For a group of five with two already there, tried is 5 and added is 3.
    ++tried;
    if (first == 0) first = id;
    if (config_.HasCommand(id)) continue;
    ToolboxIcon icon(id, group);
    icon.name = GetCommandMenuText(static_cast<unsigned>(id), true);
    config_.InsertIconAt(at, icon);
    // Moves on so that the group keeps its table order. For index -1 it stays put and each icon is
    // appended.
    if (at >= 0 && at < config_.GetCount()) ++at;
    ++added;
  }
  if (count) *count = tried;
  // first is in the configuration by now, either from before or just inserted, so it can become
  // the visible icon of the collapsed group.
  if (first != 0) config_.CollapseGroup(first);
  return added;
}

bool CToolboxEditing::DropCommand(int command, int button, bool alt) {
  // PositionOfButton reads VIndex, which is out of date after any earlier edit, so the icons are
  // numbered first. A button that does not exist gives the icon count, meaning append.
  config_.Number();
  const int position = config_.PositionOfButton(button);
  bool changed = false;
  const std::string group = FirstName(CommandGroupText(config_, command));
  // Alt on a command without a group falls through to the handling of a single icon.
  if (alt && !group.empty()) {
    int tried = 0;
    const int added = AddEntireGroup(group, &tried, position);
    changed = added > 0;
    if (added < tried) {
      char text[300];
      std::snprintf(text, sizeof text,
                    TranslateText("%d icons were added.\n%d icons were not added because they "
                                  "were already in the toolbox."),
                    added, tried - added);
      AppMessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
    }
  } else if (config_.HasCommand(command)) {
    // The warning box sounds the alert with it.
    AppMessageBox(TranslateText(GetResString(kStrCommandInToolbox)), nullptr,
                  MB_OK | MB_ICONWARNING);
  } else {
    config_.InsertCommand(position < config_.GetCount() ? position : -1, command, "");
    if (!group.empty()) {
      config_.RemoveDuplicates();
      // The group texts refreshed from the known groups.
      for (ToolboxIcon& icon : config_.icons)
        if (icon.group.empty()) icon.group = BuiltInGroupText(icon.id);
      // Has to follow the loop: ExpandGroup reads the group from the icon, which was inserted with
      // an empty one. It makes the members visible, the new icon among them.
      config_.ExpandGroup(command);
    }
    changed = true;
  }
  // Also needed when nothing was added, because AddEntireGroup may have collapsed the group.
  Save();
  return changed;
}

void CToolboxEditing::MoveButton(int source, int target) {
  config_.Number();
  int buttons = 0;
  for (const ToolboxIcon& icon : config_.icons)
    if (icon.VIndex >= 0) ++buttons;
  if (source < 0 || source >= buttons) return;
  // Placing an icon before its right neighbour would leave it where it is, so the target goes one
  // further. With A, B, C, source 0 and target 1 become target 2, giving B, A, C.
  if (target >= 0 && target == source + 1) ++target;
  const int sourcePosition = config_.PositionOfButton(source);
  const int end = config_.GetCount();
  const int targetPosition =
      target < 0 || target >= buttons ? end : config_.PositionOfButton(target);
  // A copy, because the list is changed below while the record is still in use.
  const ToolboxIcon moved = config_.icons[static_cast<std::size_t>(sourcePosition)];
  if (moved.IsCollapsed()) {
    // MoveGroupTo lowers the target itself for members taken from before it, so it gets the
    // uncorrected position.
    config_.MoveGroupTo(moved.FirstGroup(), targetPosition);
  } else {
    ToolboxIcon record;
    const int removedAt = config_.RemoveCommand(moved.id, &record);
    if (targetPosition >= end) {
      config_.AppendIcon(record);
    } else {
      // Taking the icon out moves everything behind it down by one, so a target beyond the old
      // place is lowered by one.
      config_.InsertIconAt(
          removedAt >= 0 && removedAt < targetPosition ? targetPosition - 1 : targetPosition,
          record);
    }
  }
  Save();
}

HMENU CToolboxEditing::BuildGroupMenu(std::vector<unsigned>* members) const {
  // The caller owns the menu and must destroy it, as RunGroupMenu does.
  HMENU menu = CreatePopupMenu();
  if (members) members->clear();
  const std::vector<int> positions = config_.FindGroupMembers(contextGroup_);
  // An empty group name would match the icons without a group, so it is ruled out here. Hidden
  // members are listed too, which keeps their tools within reach while the group is collapsed.
  if (!contextGroup_.empty() && !positions.empty()) {
    for (int at : positions) {
      const unsigned id = static_cast<unsigned>(config_.icons[static_cast<std::size_t>(at)].id);
      AppendMenu(menu, MF_STRING, id, ShownName(id).c_str());
      if (members) members->push_back(id);
    }
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  }
  if (config_.IsCollapsed(contextCommand_))
    AppendMenu(menu, MF_STRING, kCmdExpandGroup, TranslateText("Expand"));
  else
    AppendMenu(menu, MF_STRING, kCmdCollapseGroup, TranslateText("Collapse"));
  AppendMenu(menu, MF_STRING, kCmdDetachGroup, TranslateText("Detach"));
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kCmdExpandAllGroups, TranslateText("Expand All"));
  AppendMenu(menu, MF_STRING, kCmdCollapseAllGroups, TranslateText("Collapse All"));
  return menu;
}

void CToolboxEditing::RunGroupMenu(HWND window, POINT p, HWND owner, HWND commandTarget,
                                   std::vector<unsigned>* members) {
  std::vector<unsigned> shown;
  HMENU menu = BuildGroupMenu(&shown);
  if (members) *members = shown;
  // p is in client coordinates of the window, while TrackPopupMenu wants screen ones. A click at
  // 50, 40 opens the menu at client point 40, 30.
  POINT at{p.x - 10, p.y - 10};
  ClientToScreen(window, &at);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr));
  // With TPM_RETURNCMD the choice comes back as a number, 0 for none, so the menu can go before
  // the choice is acted on.
  DestroyMenu(menu);
  switch (chosen) {
    case 0:
      return;
    case kCmdExpandGroup:
      ExpandGroup();
      return;
    case kCmdCollapseGroup:
      CollapseGroup();
      return;
    case kCmdExpandAllGroups:
      ExpandAllGroups();
      return;
    case kCmdCollapseAllGroups:
      CollapseAllGroups();
      return;
    case kCmdDetachGroup:
      DetachGroup();
      return;
    default:
      // A member: its tool, as a menu command would.
      if (std::find(shown.begin(), shown.end(), chosen) != shown.end() && commandTarget)
        ::SendMessage(commandTarget, WM_COMMAND, chosen, 0);
      return;
  }
}
