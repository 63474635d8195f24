// The folders the program keeps its files in: the program folder (where the
// program file lies), the per-user data folder, the limited-user-mode flag
// that chooses between them for data files, and the backup folder.
#pragma once

#include <string>

class ApplicationFolders {
 public:
  // The folder of the program file, without a trailing separator; the
  // running program's folder until SetProgramFolderFromPath names another.
  static std::string ProgramFolder();
  // Sets the program folder from a program file's path (the folder part of
  // it; a path ending in a separator names the folder itself).
  // Only the tests, benchmarks and fuzz targets call it; defined in tests/support/harness.
  static void SetProgramFolderFromPath(const std::string& path);

  // The per-user data folder: the folder named by LUMAFORM_DATA when set,
  // else $XDG_DATA_HOME/Lumaform, else ~/.local/share/Lumaform. Created when
  // missing. No trailing separator.
  static std::string DataFolder();

  // Limited-user mode: on, data files live in the per-user data folder
  // rather than in the program folder. This program keeps its data per user,
  // so the mode starts on; tests switch it.
  static bool LimitedUserMode();
  // Only the tests, benchmarks and fuzz targets call it; defined in tests/support/harness.
  static void SetLimitedUserMode(bool on);

};
