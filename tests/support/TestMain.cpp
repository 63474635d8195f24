// Shared main of every test program: a fresh data folder per run, the
// offscreen platform, and the application object the platform layer needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/windows/PlatformApp.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string pattern = (std::filesystem::temp_directory_path() / "lumaform-test-XXXXXX").string();
  if (char* dir = mkdtemp(pattern.data())) setenv("LUMAFORM_DATA", dir, 1);
  PlatformStart(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  if (const char* dir = std::getenv("LUMAFORM_DATA")) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return rc;
}
