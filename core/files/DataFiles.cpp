#include "core/files/DataFiles.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "services/ApplicationFolders.h"
#include "core/files/PathHelpers.h"
#include "platform/system/PlatformTime.h"

namespace {

// Each thread has a ring of its own: the outline's worker threads make log
// paths at the same time as the interface thread, and a shared ring let
// two of them take one slot, or step past the last.
thread_local char t_dataPathRing[kDataFilePathRingSize][kPathBufferSize];
thread_local int t_dataPathIndex = 0;

}  // namespace

const char* GetDataFilePath(const char* name, bool programFolder) {
  if (t_dataPathIndex >= kDataFilePathRingSize) t_dataPathIndex = 0;
  std::string folder = ApplicationFolders::LimitedUserMode() && !programFolder
                           ? ApplicationFolders::DataFolder()
                           : ApplicationFolders::ProgramFolder();
  std::string path = ResolvePathCase(JoinPath(folder.c_str(), name ? name : ""));
  char* slot = t_dataPathRing[t_dataPathIndex++];
  SafeStrCopy(slot, path.c_str(), kPathBufferSize);
  return slot;
}

const char* GetStartupLogPath() { return GetDataFilePath("startup.log"); }

void WriteStartupLog(const char* text, int mode) {
  const char* path = GetStartupLogPath();
  bool write = true;
  if (mode != 1) {
    // Only an existing, writable log takes ordinary lines.
    std::FILE* probe = std::fopen(path, "r+b");
    write = probe != nullptr;
    if (probe) std::fclose(probe);
  }
  if (write) {
    if (std::FILE* log = std::fopen(path, "a")) {
      std::tm now{};
      char stamp[16] = "";
      if (PlatformLocalTime(std::time(nullptr), &now))
        std::strftime(stamp, sizeof(stamp), "%H:%M:%S", &now);
      std::fprintf(log, "[%s] %s\n", stamp, text ? text : "");
      std::fclose(log);
    }
  }
  if (mode == -1) std::remove(path);
}
