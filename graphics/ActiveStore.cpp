/*
 * Composes store paths and file names, and keeps the current folder in one static string shared by
 * setter, getter and in-use test.
 */
#include "graphics/ActiveStore.h"

#include <cstdio>

#include "app/ApplicationFolders.h"
#include "app/GlobalSettings.h"

namespace {

std::string& CurrentStore() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string CActiveStore::RootFolder() { return ApplicationFolders::DataFolder() + "/ActiveStore"; }

std::string CActiveStore::EditorFolder(long windowHandle) {
  return RootFolder() + "/" + std::to_string(windowHandle) + ".layout";
}

// A reference kept by a caller changes with the next SetCurrentFolder.
const std::string& CActiveStore::CurrentFolder() { return CurrentStore(); }

void CActiveStore::SetCurrentFolder(const std::string& folder) { CurrentStore() = folder; }

bool CActiveStore::IsInUse() { return Globals.UseRobustAS != 0 && !CurrentStore().empty(); }

std::string CActiveStore::GraphicFileName(const LINKID& id, const char* extension) {
  // Two ints take at most 22 characters, which leaves 39 for the extension; snprintf cuts a longer
  // one.
  char name[64];
  std::snprintf(name, sizeof name, "%d-%d.%s", static_cast<int>(id.Id1), static_cast<int>(id.Id2),
                extension);
  return name;
}
