// Functions of the application services that the program never calls and
// that the tests, the benchmarks and the fuzz targets call: the folders a
// run keeps its files in, named for that run.

#include <string>

#include "services/ApplicationFolders.h"
#include "services/ApplicationFoldersInternals.h"

void ApplicationFolders::SetProgramFolderFromPath(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos)
    application_folders_internals::g_programFolder.clear();
  else
    application_folders_internals::g_programFolder = path.substr(0, slash == 0 ? 1 : slash);
}

void ApplicationFolders::SetLimitedUserMode(bool on) {
  application_folders_internals::g_limitedUserMode = on;
}
