// The fixed persistent array and the default colour file "DEFCLR.DAT".
#include "bitmaps/DefaultColors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  ReadFileToByteArray(bytes, path.c_str());
  return bytes;
}

// The two default colours are shared state handed out by reference, so the fixture copies them
// before a test and assigns them back afterwards. TearDown runs even when an ASSERT ends the test
// early.
class DefaultColorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts without the file, so no check can pass on bytes that an earlier test wrote.
    std::filesystem::remove(path_);
    savedFill_ = DefaultFillColor();
    savedStroke_ = DefaultStrokeColor();
  }
  void TearDown() override {
    DefaultFillColor() = savedFill_;
    DefaultStrokeColor() = savedStroke_;
  }
  std::string path_ = GetDataFilePath("DEFCLR.DAT");
  CColor6 savedFill_, savedStroke_;
};

// The length is a 2-byte tag, a 4-byte count and two 57-byte records: 2 + 4 + 2 * 57 = 120. The
// first record starts at byte 6, the second at 6 + 57 = 63.
TEST_F(DefaultColorsTest, TwoColoursMakeA120ByteFileThatRoundTrips) {
  DefaultFillColor() = CColor6("Red", "Designer.pal", 0x0000FF);
  DefaultStrokeColor().SetProcess(10, 20, 30, 40, "Ink", nullptr);
  ASSERT_TRUE(SaveDefaultColors());
  std::vector<std::uint8_t> bytes = Bytes(path_);
  ASSERT_EQ(bytes.size(), 120u);
  EXPECT_EQ(bytes[0], 0x59);
  EXPECT_EQ(bytes[1], 0x02);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 2, bytes.begin() + 6),
            (std::vector<std::uint8_t>{2, 0, 0, 0}));
  // Building the string from a pointer stops at the first zero byte, so this also needs the stored
  // name to be terminated.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[6])), "Red");
  EXPECT_EQ(bytes[6 + 48], 0xFF);    // red component, low byte first
  EXPECT_EQ(bytes[6 + 56], CM_RGB);  // fill colour's model
  EXPECT_EQ(bytes[63 + 56], CM_PROCESS);

  // With both colours cleared, the values checked next can only come from the file.
  DefaultFillColor() = CColor6();
  DefaultStrokeColor() = CColor6();
  ASSERT_TRUE(LoadDefaultColors());
  EXPECT_STREQ(DefaultFillColor().name, "Red");
  EXPECT_EQ(DefaultFillColor().ToCOLORREF(), 0x0000FFu);
  EXPECT_TRUE(DefaultStrokeColor().IsProcess());
  ASSERT_TRUE(SaveDefaultColors());
  EXPECT_EQ(Bytes(path_), bytes);  // byte for byte
}

// A record's position decides which colour it becomes: with the fill unset, the stroke's blue is
// written first and loads as the fill.
TEST_F(DefaultColorsTest, UnsetColoursAreDroppedAndWrongTagsNotRead) {
  DefaultFillColor() = CColor6();  // no colour model
  DefaultStrokeColor() = CColor6("Blue", nullptr, 0xFF0000);
  ASSERT_TRUE(SaveDefaultColors());
  EXPECT_EQ(Bytes(path_).size(), 2u + 4u + 57u);
  ASSERT_TRUE(LoadDefaultColors());
  EXPECT_STREQ(DefaultFillColor().name, "Blue");  // the only record is the fill colour

  // Neither set: the file stays as it was.
  DefaultFillColor() = CColor6();
  DefaultStrokeColor() = CColor6();
  std::vector<std::uint8_t> before = Bytes(path_);
  EXPECT_TRUE(SaveDefaultColors());
  EXPECT_EQ(Bytes(path_), before);

  std::vector<std::uint8_t> wrong = before;
  // Only the first tag byte changes, so the tag alone causes the refusal, and the colour in memory
  // must survive it.
  wrong[0] = 0x58;
  ASSERT_TRUE(WriteStringToFile(path_.c_str(), std::string(wrong.begin(), wrong.end())));
  DefaultFillColor() = CColor6("Keep", nullptr, 0x00FF00);
  EXPECT_FALSE(LoadDefaultColors());
  EXPECT_STREQ(DefaultFillColor().name, "Keep");
}

TEST_F(DefaultColorsTest, ArrayReadsOnlyWholeRecordsAndKeepsUnsavedAdditions) {
  // A count far beyond the file: only the record that is there is read.
  std::vector<std::uint8_t> bytes = {0x59, 0x02, 0xFF, 0xFF, 0xFF, 0x7F};
  CColor6("Green", nullptr, 0x00FF00).Write(bytes);
  bytes.push_back(1);  // a cut record
  ASSERT_TRUE(WriteStringToFile(path_.c_str(), std::string(bytes.begin(), bytes.end())));
  CColorArray colors(path_.c_str());
  ASSERT_EQ(colors.Count(), 1u);
  EXPECT_STREQ(colors[0].name, "Green");

  colors.Add(CColor6("Added", nullptr, 0));
  // Reading again would lose "Added", so Load returns true and the count stays 1 read + 1 added =
  // 2.
  EXPECT_TRUE(colors.Load());  // dirty: nothing read
  EXPECT_EQ(colors.Count(), 2u);

  CColorArray missing((path_ + ".none").c_str());
  EXPECT_EQ(missing.Count(), 0u);
  EXPECT_FALSE(missing.Load());

  CColorArray unwritable;
  unwritable.SetFileName("/nonexistent-folder/DEFCLR.DAT");
  unwritable.Add(CColor6("X", nullptr, 0));
  EXPECT_FALSE(unwritable.Save());
}

}  // namespace
