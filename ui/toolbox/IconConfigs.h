// CIconConfigs: the toolbox configurations found in the data folder's
// "Icons" folder (one "<name>.tbx" each, with its "<name>.hci" icons and
// "<name>.grp" icon groups) and the current one, which is the program's
// CurrentToolboxConfig and is named by "CurConfig.Name". Made on first use
// (Get): the folder is created when missing, every "*.tbx" is read (one
// default configuration when there is none) and the named one selected.
//
// Selecting copies a configuration of the list into the current one and
// reloads the icon groups; adding copies the current one under a new name;
// renaming moves the current one's files (asking first when files of the
// new name exist) and every sort file "<old> - <bar>.srt" of it. Names are
// compared case-sensitively; a name is looked up without its last dot and
// what follows. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "ui/toolbox/ToolboxConfig.h"

class CIconConfigs {
 public:
  // The trace tag "HCIcon".
  static constexpr int kTraceTag = 30;

  // The instance, made (and loaded) on first use.
  static CIconConfigs& Get();

  // Every "*.tbx" of the Icons folder, in name order, into the list; one
  // default configuration when there is none.
  void LoadConfigurations();
  // Writes the current configuration first when asked; then the one whose
  // name is the base name of the given name becomes current (nothing when
  // there is none), the icon groups are reloaded and "CurConfig.Name" is
  // set to the current name.
  void SelectConfiguration(const std::string& name, bool saveCurrent);
  // A copy of the current configuration under the name, appended and
  // selected.
  void AddConfiguration(const std::string& name);
  // Renames the current configuration and moves its files; false when the
  // user kept the files of that name (the new name stays in memory) or a
  // file could not be moved.
  bool RenameConfiguration(const std::string& newName);
  // The configuration of the name gets the source layout, is written and
  // becomes the current one's copy; nothing when there is none.
  void SetSourceFile(const std::string& name, const std::string& sourceFile);
  // The configuration of the name (the current one's for "") takes all the
  // values, is written and made current; a name not in the list is
  // appended as a new one. Answers whether a new one was made.
  bool UpdateConfiguration(const std::string& name, const std::string& sourceFile,
                           const std::string& commands, int iconSize, float margin, int grayscale,
                           const std::string& defaultToolbars);

  // "Icons/" + the base name of the current source layout + ".lyt".
  std::string GetSourcePath() const;
  const std::vector<ToolboxConfig>& GetConfigurations() const { return configs_; }
  const std::vector<std::string>& GetFiles() const { return files_; }
  ToolboxConfig& GetCurrent() const { return CurrentToolboxConfig(); }
  ToolboxConfig* Find(const std::string& name);
  const std::string& GetFolder() const { return folder_; }

 private:
  CIconConfigs();

  std::vector<ToolboxConfig> configs_;
  std::vector<std::string> files_;
  std::string folder_;
};
