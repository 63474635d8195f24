// ToolboxConfig: one toolbox configuration: the icon size and margin, the
// grey look, its name, the icon source layout, the default toolbars and
// its icons in toolbox order. It is kept as the text file
// "<data folder>/Icons/<name>.tbx" (version 3):
//
//   V 3
//    Size 30  Margin 0.300000  Grayscale 0
//    SourceFile HCIcons.lyt
//    DefaultToolbars
//   Icon ID 117  Flags 1  Group {Select}  Shift 0
//
// Versions 1 to 3 are read (version 1 lists its commands as "|"-separated
// ids on a " Commands " line). A group text is read back to at most 20
// characters. The file is replaced whole through a temporary file beside
// it, so an interrupted save leaves the old one.
//
// The in-memory edits are those the toolbox and its editing use; Make-like
// numbering (Index, VIndex) is the toolbox's. The current configuration is
// one per process (CurrentToolboxConfig), named by "CurConfig.Name".
#pragma once

#include <string>
#include <vector>

#include "ui/toolbox/ToolboxIcon.h"

class ToolboxConfig {
 public:
  int iconSize = 30;
  float margin = 0.3f;
  int grayscale = 0;
  std::string name = "Complete";
  std::string sourceFile = "HCIcons.lyt";
  std::string commands;
  std::string defaultToolbars;
  std::vector<ToolboxIcon> icons;

  bool operator==(const ToolboxConfig& other) const { return name == other.name; }

  // "<data folder>/Icons/" and this configuration's file.
  static std::string IconsFolder();
  std::string GetTbxPath() const;
  // Its high-colour icon file, "Icons/<name>.hci".
  std::string GetHciPath() const;
  // Its icon-group file, "Icons/<name>.grp".
  std::string GetGrpPath() const;
  // The sort file of a toolbar or fly-out group of this configuration.
  std::string GetSortPath(const std::string& bar) const;

  // Reads Icons/<base name of file>.tbx; false when it cannot be opened or
  // is no configuration (the icons are then left empty).
  bool LoadToolboxDefinition(const std::string& file);
  // Writes the file (with a file given, the name becomes its base name);
  // a configuration without icons writes nothing and answers true; false
  // when the file cannot be written. *outPath receives the path.
  bool SaveToolboxDefinition(const std::string& file = {}, std::string* outPath = nullptr);
  // The text of the file, and the reader of such a text.
  std::string FormatDefinition() const;
  bool ParseDefinition(const std::string& text);

  // ---- The icon list.
  int GetCount() const { return static_cast<int>(icons.size()); }
  // Removes every icon of the command; the last removed record goes to
  // *removed; the position of the last one removed, or -1.
  int RemoveCommand(int id, ToolboxIcon* removed = nullptr);
  // False when the command is present; else a new icon (flags 1) before
  // index (appended past the end or for -1).
  bool InsertCommand(int index, int id, const std::string& groupText);
  void AppendIcon(const ToolboxIcon& icon) { icons.push_back(icon); }
  void InsertIconAt(int index, const ToolboxIcon& icon);
  bool HasCommand(int id) const { return FindIcon(id) != nullptr; }
  const ToolboxIcon* FindIcon(int id) const;
  bool IsShown(int id) const;
  bool IsCollapsed(int id) const;
  std::string GetGroupText(int id) const;
  std::string GetFirstGroup(int id) const;
  // Positions of the icons whose first group is the name (exact).
  std::vector<int> FindGroupMembers(const std::string& group) const;
  void CollapseGroup(int id);
  void ExpandGroup(int id);
  void ExpandAll();
  void CollapseAll();
  // Of the icons naming the group, only the command's is shown.
  void SetGroupRepresentative(int id, const std::string& group);
  // Takes the group's icons out in order and puts them back together
  // before the position (appended past the end).
  void MoveGroupTo(const std::string& group, int index);
  void RemoveDuplicates();
  // Brings every group's icons together at its first member.
  void GatherGroups();
  // Index and VIndex: the button number counts shown icons.
  void Number();
  // The position of button vindex, or the icon count when there is none.
  int PositionOfButton(int vindex) const;
};

// A file or configuration name without its folder, its last dot and what
// follows, trimmed: the name a configuration file gives.
std::string ConfigurationBaseName(const std::string& file);

// The process's current configuration.
ToolboxConfig& CurrentToolboxConfig();
// The configuration a fresh install starts with: "French Lumaform" when
// the user-interface language is French and that set is installed, else
// "Lumaform" (a missing French set is traced once).
std::string DefaultConfigurationName();
// "CurConfig.Name", trimmed; DefaultConfigurationName when never stored.
std::string StoredConfigurationName();
// Reads the current configuration named by "CurConfig.Name" (default
// DefaultConfigurationName). A file that is missing or unreadable gives the built-in set
// (one icon per tool of the default toolbox families); an unreadable one
// is reported once. Answers whether the file was read.
bool LoadCurrentToolboxConfig();
// Each icon's group text from the icon groups (the ".grp" file) where they
// know the command (a group text the ".tbx" cut to 20 characters comes
// back whole); the configuration is written when that changed it.
void ApplyIconGroups(ToolboxConfig& config);
// Writes the current configuration; false (and one message) on failure.
bool SaveCurrentToolboxConfig();
// The built-in set: one icon per tool of the default families, a family
// of several tools a group named after its first tool.
void FillBuiltInToolboxSet(ToolboxConfig& config);
// The group text a command has in the built-in set, "" for none (the
// icon groups of a command that is not in a configuration).
std::string BuiltInGroupText(int id);
