// The mounting-hole presets: the binary list saved and read back byte for
// byte, the text import of both versions with its checks, and the first
// load that fills the binary list from the text file.
#include "led/holes/CustomMountingHoles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/files/DataFiles.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/FileBytes.h"

namespace {

// Exercises the presets through their two files in the data folder, the binary list and the text
// file that can fill it. Both are removed before and after each test, so none inherits another's
// presets. Expected files are built byte by byte in ListBytes, apart from the class under test,
// which pins the layout itself and not just a round trip. LoadList reads the binary list when it
// is good; otherwise it imports the text file and saves the result as the new binary list.
class MountingHolesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    std::filesystem::remove(GetDataFilePath(kMountingHolesFile));
    std::filesystem::remove(GetDataFilePath(kMountingHolesTextFile));
  }
  void TearDown() override {
    std::filesystem::remove(GetDataFilePath(kMountingHolesFile));
    std::filesystem::remove(GetDataFilePath(kMountingHolesTextFile));
    MessageBoxScript::Clear();
    MessageBoxScript::Disable();
  }
};

// The bytes of a list: tag 601, the count, 24 bytes a record.
std::string ListBytes(const std::vector<std::pair<float, std::string>>& holes) {
  // 601 is 0x0259, stored low byte first.
  std::string bytes("\x59\x02", 2);
  const auto count = static_cast<std::uint32_t>(holes.size());
  // The count is low byte first as well: 2 becomes 02 00 00 00.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(count >> (8 * i));
  for (const auto& [size, name] : holes) {
    char field[4];
    std::memcpy(field, &size, 4);
    bytes.append(field, 4);
    std::string padded = name;
    // Pads the name with zero bytes to its fixed field, and would silently cut a longer one.
    // Expected names are therefore given already shortened to 19 characters, leaving room for the
    // final zero.
    padded.resize(kMountingHoleNameSize, '\0');
    bytes += padded;
  }
  return bytes;
}

