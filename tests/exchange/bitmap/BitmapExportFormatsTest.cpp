// The export table and settings: the depths each row stores, the quality
// factors, the rows Save Image As offers, and the settings kept in the
// store and the profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/bitmap/BitmapExportFormats.h"
#include "exchange/bitmap/ExportSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"

namespace {

// Puts an empty store in place of the global one for the length of a test. The destructor body
// restores the old pointer before the member store is destroyed, so the global does not point at a
// dead object.
class ScopedStore {
 public:
  ScopedStore() : saved_(CurrentSettingsStore) { CurrentSettingsStore = &store_; }
  ~ScopedStore() { CurrentSettingsStore = saved_; }
  CSimpleSettingsStore& Store() { return store_; }

 private:
  CSettingsStore2* saved_;
  CSimpleSettingsStore store_;
};

}  // namespace

TEST(BitmapExportFormatsTest, EachRowStoresOnlyTheDepthsItsMaskAllows) {
  // The result is the deepest allowed depth that is not above the one asked for: row 10 turns 32
  // into 24. If all allowed depths are greater, the smallest is taken, so row 10 turns 1 into 8.
  struct Case {
    int code, asked, stored;
  } cases[] = {
      {10, 32, 24}, {10, 24, 24}, {10, 8, 8},   {10, 1, 8}, {2, 24, 8},  {2, 32, 8},
      {2, 1, 1},    {75, 16, 8},  {75, 32, 32}, {87, 4, 4}, {26, 24, 1}, {76, 32, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.asked));
    const EXPORTFORMAT* row = FindExportFormat(c.code);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(StoredDepthFor(*row, c.asked), c.stored);
  }
  // An unknown code gives null, so the result must be checked before it is dereferenced.
  EXPECT_EQ(FindExportFormat(99), nullptr);
}

TEST(BitmapExportFormatsTest, QualityFactorsFollowTheFormat) {
  ScopedStore store;
  CExportSettings settings;
  settings.Format = 10;
  settings.Quality = 95;
  // The factor runs against the quality: (100 - 95) * 255 / 100 = 12.75, rounded to 13, and
  // quality 0 gives 255.
  EXPECT_EQ(settings.GetQualityFactor(), 13);
  settings.Quality = 0;
  EXPECT_EQ(settings.GetQualityFactor(), 255);
  settings.Format = 75;
  settings.Quality = 95;
  EXPECT_EQ(settings.GetQualityFactor(), 0);
  // The layout export: PNG none, the others clamped to 2..255.
  EXPECT_EQ(ExportQualityFactor(75, 90), 0);
  EXPECT_EQ(ExportQualityFactor(10, 0), 2);
  EXPECT_EQ(ExportQualityFactor(10, 400), 255);
  // And back to the encoder's 0..100.
  EXPECT_EQ(JpegQualityOfExportFactor(13), 95);
  EXPECT_EQ(JpegQualityOfExportFactor(255), 0);
  // Factor 0 is a special case: the plain conversion would give 100, but 75 is returned. For 13
  // the conversion holds: 100 - 13 * 100 / 255 is about 94.9, rounded to 95.
  EXPECT_EQ(JpegQualityOfExportFactor(0), 75);
}

TEST(BitmapExportFormatsTest, SaveImageAsOffersTenRowsForDeepImagesAndNoneOtherwise) {
  std::vector<EXPORTFORMAT> rows;
  const std::string filter = BuildBitmapFormatFilter(32, rows);
  ASSERT_EQ(rows.size(), 10u);
  for (const EXPORTFORMAT& row : rows)
    for (const int never : {2, 54, 26}) EXPECT_NE(row.code, never);
  EXPECT_EQ(filter.rfind("TIFF (PackBits compressed) (*.tif)|*.tif|", 0), 0u);
  EXPECT_EQ(filter.substr(filter.size() - 2), "||");
  // The rows of the previous call are cleared, not added to, and the filter shrinks to its closing
  // bar.
  EXPECT_EQ(BuildBitmapFormatFilter(8, rows), "|");
  EXPECT_TRUE(rows.empty());
}

TEST(BitmapExportFormatsTest, SettingsAreKeptInTheStoreAndTheFormatsProfile) {
  ScopedStore store;
  CExportSettings settings;
  settings.Load();
  // Zeros mean no choice by the caller: the stored format and mask are used, or format 10 with
  // mask 52 while the store is still empty.
  settings.SelectFormat(0, 0);
  EXPECT_EQ(settings.Format, 10);
  EXPECT_EQ(settings.SupportedDepths, 52);
  EXPECT_EQ(settings.BitsPerPixel, 24);
  EXPECT_FLOAT_EQ(settings.Resolution, 100);
  EXPECT_EQ(settings.Quality, 95);

  settings.SelectFormat(75, 0x37);
  settings.BitsPerPixel = 32;
  settings.Resolution = 150;
  settings.Quality = 80;
  settings.Save();
  // A fresh object shows that the values come from the store and not from members left over from
  // the first one.
  CExportSettings again;
  again.Load();
  again.SelectFormat(0, 0);
  EXPECT_EQ(again.Format, 75);
  EXPECT_EQ(again.SupportedDepths, 0x37);
  EXPECT_EQ(again.BitsPerPixel, 32);
  EXPECT_FLOAT_EQ(again.Resolution, 150);
  EXPECT_EQ(again.Quality, 80);
  // Each format keeps its own depth.
  again.SelectFormat(10, 0x14);
  // The 32 saved under format 75 must not carry over to format 10.
  EXPECT_EQ(again.BitsPerPixel, 24);

  // The depth choices: 32 only when allowed, "1" for an empty mask.
  auto texts = [](const char* const* list) {
    std::string all;
    // The list ends with a null pointer. A blank follows each entry, which is why the single
    // choice is compared with "1 " below.
    for (; *list; ++list) all += std::string(*list) + " ";
    return all;
  };
  again.SupportedDepths = 0x37;
  EXPECT_EQ(texts(again.GetBppChoices(false)).find("32"), std::string::npos);
  EXPECT_NE(texts(again.GetBppChoices(true)).find("32"), std::string::npos);
  again.SupportedDepths = 0;
  EXPECT_EQ(texts(again.GetBppChoices(true)), "1 ");
}
