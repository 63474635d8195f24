// The image style list: seeded from "imgstyle.dat" with bad lines skipped,
// saved to and loaded from the settings, the current style kept across a
// restart, and the vectorize options with their defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bitmaps/vectorize/ImageStyles.h"
#include "bitmaps/vectorize/VectorizeSettings.h"
#include "core/files/DataFiles.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"

namespace {

class ImageStylesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    file_ = GetDataFilePath("imgstyle.dat");
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
      kept_ = file_ + ".kept";
      std::filesystem::rename(file_, kept_, ec);
    }
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(file_, ec);
    if (!kept_.empty()) std::filesystem::rename(kept_, file_, ec);
    CurrentSettingsStore = saved_;
  }
  void WriteDefaults(const std::string& text) { std::ofstream(file_) << text; }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::string file_, kept_;
};

}  // namespace

TEST_F(ImageStylesTest, DefaultFileSeedsTheSettingsAndBadLinesAreSkipped) {
  const std::string longName(60, 'n');
  WriteDefaults(
      "{Medium} 2 10 3 4 5 10\n"
      "{Medium} 3 10 3 4 5 10\n"  // the same name replaces the first
      "no braces 1 2 3\n"         // bad: no name
      "{Bad} 1 x 3 4 5 10\n"      // bad: a field that is no number
      "{Zero} 0 10 3 4 5 10\n"    // bad: sampling below 1
      "{Short} 4\r\n"             // sound: the other fields keep their defaults
      "{" +
      longName + "} 1 8 1 1 4 5\n");
  CImageStyles list;
  list.LoadFromSettings();
  ASSERT_EQ(list.GetSize(), 3);
  const CImageStyle* medium = list.GetStyle("Medium");
  ASSERT_NE(medium, nullptr);
  EXPECT_EQ(medium->m_nSampling, 3);
  EXPECT_EQ(medium->m_nSpeckSize, 10);
  EXPECT_EQ(medium->m_bCorners, 1);
  EXPECT_EQ(list.GetStyle("Short")->m_nSmoothing, 8);
  EXPECT_EQ(std::string(list[2].m_szName), std::string(49, 'n')) << "names cut to 49";
  EXPECT_TRUE(list.IsSaved());
  EXPECT_EQ(store_.GetIntDefault("ImageStyleCount", -1), 3);
  EXPECT_EQ(store_.GetString("ImageStyle0", ""), "{Medium} 3 10 3 4 5 10 1");

  // The settings now hold the styles: the file is not read again, and a
  // corrupt stored text is skipped while the others load.
  WriteDefaults("{Other} 1 1 1 1 1 1\n");
  store_.SetString("ImageStyle1", "{Broken} 1 nan");
  CImageStyles again;
  again.LoadFromSettings();
  ASSERT_EQ(again.GetSize(), 2);
  EXPECT_EQ(again.FindStyle("Other"), -1);
  EXPECT_EQ(again.FindStyle("Broken"), -1);
  EXPECT_EQ(again.FindStyle("Medium"), 0);
}

TEST_F(ImageStylesTest, SavedStylesAndTheCurrentNameComeBackAfterARestart) {
  CImageStyles list;
  CImageStyle fine("{Fine} 1 4 0.5 0.5 2 2");
  CImageStyle logo("{Logo} 1 6 1 1 4 8");
  logo.m_bCorners = 0;  // as saved from the dialog
  EXPECT_TRUE(list.SetStyle(fine));
  EXPECT_TRUE(list.SetStyle(logo));
  fine.m_nSmoothing = 5;
  EXPECT_FALSE(list.SetStyle(fine));
  EXPECT_FALSE(list.IsSaved());
  list.SaveToSettings();
  SetCurrentStyleName("Logo");

  // A restart: the store is written and read back from its file.
  ASSERT_TRUE(store_.Save());
  CSimpleSettingsStore restarted;
  ASSERT_TRUE(restarted.Load());
  CurrentSettingsStore = &restarted;
  CImageStyles reloaded;
  const CImageStyle current = InitImageStyle(reloaded, nullptr, 0, false);
  EXPECT_STREQ(current.m_szName, "Logo");
  EXPECT_EQ(current.m_bCorners, 1) << "corners come back on when read";
  EXPECT_EQ(reloaded.GetStyle("Fine")->m_nSmoothing, 5);
  EXPECT_DOUBLE_EQ(reloaded.GetStyle("Fine")->m_dArcTracking, 0.5);

  // An unknown current name leaves the first style current.
  SetCurrentStyleName("Nothing");
  EXPECT_STREQ(InitImageStyle(reloaded, nullptr, 0, false).m_szName, "Fine");
  reloaded.RemoveStyle("Fine");
  EXPECT_EQ(reloaded.GetSize(), 1);
  CurrentSettingsStore = &store_;
}

TEST_F(ImageStylesTest, VectorizeOptionsHaveTheirDefaultsAndAreStored) {
  CVectorizeSettings options;
  options.Load();
  EXPECT_EQ(options.m_bBezier, 1);
  EXPECT_EQ(options.m_bSmooth, 0);
  EXPECT_FLOAT_EQ(options.m_fBezierTolerance, 0.002f);
  EXPECT_FLOAT_EQ(g_fVectorizeTrans, 60);
  EXPECT_EQ(ReadCVMerge(), 5);
  options.m_bLineArt = 1;
  options.m_fBezierTolerance = 0.005f;
  g_fVectorizeTrans = 35.7f;
  options.Save();
  EXPECT_EQ(store_.GetIntDefault("VectorizeTrans", -1), 35);
  CVectorizeSettings back;
  back.Load();
  EXPECT_EQ(back.m_bLineArt, 1);
  EXPECT_NEAR(back.m_fBezierTolerance, 0.005f, 1e-6);
  g_fVectorizeTrans = 60;
}
