#include "ui/options/UserDataFolders.h"

#include <filesystem>
#include <system_error>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFolders.h"
#include "services/ApplicationFolders.h"
#include "services/settings/GlobalSettings.h"

std::string MainDataFolder() { return DefaultDataSetFolder(); }

std::string DataFilesFolder() {
  return ApplicationFolders::LimitedUserMode() ? ApplicationFolders::DataFolder()
                                               : ApplicationFolders::ProgramFolder();
}

DataSeedResult CopySettingsToAppFolder(const std::string& mainFolder,
                                       const std::string& appFolder) {
  DataSeedOptions options;
  options.extensions = {".dat", ".lex", ".sup", ".clr", ".pal", ".et"};
  options.recursive = false;
  options.onFile = [](const std::string& name, bool copied) {
    TraceMsg("Copy settings to app folder: %s copied = %d", name.c_str(), copied ? 1 : 0);
  };
  return SeedDataFiles(mainFolder, appFolder, options);
}

bool SwitchToUserDataFolders() {
  const std::string appFolder = ApplicationFolders::DataFolder();
  std::error_code ec;
  if (appFolder.empty() || !std::filesystem::is_directory(appFolder, ec)) return false;
  const DataSeedResult copy = CopySettingsToAppFolder(MainDataFolder(), appFolder);
  if (!copy.failedFile.empty()) {
    Globals.LimitedUserMode = 0;
    AppMessageBox(FormatTemp511(TranslateText("The settings could not be copied to %s.\n\n%s: "
                                              "%s\n\nLimited user account mode stays off."),
                                appFolder.c_str(), copy.failedFile.c_str(), copy.reason.c_str()),
                  nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  Globals.AppDataFolder = appFolder;
  Globals.PlotsPath = JoinPath(appFolder.c_str(), "Plots");
  const std::string layouts = JoinPath(PlatformDocumentsFolder().c_str(), "Layouts");
  std::filesystem::create_directories(layouts, ec);
  Globals.LayoutsPath = layouts;
  Globals.BackupPath = JoinPath(layouts.c_str(), "Backups");
  SaveGlobals();
  return true;
}
