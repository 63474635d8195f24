/*
 * Checks joining, splitting and changing paths, which is mostly work on text alone, and then the
 * functions that ask the file system, using files below the LUMAFORM_DATA folder. Both separators
 * and drive letters are covered, though the files lie in a file system with forward slashes.
 * Several functions return pointers into buffers that later calls reuse, so the tests also pin
 * down how long such a result stays valid.
 */
#include "core/files/PathHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/files/FileHelpers.h"

namespace fs = std::filesystem;

namespace {

// LUMAFORM_DATA has to be set, since getenv gives null otherwise.
std::string DataFolder() { return std::getenv("LUMAFORM_DATA"); }

TEST(PathHelpers, JoinPathSeparatorsAndRing) {
  EXPECT_STREQ(JoinPath("", "a.txt"), "a.txt");
  // Neither an empty folder nor a bare drive gets a separator added.
  EXPECT_STREQ(JoinPath("C:", "a.txt"), "C:a.txt");
  EXPECT_STREQ(JoinPath("/data", "a.txt"), "/data/a.txt");
  EXPECT_STREQ(JoinPath("/data/", "a.txt"), "/data/a.txt");
  EXPECT_STREQ(JoinPath("C:\\data\\", "a.txt"), "C:\\data\\a.txt");
  // The full path would have 302 characters; it is cut to 259, which with the terminator makes
  // 260.
  EXPECT_EQ(std::string(JoinPath(std::string(300, 'f').c_str(), "x")).size(), 259u);

  const char* first = JoinPath("one", "1");
  // Together with the call above this uses each buffer of the ring once, so the first result is
  // still intact. The next call comes round to it again.
  for (int i = 1; i < kJoinPathRingSize; ++i) JoinPath("other", "x");
  EXPECT_STREQ(first, "one/1");
  EXPECT_EQ(JoinPath("eleven", "11"), first);
  EXPECT_STREQ(first, "eleven/11");
}

TEST(PathHelpers, SplittingTakesBothSeparators) {
  struct Case {
    const char *path, *folder, *trimmed, *name, *base, *ext, *drive, *noExt;
  };
  for (Case c : {
           Case{"C:\\Layouts\\sign.lm", "C:\\Layouts\\", "C:\\Layouts", "sign.lm", "sign", ".lm",
                "C:", "C:\\Layouts\\sign"},
           Case{"C:\\sign.lm", "C:\\", "C:\\", "sign.lm", "sign", ".lm", "C:", "C:\\sign"},
           Case{"/home/u/a.b/file", "/home/u/a.b/", "/home/u/a.b", "file", "file", "", "",
                "/home/u/a.b/file"},
           Case{"/home/u\\mixed/Name.TXT", "/home/u\\mixed/", "/home/u\\mixed", "Name.TXT", "Name",
                ".TXT", "", "/home/u\\mixed/Name"},
           Case{"/root.txt", "/", "/", "root.txt", "root", ".txt", "", "/root"},
           Case{"plain", "", "", "plain", "plain", "", "", "plain"},
       }) {
    EXPECT_STREQ(GetFileFolder(c.path), c.folder) << c.path;
    // Trimming drops the last separator except at a root: "C:\Layouts\" becomes "C:\Layouts", but
    // "C:\" and "/" stay whole.
    EXPECT_STREQ(GetFileFolderTrimmed(c.path), c.trimmed) << c.path;
    EXPECT_STREQ(GetFileNameFromPath(c.path), c.name) << c.path;
    EXPECT_STREQ(GetFileBaseName(c.path), c.base) << c.path;
    // Only a dot in the file name counts: "/home/u/a.b/file" has no extension.
    EXPECT_STREQ(GetFileExtension(c.path), c.ext) << c.path;
    EXPECT_STREQ(GetPathWithoutExtension(c.path), c.noExt) << c.path;
  }
  EXPECT_STREQ(GetFileExtension("/a/B.TXT", true), ".txt");
  EXPECT_TRUE(HasFileExtension("/a/B.TXT", ".txt"));
  // Case is ignored, but the whole extension must match, not just its beginning.
  EXPECT_FALSE(HasFileExtension("/a/B.TXT", ".tx"));

  // The two extension entry points keep their own buffers.
  const char* own = GetFileExtension("x.own");
  const char* shared = GetFileExtension("y.shared", false);
  EXPECT_STREQ(own, ".own");
  EXPECT_STREQ(shared, ".shared");
}

TEST(PathHelpers, ChangeFileExtension) {
  EXPECT_STREQ(ChangeFileExtension("/a/sign.lm", ".kvb"), "/a/sign.kvb");
  // A name without an extension gets the new one appended.
  EXPECT_STREQ(ChangeFileExtension("/a/sign", ".kvb"), "/a/sign.kvb");
  // The last dot may lie in a folder name.
  EXPECT_STREQ(ChangeFileExtension("/my.folder/sign", ".kvb"), "/my.kvb");
}

TEST(PathHelpers, SafeCopies) {
  char buffer[4] = "zzz";
  // Four bytes hold three characters and the terminator, so "abcdef" is cut to "abc".
  SafeStrCopy(buffer, "abcdef", sizeof(buffer));
  EXPECT_STREQ(buffer, "abc");
  // A null source leaves the buffer unchanged, and a null target below is ignored.
  SafeStrCopy(buffer, nullptr, sizeof(buffer));
  EXPECT_STREQ(buffer, "abc");
  SafeStrCopy(nullptr, "x", 4);
}

TEST(PathHelpers, FoldersAndCurrentFolder) {
  std::string data = DataFolder();
  // A bare drive counts as a folder, yet SetCurrentFolder below refuses a path on it.
  EXPECT_TRUE(IsFolder("C:"));
  EXPECT_TRUE(IsFolder("C:\\"));
  EXPECT_TRUE(IsFolder(data.c_str()));
  EXPECT_TRUE(IsFolder((data + "/").c_str()));
  EXPECT_FALSE(IsFolder((data + "/none").c_str()));
  // FileExists is true for folders as well; IsFolder tells the two apart.
  EXPECT_TRUE(FileExists(data.c_str()));
  ASSERT_TRUE(WriteStringToFile((data + "/f.txt").c_str(), "x"));
  EXPECT_TRUE(FileExists((data + "\\f.txt").c_str()));
  EXPECT_FALSE(IsFolder((data + "/f.txt").c_str()));

  // The current folder belongs to the whole process, so it is saved here and restored at the end
  // for tests that use relative paths.
  char saved[kPathBufferSize];
  GetCurrentFolder(saved, sizeof(saved));
  EXPECT_TRUE(SetCurrentFolder((data + "/").c_str()));
  char now[kPathBufferSize];
  // The system reports the current folder with symbolic links resolved, so it is compared with the
  // canonical form.
  EXPECT_EQ(std::string(GetCurrentFolder(now, sizeof(now))), fs::canonical(data).string());
  EXPECT_FALSE(SetCurrentFolder("C:\\Windows"));
  EXPECT_FALSE(SetCurrentFolder((data + "/none").c_str()));
  EXPECT_TRUE(SetCurrentFolder(saved));
}

TEST(PathHelpers, ResolvePathCaseMatchesEachComponent) {
  std::string data = DataFolder();
  fs::create_directories(data + "/Fonts/Stroke");
  ASSERT_TRUE(WriteStringToFile((data + "/Fonts/Stroke/Helv.FNT").c_str(), "x"));
  EXPECT_EQ(ResolvePathCase(data + "\\fonts\\STROKE\\helv.fnt"), data + "/Fonts/Stroke/Helv.FNT");
  // From the first component that is not found, the rest is kept as written, while "FONTS" before
  // it is still corrected.
  EXPECT_EQ(ResolvePathCase(data + "/FONTS/none/x"), data + "/Fonts/none/x");
  EXPECT_EQ(ResolvePathCase(data + "/Fonts/Stroke/Helv.FNT"), data + "/Fonts/Stroke/Helv.FNT");
}

TEST(PathHelpers, TempFiles) {
  // The call also creates the file, empty, which reserves the name; the test has to remove it.
  std::string temp = MakeTempFileName("lmf");
  ASSERT_FALSE(temp.empty());
  // rfind with position 0 can match only at the start, so this checks the prefix.
  EXPECT_NE(fs::path(temp).filename().string().rfind("lmf", 0), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(temp));
  EXPECT_EQ(fs::file_size(temp), 0u);
  fs::remove(temp);
}

}  // namespace
