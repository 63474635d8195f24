#include "services/ApplicationFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files/PlatformFolders.h"
#include "platform/files/ProgramFolder.h"
#include "services/ApplicationFoldersInternals.h"

std::string application_folders_internals::g_programFolder;
bool application_folders_internals::g_limitedUserMode = true;

using application_folders_internals::g_limitedUserMode;
using application_folders_internals::g_programFolder;

std::string ApplicationFolders::ProgramFolder() {
  if (g_programFolder.empty()) g_programFolder = GetProgramFolder();
  return g_programFolder;
}

std::string ApplicationFolders::DataFolder() {
  std::filesystem::path folder;
  if (const char* data = std::getenv("LUMAFORM_DATA"); data && *data) {
    folder = data;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    folder = std::filesystem::path(xdg) / "Lumaform";
  } else {
    folder = std::filesystem::path(PlatformHomeFolder()) / ".local" / "share" / "Lumaform";
  }
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool ApplicationFolders::LimitedUserMode() { return g_limitedUserMode; }
