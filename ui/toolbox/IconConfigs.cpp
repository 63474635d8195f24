/*
 * Keeps the list of toolbox configurations read from disk beside the current one, which is a
 * separate object reached through CurrentToolboxConfig(). Selecting copies a list entry into that
 * object, so a change to one does not show in the other by itself. RenameConfiguration therefore
 * renames both, while SetSourceFile and UpdateConfiguration change the list entry, write it and
 * copy it over the current one. The list has to be loaded before a selection, which the
 * constructor sees to.
 */
#include "ui/toolbox/IconConfigs.h"

#include <algorithm>
#include <filesystem>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/SettingsStore2.h"
#include "ui/toolbox/IconGroups.h"

namespace fs = std::filesystem;

namespace {

std::string SettingsName() { return ConfigurationBaseName(StoredConfigurationName()); }

// Moves a file over another of the new name; true when there was nothing
// to move.
bool MoveFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::exists(from, ec)) return true;
  // The rename replaces a file that already has the new name; RenameConfiguration asks the user
  // before it comes to that.
  fs::rename(from, to, ec);
  if (ec) return false;
  DebugTrace(CIconConfigs::kTraceTag, "Renaming %s to %s", from.c_str(), to.c_str());
  return true;
}

}  // namespace

CIconConfigs& CIconConfigs::Get() {
  static CIconConfigs configs;
  return configs;
}

CIconConfigs::CIconConfigs() {
  folder_ = ToolboxConfig::IconsFolder();
  ToolboxConfig& current = CurrentToolboxConfig();
  const std::string name = SettingsName();
  // A current configuration that already has the stored name and some icons is kept as it is in
  // memory; otherwise a default one takes the name.
  if (current.name != name || current.icons.empty()) {
    current = ToolboxConfig{};
    current.name = name;
  }
  LoadConfigurations();
  SelectConfiguration(name, true);
}

void CIconConfigs::LoadConfigurations() {
  configs_.clear();
  files_.clear();
  std::error_code ec;
  // Errors end the loop instead of throwing, so a folder that cannot be read gives an empty list
  // and then the default configuration below.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".tbx" || !it->is_regular_file(ec)) continue;
    files_.push_back(it->path().string());
  }
  // The folder is listed in no set order; sorting makes the list the same at each load.
  std::sort(files_.begin(), files_.end());
  for (const std::string& file : files_) {
    ToolboxConfig config;
    config.LoadToolboxDefinition(file);
    configs_.push_back(std::move(config));
  }
  if (configs_.empty()) {
    // The default configuration gets no entry in files_, so the two lists differ in length here.
    configs_.emplace_back();
    configs_.back().SaveToolboxDefinition();
  }
}

// The pointer leads into configs_ and is good only until the list grows or is loaded again.
ToolboxConfig* CIconConfigs::Find(const std::string& name) {
  const std::string base = ConfigurationBaseName(name);
  for (ToolboxConfig& config : configs_)
    if (config.name == base) return &config;
  return nullptr;
}

// The order matters: the current configuration is written before it is overwritten, and the icon
// groups load after the change because their path comes from the current configuration. An unknown
// name leaves the current one in place, and its name is what gets stored.
void CIconConfigs::SelectConfiguration(const std::string& name, bool saveCurrent) {
  ToolboxConfig& current = CurrentToolboxConfig();
  if (saveCurrent) current.SaveToolboxDefinition();
  if (const ToolboxConfig* found = Find(name)) current = *found;
  TheIconGroups().Load();
  if (CurrentSettingsStore) CurrentSettingsStore->SetString("CurConfig.Name", current.name.c_str());
}

void CIconConfigs::AddConfiguration(const std::string& name) {
  ToolboxConfig copy = CurrentToolboxConfig();
  copy.name = ConfigurationBaseName(name);
  // The copy must be in the list before the selection, which looks it up by name.
  configs_.push_back(copy);
  SelectConfiguration(copy.name, true);
}

