// Reading a whole file: a regular file read in one call of its size, a
// system file that reports no size read to its end, and why a read failed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/PlatformFiles.h"

namespace fs = std::filesystem;

TEST(PlatformReadFileTest, ReadsEveryByteAndSaysWhyAReadFailed) {
  const fs::path root = fs::path(std::getenv("LUMAFORM_DATA")) / "platform-read-file";
  fs::remove_all(root);
  fs::create_directories(root / "folder");
  std::string large;
  for (int i = 0; large.size() < 300000; ++i) large += std::to_string(i) + '\0' + '\n';
  std::ofstream(root / "large.bin", std::ios::binary) << large;
  { std::ofstream empty(root / "empty.txt", std::ios::binary); }

  struct Case {
    std::string path;
    bool read;
    bool missing;
  };
  for (const Case& c :
       {Case{(root / "large.bin").string(), true, false},
        Case{(root / "empty.txt").string(), true, false}, Case{"/proc/self/status", true, false},
        Case{(root / "nothing.txt").string(), false, true},
        Case{(root / "folder").string(), false, true},
        Case{(root / "large.bin" / "inside").string(), false, true}}) {
    std::string text = "before";
    bool missing = !c.missing;
    EXPECT_EQ(PlatformReadFile(c.path, text, &missing), c.read) << c.path;
    EXPECT_EQ(missing, c.missing) << c.path;
    if (!c.read) EXPECT_EQ(text, "before") << c.path;
  }
  std::string text;
  ASSERT_TRUE(PlatformReadFile((root / "large.bin").string(), text));
  EXPECT_EQ(text, large);
  // A file that reports a size of 0 is read to its end all the same.
  ASSERT_TRUE(PlatformReadFile("/proc/self/status", text));
  EXPECT_NE(text.find("Name:"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}
