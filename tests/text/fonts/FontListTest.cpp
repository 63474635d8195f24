/*
 * Tests how the fonts for a combo box are collected, filtered by category, sorted and picked, and
 * how the category names are kept in an INI file. The fixture writes small native fonts, lets a
 * first manager build the index, adds one entry to it by hand and loads the result with a second
 * manager. CollectFontList gets this manager and the keyword database through Sources(); flags,
 * the category and a few global settings decide what it returns. FillFontList puts such a list
 * into a combo box, and GetPickedFont turns the selected name back into a file name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/DataFiles.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/PrivateProfile.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestParentWindow.h"
#include "text/fonts/FillFontList.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontKeywordDB.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

void WriteFont(const fs::path& folder, const std::string& name, const std::string& title) {
  std::string bytes = ReadFixture("fonts/v12-three.fnt");
  // The title field is 40 bytes long from byte 18. It is cleared first, so that nothing of the
  // fixture's own title stays behind a shorter one.
  std::memset(&bytes[18], 0, 40);
  std::memcpy(&bytes[18], title.data(), std::min<std::size_t>(title.size(), 40));
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

// A title too long for a numbered duplicate name: two fonts of it keep it.
const std::string kTwin = "Twin" + std::string(34, 'x');

// With trueTypes false, names of files that begin with '_', the mark of TrueType entries, are
// dropped. The expected lists then do not depend on which TrueType fonts are present.
std::vector<std::string> Names(const std::vector<FontListPair>& pairs, bool trueTypes = true) {
  std::vector<std::string> names;
  for (const FontListPair& p : pairs)
    if (trueTypes || p.FileName[0] != '_') names.push_back(p.DisplayName);
  return names;
}

// Native fonts Alpha, Beta and two "Twin"s (an index that holds both),
// the test TrueType fonts, and FONTCAT.INI with the category "Script".
class FontListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(TempPath(std::string("fl-") + info->name()));
    for (const char* f : {"data", "Fonts", "FontKeywords"}) fs::create_directories(root_ / f);
    WriteFont(root_ / "Fonts", "ALPHA.FNT", "Alpha");
    WriteFont(root_ / "Fonts", "BETA.FNT", "Beta");
    WriteFont(root_ / "Fonts", "TWIN1.FNT", kTwin);
    fonts_ = std::make_unique<CFontManager>(Data(), (root_ / "Fonts").string());
    // This first load writes FNTDSC.DAT with the three native fonts; the entry added below needs
    // that file.
    fonts_->Reload(0);
    // A second font of the same title, as an older index could hold it.
    std::string index = ReadBytes(Data() + "/FNTDSC.DAT");
    // An index entry has 169 bytes, with the title at 0 and the file name at 41. The zeros around
    // them end both strings: the title has 4 + 34 = 38 characters and stops short of byte 41.
    std::string twin2(169, '\0');
    std::memcpy(&twin2[0], kTwin.data(), kTwin.size());
    std::memcpy(&twin2[41], "TWIN2.FNT", 9);
    WriteTemp(std::string("fl-") + info->name() + "/data/FNTDSC.DAT", index + twin2);
    fonts_ = std::make_unique<CFontManager>(Data(), (root_ / "Fonts").string());
    Globals.RebuildFontIndexOnStartup = 0;
    // The index is read as it stands. A rebuild from the font folder would lose TWIN2.FNT, which
    // has an entry but no file.
    fonts_->Reload(CFontManager::kReadCaches);
    keywords_ = std::make_unique<CFontKeywordDB>((root_ / "FontKeywords").string(), fonts_.get());
    const std::string ini = Ini();
    // 1 makes a font a member and 0 keeps it out. The last of the three entries takes one font out
    // of "(TrueType)", which otherwise holds all TrueType fonts.
    SetFontCategory("Script", "BETA.FNT", 1, ini);
    SetFontCategory("Script", "ALPHA.FNT", 0, ini);
    SetFontCategory("(TrueType)", "_DejaVu Sans.ptt", 0, ini);
  }
  std::string Data() const { return (root_ / "data").string(); }
  std::string Ini() const { return (root_ / "data" / "FONTCAT.INI").string(); }
  // Plain pointers to objects the fixture owns, so the result is good for as long as the fixture
  // lives.
  FontListSources Sources() const { return {fonts_.get(), keywords_.get()}; }
  fs::path root_;
  std::unique_ptr<CFontManager> fonts_;
  std::unique_ptr<CFontKeywordDB> keywords_;
  ScopedGlobal rebuild_{Globals.RebuildFontIndexOnStartup, 0};
  // At 0 a category name is looked up in FONTCAT.INI; at 1 it is read as a keyword path.
  ScopedGlobal keywordCats_{Globals.UseNewAutoFontCatsCombo71, 0};
};

TEST_F(FontListTest, CategoriesAndAllFontsFilterTheList) {
  std::string selected;
  const auto all = CollectFontList(0, "beta.fnt", kAllFontsCategory, &selected, Sources());
  // Two entries with one display name both get their file name added, because a combo box gives
  // back just the text of the pick.
  EXPECT_EQ(Names(all, false), (std::vector<std::string>{"Alpha", "Beta", kTwin + " (TWIN1.FNT)",
                                                         kTwin + " (TWIN2.FNT)"}));
  // The file name is matched without regard to case, and what comes back is the display name.
  EXPECT_EQ(selected, "Beta");
  EXPECT_GT(all.size(), 4u);  // the TrueType fonts are listed too
  // A null category gives as many fonts as "(All Fonts)".
  EXPECT_EQ(CollectFontList(0, nullptr, nullptr, nullptr, Sources()).size(), all.size());

  CollectFontList(0, "TWIN2.FNT", kAllFontsCategory, &selected, Sources());
  EXPECT_EQ(selected, kTwin + " (TWIN2.FNT)");

  // A named category lists its members only; a font not listed is not
  // selected.
  const auto script = CollectFontList(0, "ALPHA.FNT", "Script", &selected, Sources());
  // ALPHA.FNT is left out by its 0, the twins because they have no entry in this category.
  EXPECT_EQ(Names(script), (std::vector<std::string>{"Beta"}));
  // selected held a twin's name from the call before, so a font that is not found clears it.
  EXPECT_EQ(selected, "");

  // "(TrueType)": every TrueType font unless its membership says 0.
  const auto trueTypes = CollectFontList(0, nullptr, kTrueTypeCategory, nullptr, Sources());
  ASSERT_FALSE(trueTypes.empty());
  for (const FontListPair& p : trueTypes) {
    EXPECT_EQ(p.FileName[0], '_') << p.FileName;
    EXPECT_NE(p.FileName, "_DejaVu Sans.ptt");
  }
  // The one font more is _DejaVu Sans.ptt, whose 0 counts for the category but not for a list
  // without one.
  EXPECT_EQ(trueTypes.size() + 1, CollectFontList(kFontListTrueTypeOnly | kFontListNoExclude2,
                                                  nullptr, nullptr, nullptr, Sources())
                                      .size());
}

// "FontsExcluded" hides fonts only when TrueType fonts alone are asked
// without 0x2 or 0x8; then a TrueType font needs the value 1.
TEST_F(FontListTest, FontsExcludedAppliesToTrueTypeOnlyLists) {
  // The full TrueType list, taken without the exclusion, is the measure for the lists below.
  const auto trueTypes = CollectFontList(kFontListTrueTypeOnly | kFontListNoExclude, nullptr,
                                         nullptr, nullptr, Sources());
  ASSERT_GE(trueTypes.size(), 2u);
  SetFontExcluded("ALPHA.FNT", 0);
  // The list is not limited to TrueType fonts, so the 0 just set for ALPHA.FNT has no effect and
  // all four native fonts stay.
  EXPECT_EQ(Names(CollectFontList(0, nullptr, nullptr, nullptr, Sources()), false).size(), 4u);
  // No TrueType font has a value of 1 yet, so not one is shown.
  EXPECT_TRUE(CollectFontList(kFontListTrueTypeOnly, nullptr, nullptr, nullptr, Sources()).empty());
  SetFontExcluded(trueTypes[1].FileName.c_str(), 1);
  const auto shown = CollectFontList(kFontListTrueTypeOnly, nullptr, nullptr, nullptr, Sources());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].FileName, trueTypes[1].FileName);
  {
    // With this setting on, the missing values no longer hide anything: the count is that of the
    // full list again.
    ScopedGlobal include(Globals.IncludeTTInAllFonts, 1);
    EXPECT_EQ(CollectFontList(kFontListTrueTypeOnly, nullptr, nullptr, nullptr, Sources()).size(),
              trueTypes.size());
  }
}

TEST_F(FontListTest, KeywordPathsListTheirFonts) {
  // Replaces the fixture's 0 for this test. As a local it ends before the fixture's member does,
  // so the two settings are undone in reverse order.
  ScopedGlobal keywordCats(Globals.UseNewAutoFontCatsCombo71, 1);
  ASSERT_TRUE(keywords_->Open(true));
  const std::int64_t sans = keywords_->AddKeyword("Sans Serif", 0);
  const std::int64_t simple = keywords_->AddKeyword("Simple", sans);
  FontKeywordNode node;
  keywords_->GetKeywordById(node, simple);
  for (const char* f : {"BETA.FNT", "GONE.FNT", "ALPHA.FNT"}) keywords_->AssignFont(f, node);
  std::string selected;
  const auto fonts = CollectFontList(0, "ALPHA.FNT", "Sans Serif > Simple", &selected, Sources());
  // Sorted by name, not in the order of assignment, and without GONE.FNT, which the font manager
  // does not know.
  EXPECT_EQ(Names(fonts), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(selected, "Alpha");
  // The parent keyword has no fonts of its own, and those of "Simple" are not passed up to it.
  EXPECT_TRUE(CollectFontList(0, nullptr, "Sans Serif", nullptr, Sources()).empty());
}

TEST_F(FontListTest, NumbersAndAtSignsAreLeftOutOfTheSortWhenAsked) {
  WriteFont(root_ / "Fonts", "N.FNT", "20 Zed");
  WriteFont(root_ / "Fonts", "AT.FNT", "@Bravo");
  // The rebuild reads the font folder, so TWIN2.FNT drops out. One twin is left, and its name
  // needs no file name added.
  fonts_->Reload(CFontManager::kRebuildIndex);
  const auto plain = Names(CollectFontList(0, nullptr, nullptr, nullptr, Sources()), false);
  // Plain character order: '2' comes before '@', and '@' before the letters.
  EXPECT_EQ(plain, (std::vector<std::string>{"20 Zed", "@Bravo", "Alpha", "Beta", kTwin}));
  ScopedGlobal strip(Globals.StripNumbersFromTrueTypeFontNames, 1);
  const auto stripped = Names(CollectFontList(0, nullptr, nullptr, nullptr, Sources()), false);
  // The names are sorted as if they were Alpha, Beta, Bravo, the twin and Zed, but are returned in
  // full, number and '@' included.
  EXPECT_EQ(stripped, (std::vector<std::string>{"Alpha", "Beta", "@Bravo", kTwin, "20 Zed"}));
}

// The fill puts the names into a combo box and selects the font; reading
// the pick gives its file name back, also for a name made unique.
TEST_F(FontListTest, FillAndPickThroughACombo) {
  HWND parent = MakeTestParentWindow();
  HWND combo = CreateControlWindow(kComboBoxClass, "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 24,
                                   parent, 100);
  ASSERT_TRUE(combo);
  // -1 says that the font asked for is not in the list; the list itself is filled, with Beta as
  // its one entry.
  EXPECT_EQ(FillFontList(parent, 100, 0, "TWIN2.FNT", "Script", Sources()), -1);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 1);
  std::string file;
  EXPECT_EQ(FillFontList(parent, 100, 0, "beta.fnt", "Script", Sources()), 0);
  EXPECT_EQ(GetPickedFont(parent, file, false, 100, Sources()), 0);
  // The file name comes from the font list, hence in capitals, although "beta.fnt" was asked for.
  EXPECT_EQ(file, "BETA.FNT");

  // The index depends on how many TrueType fonts sort before the twin, so it is compared with the
  // combo box and the pick and not with a fixed number.
  const int index = FillFontList(parent, 100, 0, "TWIN2.FNT", kAllFontsCategory, Sources());
  ASSERT_GE(index, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), index);
  EXPECT_EQ(GetPickedFont(parent, file, false, 100, Sources()), index);
  EXPECT_EQ(file, "TWIN2.FNT");
  DestroyWindow(parent);
}

// While the program starts, the first list filled with Shift held puts
// "Loading: " and the selected font's name in the start-up log; later
// fills, fills without Shift and fills after the start-up do not.
TEST_F(FontListTest, TheFirstFillAtStartUpWithShiftNamesTheSelectedFont) {
  HWND parent = MakeTestParentWindow();
  ASSERT_TRUE(CreateControlWindow(kComboBoxClass, "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 24,
                                  parent, 100));
  std::ofstream(GetStartupLogPath()).flush();  // the log is written only while it exists
  // The key state follows the key messages taken from the queue.
  auto holdShift = [parent](bool down) {
    PostMessage(parent, down ? WM_KEYDOWN : WM_KEYUP, VK_SHIFT, 0);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  };
  // Counts over the whole log, which is not emptied between the cases, so the expected numbers
  // below are running totals.
  auto loadingLines = [] {
    std::ifstream in(GetStartupLogPath());
    int lines = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find("Loading: ") != std::string::npos) {
        EXPECT_NE(line.find("Loading: Beta"), std::string::npos) << line;
        ++lines;
      }
    return lines;
  };
  // A global that other code reads too, so its value is put back after the loop.
  const bool starting = StartupInProgress;
  struct Case {
    bool startup, shift, reset;
    int lines;
  };
  // The first case lacks Shift and leaves 0 lines. The second meets all conditions and adds one.
  // The third is the same without a reset, so its fill is no longer the first. The fourth is a
  // first fill with Shift, but after the start-up. The total stays at 1 in both.
  for (const Case& c : {Case{true, false, true, 0}, Case{true, true, true, 1},
                        Case{true, true, false, 1}, Case{false, true, true, 1}}) {
    StartupInProgress = c.startup;
    holdShift(c.shift);
    // Makes the next fill count as the first again.
    if (c.reset) ResetFontListFills();
    EXPECT_EQ(FillFontList(parent, 100, 0, "BETA.FNT", kAllFontsCategory, Sources()) >= 0, true);
    EXPECT_EQ(loadingLines(), c.lines) << c.startup << c.shift << c.reset;
  }
  // The key state outlasts this test, so Shift is let go again.
  holdShift(false);
  StartupInProgress = starting;
  DestroyWindow(parent);
}

TEST_F(FontListTest, TheCategoryListLoadsSavesAndDeletes) {
  // A file of its own, apart from the fixture's FONTCAT.INI, so that loading starts without any
  // stored category.
  const std::string ini = (root_ / "cats.ini").string();
  std::vector<std::string> cats;
  LoadFontCategories(cats, ini);
  EXPECT_EQ(cats, (std::vector<std::string>{"(All Fonts)", "(TrueType)"}));
  // A fresh file gets the key written with its default.
  EXPECT_EQ(GetPrivateProfileString("general", "fontcatagories", "", ini.c_str()), "(All Fonts)");

  cats.push_back("Script");
  cats.push_back("Bold ones");
  ASSERT_TRUE(SaveFontCategories(cats, ini));
  // Names are joined with '|', and one follows the last name as well.
  EXPECT_EQ(GetPrivateProfileString("General", "FontCatagories", "", ini.c_str()),
            "(All Fonts)|(TrueType)|Script|Bold ones|");
  // Loading again does not repeat the fixed entries the file holds.
  LoadFontCategories(cats, ini);
  // cats goes in with four entries and comes out with the same four, so a caller need not empty it
  // first.
  LoadFontCategories(cats, ini);
  EXPECT_EQ(cats, (std::vector<std::string>{"(All Fonts)", "(TrueType)", "Script", "Bold ones"}));

  EXPECT_FALSE(DeleteFontCategory(cats, "Unknown"));
  // The fixed entries cannot be deleted; the refusal leaves the list as it was.
  EXPECT_FALSE(DeleteFontCategory(cats, "(All Fonts)"));
  EXPECT_EQ(cats.size(), 4u);
  EXPECT_TRUE(DeleteFontCategory(cats, "Script"));
  // "Bold ones" moved from 3 to 2 when "Script" went, so an index kept from before a deletion is
  // out of date.
  EXPECT_EQ(FindFontCategory(cats, "Bold ones"), 2);
  EXPECT_EQ(FindFontCategory(cats, "Script"), -1);

  // The stored 1 wins over the default "0". The next call asks for a font without an entry and
  // gets its default, "1".
  EXPECT_EQ(GetFontCategory("Script", "beta.fnt", "0", Ini()), 1);
  EXPECT_EQ(GetFontCategory("script", "GAMMA.FNT", "1", Ini()), 1);
  SetCurrentFontCategory("Bold ones");
  EXPECT_EQ(GetCurrentFontCategory(), "Bold ones");
  EXPECT_STREQ(Globals.CurFontCat, "Bold ones");
}

}  // namespace
