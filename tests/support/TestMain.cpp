// Shared main of every test program: a fresh data folder per run, the
// offscreen platform, and the application object the platform layer needs;
// the data folder and the tests' own folders are removed at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/windows/PlatformApp.h"
#include "tests/support/TestFolder.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string pattern = (std::filesystem::temp_directory_path() / "lumaform-test-XXXXXX").string();
  if (char* dir = mkdtemp(pattern.data())) setenv("LUMAFORM_DATA", dir, 1);
  PlatformStart(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  if (const char* dir = std::getenv("LUMAFORM_DATA")) std::filesystem::remove_all(dir, ec);
  for (const std::filesystem::path& folder : TestFoldersMade())
    std::filesystem::remove_all(folder, ec);
  return rc;
}
