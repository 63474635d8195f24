// Shared main of every test program: a fresh data folder per run, a
// temporary folder of its own (TMPDIR), so that files the tests name in the
// temporary folder never meet those of a test program running beside it, the
// offscreen platform, and the application object the platform layer needs;
// those folders and the tests' own folders are removed at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/windows/PlatformApp.h"
#include "tests/support/TestFolder.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string temp = (std::filesystem::temp_directory_path() / "lumaform-tmp-XXXXXX").string();
  const bool ownTemp = mkdtemp(temp.data()) != nullptr;
  if (ownTemp) {
    // As reachable as the system's temporary folder, for the tests that run
    // a step as another user.
    std::filesystem::permissions(
        temp, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
    setenv("TMPDIR", temp.c_str(), 1);
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "lumaform-test-XXXXXX").string();
  if (char* dir = mkdtemp(pattern.data())) setenv("LUMAFORM_DATA", dir, 1);
  PlatformStart(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  if (const char* dir = std::getenv("LUMAFORM_DATA")) std::filesystem::remove_all(dir, ec);
  for (const std::filesystem::path& folder : TestFoldersMade())
    std::filesystem::remove_all(folder, ec);
  if (ownTemp) std::filesystem::remove_all(temp, ec);
  return rc;
}
