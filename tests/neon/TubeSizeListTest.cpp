// The tube-size list: the built-in sizes when nothing is stored, the
// stored text and its order after additions, and a damaged text read as
// the list reads it.
#include "neon/TubeSizeList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"

namespace {

class TubeSizeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
  }
  void TearDown() override { CurrentSettingsStore = saved_; }
  std::string Stored() { return store_.GetString(TubeSizeList::kSettingKey, "(missing)"); }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
};

const char* const kBuiltIn = "3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 ";

TEST_F(TubeSizeListTest, AMissingOrEmptySettingGivesTheBuiltInSizesAndWritesThem) {
  for (const char* stored : {static_cast<const char*>(nullptr), "", "X"}) {
    SCOPED_TRACE(stored ? stored : "(missing)");
    if (stored) store_.SetString(TubeSizeList::kSettingKey, stored);
    TubeSizeList list;
    EXPECT_FALSE(list.IsSet());
    list.Load();
    EXPECT_TRUE(list.IsSet());
    ASSERT_EQ(list.Sizes().size(), 20u);
    EXPECT_EQ(list.Sizes().front(), 3u);
    EXPECT_EQ(list.Sizes().back(), 22u);
    EXPECT_EQ(Stored(), kBuiltIn);
  }
}

TEST_F(TubeSizeListTest, AddedSizesAreStoredInOrderAndReadBackTheSame) {
  TubeSizeList list;
  list.Load();
  list.Add(12);  // already there: nothing changes
  EXPECT_EQ(Stored(), kBuiltIn);
  list.Add(25);
  list.Add(2);
  EXPECT_EQ(Stored(), std::string("2 ") + kBuiltIn + "25 ");
  EXPECT_TRUE(list.Contains(2));
  EXPECT_TRUE(list.Contains(25));
  TubeSizeList again;
  again.Load();
  EXPECT_EQ(again.Sizes(), list.Sizes());
  EXPECT_EQ(again.Sizes().front(), 2u);
  EXPECT_EQ(again.Sizes().back(), 25u);
  // Resetting gives the built-in list back.
  again.ResetToDefaults();
  EXPECT_EQ(Stored(), kBuiltIn);
}

TEST_F(TubeSizeListTest, StoredTextIsReadPieceByPieceAndSorted) {
  struct Case {
    const char* stored;
    std::vector<unsigned> sizes;
  };
  const Case cases[] = {
      {"12 8  15", {8, 12, 15}},  // any order, doubled blanks
      {"9mm 7", {7, 9}},          // digits first, the rest ignored
      {"abc 6", {0, 6}},          // a piece without digits is 0
      {"10", {10}},               // no trailing blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store_.SetString(TubeSizeList::kSettingKey, c.stored);
    TubeSizeList list;
    list.Load();
    EXPECT_EQ(list.Sizes(), c.sizes);
  }
  // Only the first 199 characters are read.
  std::string longText(198, ' ');
  longText += "45";
  store_.SetString(TubeSizeList::kSettingKey, longText.c_str());
  TubeSizeList list;
  list.Load();
  EXPECT_EQ(list.Sizes(), std::vector<unsigned>{4});
}

}  // namespace
