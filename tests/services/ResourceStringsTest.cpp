/*
 * Checks the lookup of texts by number, first in the built-in table and then in a small table that
 * the fixture installs. That table replaces the built-in one for the whole process, so TearDown
 * has to take it out again before tests such as the version one read built-in texts.
 */
#include "services/resources/ResourceStrings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "services/ProgramBuild.h"
#include "services/resources/StringTableData.h"

TEST(GetResString, BuiltInTexts) {
  EXPECT_STREQ(GetResString(40172), "Outline");
  EXPECT_STREQ(GetResString(40173), "New Weld");
  EXPECT_STREQ(GetResString(40034), "Smooth Vectors");
  EXPECT_STREQ(GetResString(17030), "Smooth Vectors");
  EXPECT_STREQ(GetResString(17031), "Pass %d - %ld vectors removed");
  EXPECT_STREQ(GetResString(17032), "Filtering Vectors...");
  // A number without a text gives an empty string, never null, in both of these cases.
  EXPECT_STREQ(GetResString(1), "");
  EXPECT_STREQ(GetResString(99999), "");
}

class ResStringTable : public ::testing::Test {
 protected:
  void SetUp() override {
    longText_ = std::string(600, 'x');
    // "é" (two bytes) straddles the 511-byte cut.
    accented_ = std::string(510, 'a') + "\xc3\xa9" + "tail";
    strings_[0] = {10, "Prompt\nTip text"};
    strings_[1] = {11, "No tip"};
    strings_[2] = {12, longText_.c_str()};
    strings_[3] = {13, accented_.c_str()};
    strings_[4] = {14, "First\nSecond\nThird"};
    SetResStringTableForTest(strings_, 5);
  }
  void TearDown() override { SetResStringTableForTest(nullptr, 0); }

  // strings_ points into these two texts, so they must stay alive and unchanged while the table is
  // installed.
  std::string longText_, accented_;
  BuiltInString strings_[5];
};

TEST_F(ResStringTable, LongTextsAreCutTo511Bytes) {
  EXPECT_EQ(std::string(GetResString(12)), std::string(511, 'x'));
  // The "é" takes bytes 510 and 511, counted from 0, so a cut after 511 bytes would keep half of
  // it. The whole character is dropped, leaving 510.
  EXPECT_EQ(std::string(GetResString(13)), std::string(510, 'a'));
  char small[4];
  EXPECT_TRUE(LoadResString(11, small, sizeof small));
  // Four bytes hold three characters and the closing null.
  EXPECT_STREQ(small, "No ");
  EXPECT_FALSE(LoadResString(15, small, sizeof small));
  // A failed load empties the buffer instead of leaving the "No " from before.
  EXPECT_STREQ(small, "");
}

TEST_F(ResStringTable, TwoBuffersHoldTwoTexts) {
  const char* first = GetResString(10);
  const char* second = GetResString2(11);
  EXPECT_STREQ(first, "Prompt\nTip text");
  EXPECT_STREQ(second, "No tip");
  // Uses the first buffer again, so first no longer holds text 10 from here on.
  GetResString(14);
  EXPECT_STREQ(second, "No tip");
}

TEST_F(ResStringTable, TipIsTheTextAfterTheFirstLineBreak) {
  EXPECT_EQ(GetResStringAfterNewline(10), "Tip text");
  // A text without a line break is given whole.
  EXPECT_EQ(GetResStringAfterNewline(11), "No tip");
  EXPECT_EQ(GetResStringAfterNewline(99), "");
}

TEST(ProgramBuild, TheVersionTextsCarryTheBuildNumber) {
  const std::string build = GetBuildNumber();
  ASSERT_FALSE(build.empty());
  EXPECT_EQ(GetVersionString(), std::string(GetResString(2007)) + "." + build);
  EXPECT_EQ(GetFullVersionString(), std::string(GetResString(2007)) + ".2.3." + build);
}
