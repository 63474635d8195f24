// The design-style list and its file "dstyles.dat": only named styles are
// written and the count written is theirs, files whose count includes
// unnamed styles still read, a list written, read and written again is
// byte-equal, damaged files fail with a message and leave the list alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/files/FileFormatError.h"
#include "layers/DesignStyles.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/support/TestFolder.h"

namespace {

// Checks the style file byte by byte and the shared style list that GetDesignStyles returns. The
// tests build styles with Style, write them through the file functions or lay out bytes by hand
// with U16, U32 and Put, then compare names, fields or whole files. A file is a two-byte version,
// a four-byte count and then records of kRecordSize bytes, with numbers stored low byte first.
// Because the list outlives a test, the fixture empties it before and after.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file before the
// next line loads it. Binary mode keeps bytes equal to a newline from being translated.
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The braces make a string of these two characters; parentheses would mean a count and a fill
// character. U16(1) gives the bytes 01 00.
std::string U16(unsigned v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
// The low half goes first, so U32(2) gives 02 00 00 00.
std::string U32(unsigned v) { return U16(v & 0xFFFF) + U16(v >> 16); }

CDesignStyle Style(const char* name, float height) {
  CDesignStyle style(name);
  style.TextHeight = height;
  style.Rotation = 0.25f;
  std::snprintf(style.Font, sizeof style.Font, "%s", "Sans.ttf");
  style.FillColor.InitFromCOLORREF(RGB(200, 10, 10));
  return style;
}

std::vector<std::string> Names(const std::vector<CDesignStyle>& styles) {
  std::vector<std::string> names;
  for (const CDesignStyle& s : styles) names.push_back(s.Name);
  return names;
}

class DesignStylesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshTestFolder("dstyles");
    path = (folder / "dstyles.dat").string();
    GetDesignStyles().clear();
  }
  void TearDown() override {
    GetDesignStyles().clear();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::string path;
};

TEST_F(DesignStylesTest, UnnamedStylesAreNotWrittenAndTheCountIsThatOfTheRecords) {
  const std::vector<CDesignStyle> list = {Style("Red", 2), Style("", 3), Style("Blue", 4)};
  ASSERT_TRUE(WriteDesignStyleFile(path, list));
  const std::string bytes = Bytes(path);
  // Six header bytes and two records: the unnamed style takes up no space in the file.
  ASSERT_EQ(bytes.size(), 6 + 2 * CDesignStyle::kRecordSize);
  EXPECT_EQ(bytes.substr(0, 6), U16(1) + U32(2));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  std::vector<CDesignStyle> back;
  ReadDesignStyleFile(path, back);
  EXPECT_EQ(Names(back), (std::vector<std::string>{"Red", "Blue"}));
  EXPECT_EQ(back[1].TextHeight, 4.0f);
  EXPECT_STREQ(back[1].Font, "Sans.ttf");
  // Blue was third in the list written and is second in the one read, hence the two different
  // indexes.
  EXPECT_TRUE(back[1].FillColor.Equals(list[2].FillColor));
}

TEST_F(DesignStylesTest, AFileWhoseCountIncludesUnnamedStylesReadsItsNamedRecords) {
  // Written by a list of three with one unnamed: count 3, two records,
  // plus a record of an empty name, which is dropped.
  ASSERT_TRUE(WriteDesignStyleFile(path, {Style("Red", 2), Style("Blue", 4)}));
  std::string bytes = Bytes(path);
  // The count sits at offset 2, after the version. It becomes 4 while only three records follow,
  // so a file that ends on a whole record before its count is reached still loads.
  bytes.replace(2, 4, U32(4));
  std::string unnamed = bytes.substr(6, CDesignStyle::kRecordSize);
  // Zeroes the 50 bytes from offset 4 of a copy of Red's record, which leaves that record with an
  // empty name.
  unnamed.replace(4, 50, std::string(50, '\0'));
  Put(path, bytes + unnamed);
  ASSERT_TRUE(LoadStyles(path));
  EXPECT_EQ(Names(GetDesignStyles()), (std::vector<std::string>{"Red", "Blue"}));
}

TEST_F(DesignStylesTest, AListWrittenReadAndWrittenAgainIsByteEqual) {
  GetDesignStyles() = {Style("Red", 2), Style("Blue", 4)};
  // Style does not set the stroke colour or the alignment, so they get values here to take part in
  // the round trip.
  GetDesignStyles()[1].StrokeColor.InitFromCOLORREF(RGB(1, 2, 3));
  GetDesignStyles()[1].Alignment = 2;
  ASSERT_TRUE(SaveStyles(path));
  const std::string first = Bytes(path);
  // Emptied so that the second save can write only what the load brought back.
  GetDesignStyles().clear();
  ASSERT_TRUE(LoadStyles(path));
  ASSERT_TRUE(SaveStyles(path));
  EXPECT_EQ(Bytes(path), first);
}

TEST_F(DesignStylesTest, DamagedFilesFailWithAMessageAndLeaveTheListAsItWas) {
  ASSERT_TRUE(WriteDesignStyleFile(path, {Style("Red", 2), Style("Blue", 4)}));
  const std::string good = Bytes(path);
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"a record cut short", good.substr(0, good.size() - 7), "cut short"},
      {"more records than the count", U16(1) + U32(1) + good.substr(6), "more than its count"},
      {"a header cut short", good.substr(0, 4), "dstyles.dat"},
  };
  // The first case takes 7 bytes off the last record, the second keeps both records under a count
  // of 1, and the third has 4 of the 6 header bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh known list for each case, so that a load which fails halfway would show as changed
    // names.
    GetDesignStyles() = {Style("Kept", 1)};
    Put(path, c.bytes);
    std::string error;
    EXPECT_FALSE(LoadStyles(path, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(Names(GetDesignStyles()), (std::vector<std::string>{"Kept"}));
  }
  // Version 0 holds no styles; a missing file is reported.
  Put(path, U16(0) + U32(5));
  // The count of 5 has no records behind it, yet the load succeeds and replaces the style kept so
  // far with an empty list.
  EXPECT_TRUE(LoadStyles(path));
  EXPECT_TRUE(GetDesignStyles().empty());
  EXPECT_FALSE(LoadStyles((folder / "missing.dat").string()));
}

TEST_F(DesignStylesTest, TheListFindsReplacesAppendsAndRemovesByName) {
  GetDesignStyles() = {Style("Red", 2)};
  AppendStyle(Style("Blue", 4), false);
  EXPECT_EQ(FindStyle("Blue"), 1);
  EXPECT_EQ(FindStyle("Green"), -1);
  ReplaceStyle(1, Style("Green", 5), false);
  ASSERT_NE(GetStyleByName("Green"), nullptr);
  EXPECT_EQ(GetStyleByName("Green")->TextHeight, 5.0f);
  RemoveStyle(0, false);
  // Only one style is left at this point, so index 7 is out of range and the call must change
  // nothing.
  RemoveStyle(7, false);
  EXPECT_EQ(Names(GetDesignStyles()), (std::vector<std::string>{"Green"}));
}

}  // namespace
