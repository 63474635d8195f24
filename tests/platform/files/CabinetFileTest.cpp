// Cabinet archives: a cabinet made with gcab whose entries include
// "../evil" and "/absolu" unpacks its good entries only, and reports the
// others; a link standing at a target is replaced, not followed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/CabinetFile.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Entry names are first checked on their own, then a prepared cabinet is unpacked into a folder
// where escaping entries would show, and lastly files that are no cabinet are tried. Each
// unpacking test starts from an emptied root with a "data" folder inside, so that whatever climbs
// one level out of "data" lands in the root, where the test can look for it.
const std::string kTraversal = FixturesFolder() + "/cabinet/traversal.cab";

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

fs::path FreshFolder(const char* name) {
  // LUMAFORM_DATA must be set before these tests run, as a path cannot be made from a null
  // pointer.
  fs::path root = fs::path(std::getenv("LUMAFORM_DATA")) / name;
  fs::remove_all(root);
  fs::create_directories(root / "data");
  return root;
}

TEST(CabinetFileTest, EntryNamesThatLeaveTheFolderAreRefused) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Both slashes separate folders, and climbing is judged over the whole name: "sub\..\..\evil"
  // goes one down and two up, ending above the start.
  for (const Case& c :
       {Case{"good.txt", true}, Case{"sub\\inner.txt", true}, Case{"a/./b.txt", true},
        Case{"../evil", false}, Case{"sub\\..\\..\\evil", false}, Case{"/etc/passwd", false},
        Case{"\\abs", false}, Case{"C:evil", false}, Case{"", false}}) {
    EXPECT_EQ(CabinetFile::IsSafeEntryName(c.name), c.safe) << c.name;
  }
}

TEST(CabinetFileTest, OnlyTheGoodEntriesAreUnpacked) {
  const fs::path root = FreshFolder("cabinet-unpack");
  const fs::path data = root / "data";
  ASSERT_TRUE(CabinetFile::IsCabinet(kTraversal));
  // A link where a good entry goes: it is replaced, its target untouched.
  std::ofstream(root / "outside.txt") << "outside";
  fs::create_symlink(root / "outside.txt", data / "good.txt");

  CabinetExtractResult result = CabinetFile::ExtractAll(kTraversal, data.string());
  EXPECT_TRUE(result.opened);
  EXPECT_FALSE(result.Complete());
  // Names are reported as the cabinet spells them, backslash included, though the file itself
  // lands in sub/inner.txt.
  EXPECT_EQ(result.extracted, (std::vector<std::string>{"good.txt", "sub\\inner.txt"}));
  EXPECT_EQ(result.refused, (std::vector<std::string>{"../evil", "/absolu"}));
  EXPECT_EQ(Read(data / "good.txt"), "good1\n");
  EXPECT_FALSE(fs::is_symlink(data / "good.txt"));
  EXPECT_EQ(Read(root / "outside.txt"), "outside");
  EXPECT_EQ(Read(data / "sub" / "inner.txt"), "good2\n");
  EXPECT_FALSE(fs::exists(root / "evil"));
  EXPECT_FALSE(fs::exists("/absolu"));
}

TEST(CabinetFileTest, WhatIsNoCabinetOpensNothing) {
  const fs::path root = FreshFolder("cabinet-none");
  // The text begins with the cabinet signature, so the signature alone must not be enough.
  std::ofstream(root / "plain.cab") << "MSCF but no cabinet at all";
  EXPECT_FALSE(CabinetFile::IsCabinet((root / "plain.cab").string()));
  EXPECT_FALSE(
      CabinetFile::ExtractAll((root / "plain.cab").string(), (root / "data").string()).opened);
  EXPECT_FALSE(
      CabinetFile::ExtractAll((root / "missing.cab").string(), (root / "data").string()).opened);
}

}  // namespace
