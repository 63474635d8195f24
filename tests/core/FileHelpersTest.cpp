/*
 * Runs the whole-file reads and writes, the move, the folder creation and the find functions on
 * real files below the folder that LUMAFORM_DATA names. Input files are made through Write and
 * mostly read back with the functions under test, so a fault in WriteStringToFile can show up in
 * several tests at once. The tests leave their files behind and therefore keep to different names.
 * The name "none" must stay free in that folder, since it stands for the missing file.
 */
#include "core/files/FileHelpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "platform/dialogs/MessageBoxScript.h"

namespace fs = std::filesystem;

namespace {

// The variable must be set before the tests run, as a std::string cannot be built from the null
// getenv gives otherwise.
std::string DataFolder() { return std::getenv("LUMAFORM_DATA"); }

// ASSERT_TRUE leaves only this helper: after a failed write the calling test is marked failed but
// runs on.
void Write(const std::string& path, const std::string& text) {
  ASSERT_TRUE(WriteStringToFile(path.c_str(), text)) << path;
}

TEST(FileHelpers, WholeFileReadsAndWrites) {
  std::string path = DataFolder() + "/whole.bin";
  // The explicit length 5 keeps the zero byte and what follows it; without it the string would end
  // after "a". The \r\n shows that line ends are not translated.
  std::string text("a\0b\r\n", 5);
  Write(path, text);
  EXPECT_EQ(ReadFileToString(path.c_str()), text);
  std::vector<std::uint8_t> back;
  EXPECT_EQ(ReadFileToByteArray(back, path.c_str()), 5u);
  EXPECT_EQ(std::string(back.begin(), back.end()), text);
  EXPECT_EQ(ReadFileToString((DataFolder() + "/none").c_str()), "");
  EXPECT_EQ(ReadFileToByteArray(back, (DataFolder() + "/none").c_str()), 0u);
  // Writing does not create the folder that is missing from the path.
  EXPECT_FALSE(WriteStringToFile((DataFolder() + "/none/x").c_str(), "x"));
}

TEST(FileHelpers, WholeFileReadsGiveEveryByteWhateverTheSize) {
  // Sizes round the old 16 KB read blocks, and an empty file.
  std::string path = DataFolder() + "/sized.bin";
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16383}, std::size_t{16384},
                           std::size_t{16385}, std::size_t{1048579}}) {
    std::string text(size, '\0');
    // 13 is odd, so any 256 bytes in a row hold every byte value once, zeros and line ends
    // included.
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 13 + size);
    Write(path, text);
    // The old content must be replaced even at size 0, where the result is an empty string.
    std::string back = "stale";
    EXPECT_TRUE(ReadFileIntoString(back, path.c_str())) << size;
    EXPECT_EQ(back, text) << size;
  }
  std::string back = "stale";
  // A failed read returns false and leaves the target string as it was.
  EXPECT_FALSE(ReadFileIntoString(back, (DataFolder() + "/none").c_str()));
  EXPECT_EQ(back, "stale");
}

TEST(FileHelpers, MoveFileToReplacesInOneStep) {
  std::string a = DataFolder() + "/a.txt", b = DataFolder() + "/b.txt";
  Write(a, "new");
  Write(b, "old");
  WriteStartupLog("start", 1);
  EXPECT_FALSE(MoveFileTo(a.c_str(), b.c_str(), false));  // the target exists
  EXPECT_EQ(ReadFileToString(b.c_str()), "old");
  EXPECT_TRUE(MoveFileTo(a.c_str(), b.c_str(), true));
  EXPECT_EQ(ReadFileToString(b.c_str()), "new");
  EXPECT_FALSE(fs::exists(a));
  EXPECT_TRUE(MoveFileTo(b.c_str(), a.c_str(), false));
  EXPECT_FALSE(MoveFileTo(b.c_str(), a.c_str(), true));  // nothing left to move
  EXPECT_EQ(ReadFileToString(a.c_str()), "new");
  std::string log = ReadFileToString(GetStartupLogPath());
  // The logged line holds both paths but not the replace flag, so either of the two calls from a
  // to b can have written it.
  EXPECT_NE(log.find("] MoveFileTo(" + a + "," + b + ")\n"), std::string::npos) << log;

  // Across file systems (shared memory is another one where it exists): still moved.
  fs::path far = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  // The process id keeps runs that share this folder apart.
  std::string temp = far / ("lumaform-move-" + std::to_string(getpid()));
  Write(temp, "far");
  EXPECT_TRUE(MoveFileTo(temp.c_str(), a.c_str(), true));
  EXPECT_EQ(ReadFileToString(a.c_str()), "far");
  EXPECT_FALSE(fs::exists(temp));
}

