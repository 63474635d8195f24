#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GlobalSettings.h"
#include "core/DataFiles.h"
#include "platform/windows/Window.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestParentWindow.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontKeywordDB.h"
#include "text/fonts/FontManager.h"
#include "ui/controls/AutoFontCatComboBox.h"
#include "ui/controls/FontCatComboBox.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Items(const CComboBox& combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo.GetCount(); ++i) items.push_back(combo.GetLBText(i));
  return items;
}

class FontCatComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { parent_ = MakeTestParentWindow(); }
  void TearDown() override { DestroyWindow(parent_); }
  HWND parent_ = nullptr;
};

// The categories of the data folder's FONTCAT.INI, the current one
// selected; a pick becomes the current category.
TEST_F(FontCatComboBoxTest, TheCategoryComboListsTheFileAndSelectsTheCurrentCategory) {
  std::vector<std::string> cats = {"(All Fonts)", "(TrueType)", "Script", "Bold"};
  ASSERT_TRUE(SaveFontCategories(cats));
  SetCurrentFontCategory("Script");
  CFontCatComboBox combo;
  ASSERT_TRUE(combo.CreateCombo(WS_CHILD, RECT{0, 0, 150, 200}, parent_, 10));
  EXPECT_EQ(Items(combo).size(), 4u);
  EXPECT_EQ(combo.GetSelectedCategory(), "Script");
  combo.SetCurSel(0);
  ReadFontCategoryCombo(combo.m_hWnd);
  EXPECT_STREQ(Globals.CurFontCat, combo.GetLBText(0).c_str());
}

// The keyword combo shows the top keywords after the fixed entries; the
// hot keyword opens and closes, and the selection's path is the keyword's.
TEST_F(FontCatComboBoxTest, TheKeywordComboOpensItsHotKeyword) {
  ASSERT_TRUE(UseTestFontConfiguration());
  const fs::path root = TempPath("kwcombo");
  for (const char* f : {"data", "Fonts", "FontKeywords"}) fs::create_directories(root / f);
  fs::copy_file(fs::path(LUMAFORM_DEFAULT_DATA) / "Fonts" / "HELVM.FNT",
                root / "Fonts" / "HELVM.FNT");
  CFontManager fonts((root / "data").string(), (root / "Fonts").string());
  fonts.Reload(0);
  CFontKeywordDB db((root / "FontKeywords").string(), &fonts);
  ASSERT_TRUE(db.Open(true));
  const std::int64_t sans = db.AddKeyword("Sans Serif", 0);
  const std::int64_t simple = db.AddKeyword("Simple", sans);
  db.AssignFont("HELVM.FNT", FontKeywordNode("Sans Serif", sans, 0));
  db.AssignFont("HELVM.FNT", FontKeywordNode("Simple", simple, sans));

  CAutoFontCatComboBox combo(&db);
  ASSERT_TRUE(combo.CreateCombo(WS_CHILD, RECT{0, 0, 150, 200}, parent_, 11));
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"(All Fonts)", "(TrueType)", "   Sans Serif"}));
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(combo.GetSelectedCategory(), "(All Fonts)");
  EXPECT_EQ(CAutoFontCatComboBox::FromInstance(combo.GetInstance()), &combo);

  combo.SetHotItem(2);
  combo.ToggleHotKeyword();
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"(All Fonts)", "(TrueType)", "   Sans Serif",
                                                    "      Simple"}));
  EXPECT_EQ(combo.GetCurSel(), 2);
  EXPECT_TRUE(combo.SelectKeyword(FontKeywordNode("Simple", simple, sans)));
  EXPECT_EQ(combo.GetSelectedCategory(), "Sans Serif > Simple");
  // Rebuilding closes the keywords again.
  combo.Refill(true);
  EXPECT_EQ(Items(combo).size(), 3u);
}

}  // namespace