bool CIconConfigs::RenameConfiguration(const std::string& newName) {
  ToolboxConfig& current = CurrentToolboxConfig();
  const std::string oldName = current.name;
  // The old paths are taken before the name changes, as they are built from it.
  const std::string oldHci = current.GetHciPath();
  const std::string oldGrp = current.GetGrpPath();
  const std::string oldTbx = current.GetTbxPath();
  current.name = ConfigurationBaseName(newName);
  if (current.name == oldName) return true;
  for (ToolboxConfig& config : configs_)
    if (config.name == oldName) config.name = current.name;
  const std::string newHci = current.GetHciPath();
  const std::string newGrp = current.GetGrpPath();
  const std::string newTbx = current.GetTbxPath();
  std::error_code ec;
  if (fs::exists(newHci, ec) || fs::exists(newGrp, ec) || fs::exists(newTbx, ec)) {
    const int answer =
        AppMessageBox(TranslateText("Do you want to replace the existing configuration with "
                                    "this name?"),
                      nullptr, MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) return false;
  }
  bool moved = MoveFile(oldHci, newHci);
  // The move stands before "&& moved" so that it is tried even after an earlier one failed; the
  // answer still becomes false.
  moved = MoveFile(oldGrp, newGrp) && moved;
  moved = MoveFile(oldTbx, newTbx) && moved;
  // The sort files of the configuration's toolbars and fly-outs: only
  // those named "<old> - <bar>.srt", so that another configuration whose
  // name merely ends with the old one keeps its own.
  const std::string prefix = oldName + " - ";
  // The paths are collected first and renamed afterwards, since renaming while the folder is being
  // walked could skip files or list them twice.
  std::vector<fs::path> sorts;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() != ".srt") continue;
    const std::string file = path.filename().string();
    if (file.compare(0, prefix.size(), prefix) == 0) sorts.push_back(path);
  }
  for (const fs::path& path : sorts) {
    const std::string file = path.filename().string();
    // From "Main" to "Work", "Main - Draw.srt" becomes "Work - Draw.srt", while "My Main -
    // Draw.srt" does not start with the prefix and stays.
    const fs::path target = path.parent_path() / (current.name + " - " + file.substr(prefix.size()));
    moved = MoveFile(path.string(), target.string()) && moved;
  }
  return moved;
}

void CIconConfigs::SetSourceFile(const std::string& name, const std::string& sourceFile) {
  ToolboxConfig* config = Find(name);
  if (!config) return;
  config->sourceFile = sourceFile;
  config->SaveToolboxDefinition();
  CurrentToolboxConfig() = *config;
}

bool CIconConfigs::UpdateConfiguration(const std::string& name, const std::string& sourceFile,
                                       const std::string& commands, int iconSize, float margin,
                                       int grayscale, const std::string& defaultToolbars) {
  ToolboxConfig& current = CurrentToolboxConfig();
  const std::string wanted = name.empty() ? current.name : ConfigurationBaseName(name);
  ToolboxConfig* config = Find(wanted);
  const bool made = config == nullptr;
  if (made) {
    // A new configuration starts as a copy of the current one, so that the
    // toolbox keeps its icons.
    configs_.push_back(current);
    // The pointer is taken after the append, which may move the whole list in memory.
    config = &configs_.back();
    config->name = wanted;
  }
  config->sourceFile = sourceFile;
  config->commands = commands;
  config->iconSize = iconSize;
  config->margin = margin;
  config->grayscale = grayscale;
  config->defaultToolbars = defaultToolbars;
  config->SaveToolboxDefinition();
  current = *config;
  return made;
}

std::string CIconConfigs::GetSourcePath() const {
  // The folder is joined without a separator, so folder_ has to end in one. A source "Plan.lyt"
  // gives "Plan.lyt" in that folder, as the ending is cut and added again.
  return folder_ + ConfigurationBaseName(CurrentToolboxConfig().sourceFile) + ".lyt";
}
