#include "services/ApplicationFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files/PlatformFolders.h"
#include "platform/files/ProgramFolder.h"

namespace {

std::string g_programFolder;
bool g_limitedUserMode = true;

}  // namespace

std::string ApplicationFolders::ProgramFolder() {
  if (g_programFolder.empty()) g_programFolder = GetProgramFolder();
  return g_programFolder;
}

void ApplicationFolders::SetProgramFolderFromPath(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos)
    g_programFolder.clear();
  else
    g_programFolder = path.substr(0, slash == 0 ? 1 : slash);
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

void ApplicationFolders::SetLimitedUserMode(bool on) { g_limitedUserMode = on; }

