// CToolboxEditing: the edits the user makes to the toolbox on the bar:
// commands dropped from the customisation list (one command, or with Alt
// its whole group), buttons moved with Alt-drag (a collapsed group's
// shown member moves its whole group), icons and groups deleted after a
// question, groups collapsed, expanded and detached into a high-colour
// toolbar of their own. Each edit changes the configuration, saves it at
// once and rebuilds the toolbox (the rebuild callback); an Alt-drag never
// removes an icon. Buttons are numbered as the configuration numbers its
// shown icons (ToolboxConfig::Number). Also the command-text and
// group-text helpers the customisation pages share. User-interface
// thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

class ToolboxConfig;
class CHCToolbar;
struct MenuCommand;

// The toolbox's editing commands and their member-command range.
constexpr unsigned kCmdDeleteIconOrGroup = 17451;
constexpr unsigned kCmdExpandGroup = 17452;
constexpr unsigned kCmdCollapseGroup = 17453;
constexpr unsigned kCmdExpandAllGroups = 17454;
constexpr unsigned kCmdCollapseAllGroups = 17455;
constexpr unsigned kCmdDetachGroup = 17456;
constexpr unsigned kStrCommandInToolbox = 16018;

class CToolboxEditing {
 public:
  explicit CToolboxEditing(ToolboxConfig& config, std::function<void()> rebuild = {})
      : config_(config), rebuild_(std::move(rebuild)) {}

  // The command of the last right click on a button, and its first group.
  void SetContext(int command, int button);
  int GetContextCommand() const { return contextCommand_; }
  const std::string& GetContextGroup() const { return contextGroup_; }

  void ExpandGroup();
  void CollapseGroup();
  void ExpandAllGroups();
  void CollapseAllGroups();
  // Asks first; true when something was removed.
  bool DeleteIconOrGroup();
  // The context group's high-colour toolbar, made and shown.
  CHCToolbar* DetachGroup();
  // Shift + right click: the command's group folds or unfolds.
  void ToggleGroup(int command);

  // A command dropped on button (-1: no button): with alt its whole group.
  // False when nothing was added.
  bool DropCommand(int command, int button, bool alt);
  // Every command of the group that is not yet in the configuration,
  // inserted from position index on; the group folded behind its first
  // command. *count receives the number tried; answers the number added.
  int AddEntireGroup(const std::string& group, int* count, int index);
  // Alt-drag of button source onto button target (-1: none).
  void MoveButton(int source, int target);

  // The group menu of a right click: one item per member of the context
  // group (its menu text, its command), then Expand or Collapse, Detach,
  // Expand All and Collapse All. The member commands go to *members.
  HMENU BuildGroupMenu(std::vector<unsigned>* members) const;
  // Shows the group menu 10 pixels up and left of the client point p of
  // the window, owned by owner, and carries out the chosen item: a member
  // goes to commandTarget as its command. The members shown go to *members.
  void RunGroupMenu(HWND window, POINT p, HWND owner, HWND commandTarget,
                    std::vector<unsigned>* members);

 private:
  void Save();

  ToolboxConfig& config_;
  std::function<void()> rebuild_;
  int contextCommand_ = 0;
  int contextButton_ = -1;
  std::string contextGroup_;
};

// The command's text in the main window's menu without "&" and "...",
// cut before a tab when asked; "" without a menu.
std::string GetCommandMenuText(unsigned id, bool cutAccelerator);
// Adds the command to the toolbox: a family of its own after the tool
// families (kept as "sToolboxDef60") and an icon at the end of the current
// configuration (saved), each unless it holds the command already; then
// the toolbox is built again.
void AddCommandToToolbox(unsigned id);
// The command's group text: the icon groups' (the ".grp" file), else its
// configuration icon's, else the built-in group's.
std::string CommandGroupText(const ToolboxConfig& config, int id);
