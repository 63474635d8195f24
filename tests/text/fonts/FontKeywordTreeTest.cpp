/*
 * Tests the keyword tree behind the font category combo box, from the database rows to the texts
 * on show. BuildKeywords loads the keywords, BuildVisibleKeywords derives the rows now open to
 * view, and FillKeywordCombo puts them into a real combo box, whose texts the tests read back. A
 * toggle shows once the visible rows are built again, so the helper Shown repeats the last two
 * steps. Two kinds of index are in use: ToggleKeyword counts the loaded keywords, GetCategoryPath
 * the visible rows with their two fixed entries.
 */
#include "text/fonts/FontKeywordTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestParentWindow.h"
#include "tests/support/TestPaths.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ComboTexts(HWND combo) {
  std::vector<std::string> texts;
  const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // CB_GETLBTEXTLEN leaves out the ending zero that CB_GETLBTEXT writes, so the buffer is one
    // longer and is cut afterwards: "(TrueType)" has 10 characters and is read into 11.
    std::string text(static_cast<std::size_t>(SendMessage(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
    SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    texts.push_back(text);
  }
  return texts;
}

// Top keywords A (children A1 > A1x and A2) and B (no children), and C
// whose only font the font list does not know (its child C1 has one).
class FontKeywordTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(TempPath(std::string("kt-") + info->name()));
    for (const char* f : {"data", "Fonts", "FontKeywords"}) fs::create_directories(root_ / f);
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root_ / "Fonts" / "HELVM.FNT");
    fonts_ = std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    fonts_->Reload(0);
    db_ = std::make_unique<CFontKeywordDB>((root_ / "FontKeywords").string(), fonts_.get());
    ASSERT_TRUE(db_->Open(true));
    // Adds a keyword and gives it one font. The node for AssignFont is put together from the new
    // id and not read back from the database.
    auto add = [&](const char* name, std::int64_t parent, const char* font) {
      const std::int64_t id = db_->AddKeyword(name, parent);
      db_->AssignFont(font, FontKeywordNode(name, id, parent));
      return id;
    };
    a_ = add("A", 0, "HELVM.FNT");
    a1_ = add("A1", a_, "HELVM.FNT");
    add("A1x", a1_, "HELVM.FNT");
    add("A2", a_, "HELVM.FNT");
    b_ = add("B", 0, "HELVM.FNT");
    const std::int64_t c = add("C", 0, "GONE.FNT");
    add("C1", c, "HELVM.FNT");
    tree_.SetDatabase(db_.get());
    parent_ = MakeTestParentWindow();
    combo_ = CreateControlWindow(kComboBoxClass, "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 24,
                                 parent_, 100);
  }
  // The combo box is a child of this window and is destroyed with it.
  void TearDown() override { DestroyWindow(parent_); }
  std::vector<std::string> Shown() {
    tree_.BuildVisibleKeywords();
    tree_.FillKeywordCombo(combo_);
    return ComboTexts(combo_);
  }
  fs::path root_;
  std::unique_ptr<CFontManager> fonts_;
  std::unique_ptr<CFontKeywordDB> db_;
  CFontKeywordTree tree_;
  HWND parent_ = nullptr, combo_ = nullptr;
  std::int64_t a_ = 0, a1_ = 0, b_ = 0;
};

// The 6 are A, A1, A1x, A2, B and C1 of the seven keywords added.
TEST_F(FontKeywordTreeTest, AFreshTreeShowsTheTopKeywordsAndTogglesOpenTheirChildren) {
  // C is left out; C1 is collected but cannot be reached from the root.
  EXPECT_EQ(tree_.BuildKeywords(true, false), 6);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"(All Fonts)", "(TrueType)", "   A", "   B"}));
  const auto& visible = tree_.GetVisibleKeywords();
  // The first fixed entry lacks the flag, as it stands for the root above A and B; "(TrueType)" is
  // a leaf.
  EXPECT_FALSE(visible[0].Flags & FontKeywordNode::kNoChildren);
  EXPECT_TRUE(visible[1].Flags & FontKeywordNode::kNoChildren);

  // 0 is A, the first loaded keyword, although A stands in combo row 2.
  tree_.ToggleKeyword(0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"(All Fonts)", "(TrueType)", "   A", "      A1",
                                               "      A2", "   B"}));
  // 1 is A1. Its child appears in row 4, indented by nine spaces, three for each of its levels.
  tree_.ToggleKeyword(1);
  EXPECT_EQ(Shown()[4], "         A1x");
  // Toggles outside the keywords change nothing.
  tree_.ToggleKeyword(-1);
  tree_.ToggleKeyword(40);
  // Two fixed entries and A, A1, A1x, A2 and B.
  EXPECT_EQ(Shown().size(), 7u);

  std::string path;
  FontKeywordNode record;
  // Here 4 is a visible row. The path names the keywords from the top down and leaves out "(All
  // Fonts)"; a fixed entry gives its own text.
  ASSERT_TRUE(tree_.GetCategoryPath(4, path, &record));
  EXPECT_EQ(path, "A > A1 > A1x");
  EXPECT_STREQ(record.Name, "A1x");
  ASSERT_TRUE(tree_.GetCategoryPath(1, path, nullptr));
  EXPECT_EQ(path, "(TrueType)");
  // The visible rows run from 0 to 6.
  EXPECT_FALSE(tree_.GetCategoryPath(8, path, nullptr));

  // Rebuilding closes every keyword again.
  tree_.BuildKeywords(true, false);
  EXPECT_EQ(Shown().size(), 4u);
}

TEST_F(FontKeywordTreeTest, WithoutADatabaseOnlyTheFixedEntriesShow) {
  CFontKeywordTree empty;
  EXPECT_EQ(empty.BuildKeywords(true, true), 0);
  empty.BuildVisibleKeywords();
  empty.FillKeywordCombo(combo_);
  EXPECT_EQ(ComboTexts(combo_), (std::vector<std::string>{"(All Fonts)", "(TrueType)"}));
  // A database that is set but closed counts as none: the rebuild finds no keywords.
  db_->Close();
  EXPECT_EQ(tree_.BuildKeywords(true, false), 0);
}

}  // namespace