TEST_F(MountingHolesTest, TheListSavesAndLoadsBackByteForByte) {
  const std::string path = GetDataFilePath(kMountingHolesFile);
  CCustomMountingHoles list;
  list.SetFileName(path.c_str());
  list.Add(MountingHole(0.25f, "Quarter"));
  // A 20-character name keeps its first 19 characters.
  list.Add(MountingHole(0.1875f, "ABCDEFGHIJKLMNOPQRST"));
  ASSERT_TRUE(list.Save());
  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes, ListBytes({{0.25f, "Quarter"}, {0.1875f, "ABCDEFGHIJKLMNOPQRS"}}));

  CCustomMountingHoles again;
  again.SetFileName(path.c_str());
  ASSERT_TRUE(again.Load());
  ASSERT_EQ(again.GetCount(), 2);
  EXPECT_EQ(again[1].GetName(), "ABCDEFGHIJKLMNOPQRS");
  EXPECT_FLOAT_EQ(again[0].size, 0.25f);
  // Saving what was just loaded must reproduce the file, so padding and order survive a round
  // trip.
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(ReadBytes(path), bytes);

  // An emptied list leaves the file as it was.
  again.Clear();
  // Save reports success here without writing, so its result does not tell that the file matches
  // the list in memory.
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(MountingHolesTest, AFileOfAnotherTagOrCutShortLosesNothingOfItsWholeRecords) {
  const std::string path = GetDataFilePath(kMountingHolesFile);
  const std::string good = ListBytes({{0.5f, "Half"}, {0.75f, "Three quarters"}});
  struct Case {
    const char* what;
    std::string bytes;
    int count;
  };
  // The good file has 54 bytes: 2 of tag, 4 of count and two records of 24. Cutting 5 leaves one
  // whole record and 19 bytes of the second, which is dropped. The raised count claims 65535
  // records, but reading ends with the two that are there.
  const Case cases[] = {
      {"another tag", std::string("\x58\x02", 2) + good.substr(2), 0},
      {"cut inside the second record", good.substr(0, good.size() - 5), 1},
      {"a count beyond the records",
       good.substr(0, 2) + std::string("\xff\xff\x00\x00", 4) + good.substr(6), 2},
      {"only the tag", good.substr(0, 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTemp(kMountingHolesFile, c.bytes);
    CCustomMountingHoles list;
    list.SetFileName(path.c_str());
    // The result is left unchecked on purpose of the table: what counts is how many whole records
    // remain.
    list.Load();
    EXPECT_EQ(list.GetCount(), c.count);
  }
}

TEST_F(MountingHolesTest, TheTextFileIsReadInBothVersionsAndBadLinesAreNamedAndSkipped) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::pair<std::string, float>> holes;
    std::vector<int> badLines;
  };
  const Case cases[] = {
      {"version 1",
       "3\n  Small 0.125\nMedium .25\r\nLarge   0.5\n",
       {{"Small", 0.125f}, {"Medium", 0.25f}, {"Large", 0.5f}},
       {}},
      // A name with a digit ends at that digit: "M6" is "M" and "6 0.25".
      {"version 1, a digit in a name", "2\nM6 0.25\nPlain 0.3\n", {{"Plain", 0.3f}}, {2}},
      {"version 2",
       "V2\n2\n{M6 bolt} 0.25\n{  Wide hole with a very long name  } 1.5\n",
       {{"M6 bolt", 0.25f}, {"Wide hole with a ve", 1.5f}},
       {}},
      {"version 2, bad lines",
       "V2\n4\nno braces 0.2\n{} 0.2\n{Zero} 0\n{Fine} 0.2\n",
       {{"Fine", 0.2f}},
       {3, 4, 5}},
      {"fewer entries than the count", "5\nOne 0.1\n", {{"One", 0.1f}}, {}},
      {"more entries than the count", "1\nOne 0.1\nTwo 0.2\n", {{"One", 0.1f}}, {}},
      {"a count that is no number", "many\nOne 0.1\n", {}, {1}},
      {"blank lines between entries",
       "2\n\nOne 0.1\n\n\nTwo 0.2",
       {{"One", 0.1f}, {"Two", 0.2f}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MountingHoleImport found = ParseMountingHoleText(c.text);
    ASSERT_EQ(found.holes.size(), c.holes.size());
    for (std::size_t i = 0; i < c.holes.size(); ++i) {
      EXPECT_EQ(found.holes[i].GetName(), c.holes[i].first);
      EXPECT_FLOAT_EQ(found.holes[i].size, c.holes[i].second);
    }
    std::vector<int> bad;
    // Each bad line is a pair whose first member is its line number.
    for (const auto& line : found.badLines) bad.push_back(line.first);
    EXPECT_EQ(bad, c.badLines);
    EXPECT_FALSE(found.invalidVersion);
  }
}

TEST_F(MountingHolesTest, AVersionBelowOneStopsTheImportWithAMessage) {
  WriteTemp(kMountingHolesTextFile, "V0\n2\nOne 0.1\nTwo 0.2\n");
  CCustomMountingHoles list;
  // An existing preset shows that the import empties the list even when the version stops it.
  list.Add(MountingHole(1, "Old"));
  list.ImportTextFile();
  EXPECT_EQ(list.GetCount(), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Invalid mounting hole file format");
  // A bad line is named in the one message of the import.
  MessageBoxScript::Clear();
  // "12 0.1" starts with a digit and so has no name. It is skipped and reported, while "Two" on
  // the next line is still imported.
  WriteTemp(kMountingHolesTextFile, "2\n12 0.1\nTwo 0.2\n");
  list.ImportTextFile();
  EXPECT_EQ(list.GetCount(), 1);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Line 2: 12 0.1"), std::string::npos);
}

TEST_F(MountingHolesTest, TheFirstLoadFillsTheBinaryListFromTheTextFile) {
  CCustomMountingHoles list;
  // Neither file: the list stays empty, nothing is reported or written.
  list.LoadList();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_FALSE(std::filesystem::exists(GetDataFilePath(kMountingHolesFile)));

  WriteTemp(kMountingHolesTextFile, "V2\n2\n{A} 0.25\n{B} 0.5\n");
  list.LoadList();
  ASSERT_EQ(list.GetCount(), 2);
  // The import has also saved the list, with no call to Save here.
  EXPECT_EQ(ReadBytes(GetDataFilePath(kMountingHolesFile)), ListBytes({{0.25f, "A"}, {0.5f, "B"}}));
  // From then on the binary list is read: a changed text file is not.
  WriteTemp(kMountingHolesTextFile, "V2\n1\n{C} 0.75\n");
  // A fresh object, so its presets can only have come from disk.
  CCustomMountingHoles again;
  again.LoadList();
  ASSERT_EQ(again.GetCount(), 2);
  EXPECT_EQ(again[0].GetName(), "A");
}

TEST_F(MountingHolesTest, PresetsAreAddedReplacedByExactNameAndRemovedThroughTheFile) {
  {
    CCustomMountingHoles list;
    list.SetFileName(GetDataFilePath(kMountingHolesFile));
    // The return value is the preset's index: a new name goes to the end, a known one keeps its
    // place.
    EXPECT_EQ(list.AddOrReplace(MountingHole(0.25f, "Quarter")), 0);
    EXPECT_EQ(list.AddOrReplace(MountingHole(0.5f, "Half")), 1);
    // Same name: only the size changes; another case is another preset.
    EXPECT_EQ(list.AddOrReplace(MountingHole(0.3f, "Quarter")), 0);
    EXPECT_EQ(list.AddOrReplace(MountingHole(0.1f, "quarter")), 2);
    // Removing index 1 moves "quarter" from 2 to 1, the order the reloaded list must show. The
    // second removal finds nothing and returns false.
    EXPECT_TRUE(list.RemoveByName("Half"));
    EXPECT_FALSE(list.RemoveByName("Half"));
    ASSERT_TRUE(list.Save());
  }
  CCustomMountingHoles again;
  again.SetFileName(GetDataFilePath(kMountingHolesFile));
  ASSERT_TRUE(again.Load());
  ASSERT_EQ(again.GetCount(), 2);
  EXPECT_EQ(again[0].GetName(), "Quarter");
  EXPECT_FLOAT_EQ(again[0].size, 0.3f);
  EXPECT_EQ(again[1].GetName(), "quarter");
  EXPECT_FLOAT_EQ(again[1].size, 0.1f);
}

TEST_F(MountingHolesTest, ADamagedListFileGivesTheBuiltInPresetsAndIsReportedOnce) {
  // The tag is not 601, and the count announces a record that does not follow.
  WriteTemp(kMountingHolesFile, std::string("\x13\x00\x01\x00\x00\x00", 6));
  WriteTemp(kMountingHolesTextFile, "V2\n1\n{Built in} 0.25\n");
  CCustomMountingHoles list;
  list.LoadList();
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list[0].GetName(), "Built in");
  // The single message is about the damaged file; the import that replaces it adds none.
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  // The list saved over the damaged file reads back; a later damage in
  // the same run is not reported again.
  CCustomMountingHoles again;
  again.LoadList();
  EXPECT_EQ(again.GetCount(), 1);
  // Another list object meets this damage, so the note that it was already reported lives outside
  // the list. A test in the same process that ran LoadList on a damaged file earlier would use up
  // the one message expected above.
  WriteTemp(kMountingHolesFile, "junk");
  again.LoadList();
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}

}  // namespace