TEST(FileHelpers, CreateFolderPath) {
  // A path without a separator has no folder part: the result is 0 and nothing is made.
  EXPECT_EQ(CreateFolderPath("single"), 0);
  EXPECT_FALSE(fs::exists("single"));
  // Two folders and a file name: the folders are made, one inside the
  // other, and nothing for the file.
  std::string deep = DataFolder() + "/one\\two//three.txt";
  // Backslash, slash and a doubled slash all separate folders here.
  EXPECT_EQ(CreateFolderPath(deep.c_str()), 1);
  EXPECT_TRUE(fs::is_directory(DataFolder() + "/one/two"));
  EXPECT_FALSE(fs::exists(DataFolder() + "/one/two/three.txt"));
  EXPECT_EQ(CreateFolderPath(deep.c_str()), 1);  // existing folders are fine
}

TEST(FileHelpers, SearchesAndListings) {
  std::string root = DataFolder() + "/find";
  fs::create_directories(root + "/sub/deeper");
  Write(root + "/b.txt", "x");
  Write(root + "/A.TXT", "x");
  Write(root + "/c.dat", "x");
  Write(root + "/sub/s.dat", "x");
  Write(root + "/sub/deeper/d.txt", "x");

  FileFindData found;
  std::intptr_t handle = -1;
  // The find functions return 0 on success, hence the ASSERT_FALSE.
  ASSERT_FALSE(FindFirstFileEntry((root + "/*.*").c_str(), 0, &found, &handle));
  std::vector<std::string> names{found.name};
  EXPECT_EQ(found.attrib, kFindAttrSubdir);
  while (FindNextFileEntry(&found, &handle) == 0) names.push_back(found.name);
  // "*.*" also matches "sub", which has no dot, and the entries come sorted by name.
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "A.TXT", "b.txt", "c.dat", "sub"}));
  EXPECT_NE(FindNextFileEntry(&found, &handle), 0);  // the search has ended
  EXPECT_TRUE(FindFirstFileEntry((root + "/*.xyz").c_str(), 0, &found, nullptr));
  ASSERT_FALSE(FindFirstFileEntry((root + "\\c.dat").c_str(), 0, nullptr, nullptr));
  // A null handle goes on with the search that was last started with a null handle. That one
  // matched only c.dat, so nothing is left.
  EXPECT_EQ(FindNextFileEntry(&found, nullptr), -1);  // the last search: one entry
  ASSERT_FALSE(FindFirstFileEntry((root + "/b?txt").c_str(), 0, &found, nullptr));
  EXPECT_EQ(found.attrib & kFindAttrArchive, kFindAttrArchive);
  EXPECT_EQ(found.size, 1u);

  // Recursion: the pattern applies to the top folder, every file below.
  std::vector<std::string> files;
  FindFilesInFolder(files, root.c_str(), "*.txt", false, nullptr, true, true, false);
  EXPECT_EQ(files, (std::vector<std::string>{root + "/A.TXT", root + "/b.txt",
                                             root + "/sub/deeper/d.txt", root + "/sub/s.dat"}));
  files.clear();
  // Below "sub", this choice of flags gives bare names: sub/deeper/d.txt becomes "d" and sub/s.dat
  // becomes "s".
  FindFilesInFolder(files, root.c_str(), "*.*", false, "sub", true, false, true);
  EXPECT_EQ(files, (std::vector<std::string>{"d", "s"}));
  files.clear();
  // Here folders are listed in place of files, without "." and "..".
  FindFilesInFolder(files, root.c_str(), "*.*", true, nullptr, false, false, false);
  EXPECT_EQ(files, (std::vector<std::string>{"sub"}));
}

}  // namespace
