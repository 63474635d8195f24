// The debug flags file: where it lies, that the layout editor's command
// opens it whether or not it exists yet, and that the flags keep their
// defaults whatever it holds.
#include "debug/DebugFlags.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/UserFoldersForTest.h"
#include "tests/support/RecordingShell.h"

namespace fs = std::filesystem;

TEST(DebugFlagsTest, FileLiesBesideTheRegistryAndLongPathsAreCut) {
  UserFoldersForTest folders;
  EXPECT_EQ(fs::path(GetDebugIniPath()), folders.Root() / "config" / "Lumaform" / "KV32_DEBUG.INI");

  // A configuration folder of 250 characters: the path is cut at 260
  // characters with its terminator.
  const std::string saved = std::getenv("XDG_CONFIG_HOME");
  const std::string longFolder = "/" + std::string(249, 'c');
  setenv("XDG_CONFIG_HOME", longFolder.c_str(), 1);
  const char* path = GetDebugIniPath();
  EXPECT_EQ(std::strlen(path), 259u);
  EXPECT_EQ(std::string(path, 250), longFolder);
  setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST(DebugFlagsTest, EditOpensTheFileWhetherOrNotItExists) {
  UserFoldersForTest folders;
  RecordingShell shell;
  SetShellRecorder(&shell);
  const std::string path = GetDebugIniPath();
  ASSERT_FALSE(fs::exists(path));
  EXPECT_TRUE(EditDebugFlags());
  {
    std::ofstream(path) << "[DebugFlags]\nSORT_ADJUST=0\n";
  }
  EXPECT_TRUE(EditDebugFlags());
  SetShellRecorder(nullptr);
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(shell.opened[0], path);
  EXPECT_EQ(shell.opened[1], path);
  // An existing file is left as the developer wrote it.
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "[DebugFlags]\nSORT_ADJUST=0\n");
}

TEST(DebugFlagsTest, FlagsAnswerTheirDefaultsWhateverTheFileHolds) {
  UserFoldersForTest folders;
  fs::create_directories(fs::path(GetDebugIniPath()).parent_path());
  std::ofstream(GetDebugIniPath()) << "[DebugFlags]\nSORT_ADJUST=0\nCOMBINE_SEGMENTS_SIZE=7\n";
  const struct {
    const char* name;
    int defaultValue;
  } kWeldFlags[] = {{"INLINE_COINC1", 0}, {"SORT_ADJUST", 1}, {"AFC_MOD1", 0},
                    {"COMBINE_SEGMENTS", 1}, {"COMBINE_SEGMENTS_SIZE", 100}};
  for (const auto& flag : kWeldFlags)
    EXPECT_EQ(GetDebugFlag(flag.name, flag.defaultValue), flag.defaultValue) << flag.name;
}
