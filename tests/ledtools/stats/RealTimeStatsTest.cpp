// The real-time statistics objects of the active statistics configuration
// on layouts built by the tests: the totals grid, the letter rows under the
// title block, what the update deletes and keeps, and its one undo step.
#include "led/stats/RealTimeStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionHistory.h"
#include "graphics/records/TTDrawObj.h"
#include "led/stats/StatisticsPictures.h"
#include "led/stats/StatsConfigurations.h"
#include "led/stats/VariableText.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"

namespace {

// The tests put letters and text objects into a layout in memory, run UpdateVariableText on it and
// compare the text objects that remain. The fixture replaces the shared statistics configurations
// with two of its own, one of them active, and puts the old ones back afterwards. Totals are
// recognised by their template text and letter rows by IsLetterStatsObject, so an update can be
// checked for what it made, kept and removed. This helper packs one configuration item; its status
// bits decide whether and where it is shown, its order the place in the grid.
StatItem Item(const char* name, const char* description, const char* templateText, int status,
              int order) {
  StatItem item;
  item.SetName(name);
  item.SetDescription(description);
  item.SetTemplate(templateText);
  item.SetStatus(status);
  item.SetOrder(order);
  return item;
}

class RealTimeStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy taken before Clear, since the accessor returns the shared object itself; TearDown
    // assigns the copy back through the same reference.
    saved_ = GetStatsConfigurations();
    StatsConfigurations& all = GetStatsConfigurations();
    all.Clear();
    StatsConfiguration active;
    active.SetName("Test");
    active.SetActive(true);
    active.SetFontHeight(0.01f);  // h = 0.24 on a 24-unit page
    // Added before Watts but with the higher order, so a grid that followed the insertion order
    // would fail the test.
    active.AddItem(Item("Modules", "Modules", "$TOTAL_MODULE_COUNT", kStatShown, 2));
    active.AddItem(Item("Watts", "Watts", "$TOTAL_WATTS", kStatShown, 1));
    // Status 0 lacks the shown bit, so this template must not turn up in any result.
    active.AddItem(Item("Hidden", "Hidden", "$TOTAL_PS", 0, 3));
    active.AddItem(Item("Letter", "Letter", "$LETTER_NAME $LETTER_MODULE_COUNT",
                        kStatShown | kStatLetterItem, 4));
    all.Add(active);
    // Not made active. Its Area item still counts as a statistic, which is why an update deletes a
    // plain object with that template.
    StatsConfiguration other;
    other.SetName("Other");
    other.AddItem(Item("Area", "Area", "$TOTAL_AREA", kStatShown, 1));
    all.Add(other);
    layout_.parts.SetPageSize(24, 12);
  }
  void TearDown() override { GetStatsConfigurations() = saved_; }

  CGraphic* Letter(const char* name, float x) {
    CGraphic* g = layout_.parts.EmplaceGraphic<CGraphic>();
    // One run of three modules at 0.5 watts each, which gives the totals 3 and 1.50.
    ledtest::FillLetter(*g, name, x, 2, {3}, &cell_);
    // The id comes from the whole part of x: 2 gives 102 and 5 gives 105. Letters in one test need
    // different whole parts, or the rows linked to them could not be told apart.
    g->LinkID = LINKID{100 + static_cast<DWORD>(x), 1};
    return g;
  }
  // A statistics object that the user or another configuration made.
  CGraphic* Label(const char* templateText, DWORD flags7 = 0) {
    const std::string text = templateText;
    CGraphic* g = CreateStatsTextObject(layout_.parts, "[text]", 1, 11, 0.2f, &text, false);
    // Added to the flags the object was created with, not put in their place.
    g->Flags7 |= flags7;
    return g;
  }
  // Sorted, so the order in the layout does not matter, but duplicates stay in, so a doubled
  // object shows up in a comparison.
  std::vector<std::string> Templates() {
    std::vector<std::string> out;
    for (CGraphic* g : layout_.Graphics())
      if (g->TTDrawObj && g->TTDrawObj->HasTemplate()) out.push_back(g->TTDrawObj->Template);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<CGraphic*> LetterObjects() {
    std::vector<CGraphic*> out;
    for (CGraphic* g : layout_.Graphics())
      if (IsLetterStatsObject(g)) out.push_back(g);
    return out;
  }

  StatsConfigurations saved_;
  // Declared before layout_, so it is destroyed after it and the mode stays on for the layout's
  // whole life.
  ScopedGlobal realTime_{Globals.EnableRealTimeStats, 1};
  CMemoryLayoutEditor layout_;
  const ledtest::ModuleFields cell_{"P-1", 0.5f, "Cell"};
};

TEST_F(RealTimeStatsTest, TheTotalsGridShowsTheShownItemsAndKeepsUnchangedObjects) {
  Letter("A", 2);
  UpdateVariableText(layout_.parts);
  // A total's template is the item's description, a colon and a line break, then the item's own
  // template. This full text is also the key that finds the object again.
  const std::vector<std::string> expected = {"Modules:\r\n$TOTAL_MODULE_COUNT",
                                             "Watts:\r\n$TOTAL_WATTS"};
  EXPECT_EQ(Templates(), expected);
  CGraphic* modules = FindTotalStatsObject(layout_.parts, expected[0]);
  CGraphic* watts = FindTotalStatsObject(layout_.parts, expected[1]);
  ASSERT_TRUE(modules && watts);
  EXPECT_EQ(modules->TTDrawObj->Text, "Modules:\r\n3");
  EXPECT_EQ(watts->TTDrawObj->Text, "Watts:\r\n1.50");
  // In order, side by side from the margin (0.72) at the row's height.
  const FPOINT first = watts->GetTopLeft();
  EXPECT_NEAR(first.x, 0.72f, 1e-3);
  // 0.72 + 0.72 = 1.44 up the page.
  EXPECT_NEAR(first.y, 0.24f * 3 + 0.72f, 1e-3);
  EXPECT_GT(modules->GetTopLeft().x, first.x);

  UpdateVariableText(layout_.parts);
  // The pointer is compared, not just the text: an unchanged total must remain the same object.
  EXPECT_EQ(FindTotalStatsObject(layout_.parts, expected[0]), modules);
  EXPECT_EQ(Templates(), expected);
}

TEST_F(RealTimeStatsTest, LetterRowsNeedTwoLettersAndATitleBlock) {
  // The title block is there from the start, so the missing rows in the first half are due to the
  // single letter alone.
  CGraphic* block = layout_.AddSquare("BottomEdge", 0, 14, 1);
  block->Flags7 |= kPF7TitleBlock;
  CGraphic* a = Letter("A", 2);
  UpdateVariableText(layout_.parts);
  EXPECT_TRUE(LetterObjects().empty()) << "one letter: no letter objects";

  CGraphic* b = Letter("B", 5);
  UpdateVariableText(layout_.parts);
  std::vector<CGraphic*> objects = LetterObjects();
  ASSERT_EQ(objects.size(), 2u) << "the one letter item once per letter";
  std::vector<std::string> texts;
  for (CGraphic* g : objects) {
    // Each row carries the link id of a letter, which ties it to that letter without a pointer.
    EXPECT_TRUE(g->TTDrawObj->LinkedGraphic == a->LinkID ||
                g->TTDrawObj->LinkedGraphic == b->LinkID);
    texts.push_back(g->TTDrawObj->Text);
    EXPECT_EQ(std::string(g->Name), g->TTDrawObj->Text);
  }
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"A 3", "B 3"}));
  // Updated again, the rows are made anew, not doubled.
  UpdateVariableText(layout_.parts);
  // Collected afresh, because the pointers in objects belong to rows that the second update
  // replaced.
  EXPECT_EQ(LetterObjects().size(), 2u);
}

TEST_F(RealTimeStatsTest, TheLetterBlockEndsThreeHeightsAboveTheBottomEdge) {
  // A title block from 1 to 8 high whose bottom edge reaches up to 7.
  layout_.AddSquare("Frame", 0, 14, 7)->Flags7 |= kPF7TitleBlock;
  CGraphic* edge = layout_.AddSquare("BottomEdge", 0, 14, 6);
  edge->Flags7 |= kPF7TitleBlock;
  Letter("A", 2);
  Letter("B", 5);
  UpdateVariableText(layout_.parts);
  const std::vector<CGraphic*> objects = LetterObjects();
  ASSERT_EQ(objects.size(), 2u);
  // Start values far outside the layout, so the first object sets both limits.
  float top = -1e9f, bottom = 1e9f;
  for (CGraphic* g : objects) {
    const FRECT b = g->GetRotatedBounds();
    top = std::max(top, b.top);
    bottom = std::min(bottom, b.bottom);
  }
  const float h = 0.24f;
  // In numbers, the top is 8 - 0.18 = 7.82 and the bottom 7 + 0.72 = 7.72, so both rows together
  // span just 0.10 units.
  EXPECT_NEAR(top, 8 - 0.75f * h, 0.01f);  // the top stays
  EXPECT_NEAR(bottom, 7 + 3 * h, 0.02f);   // 3h above the edge's top
}

TEST_F(RealTimeStatsTest, OnlyStatisticsObjectsAreDeletedAndOneUndoTakesTheUpdateBack) {
  CActionHistory& history = layout_.EnableHistory();
  Letter("A", 2);
  CGraphic* mine = Label("My note: $DATE");
  CGraphic* titleField = Label("Area:\r\n$TOTAL_AREA", kPF7TitleBlock);
  Label("Area:\r\n$TOTAL_AREA");  // the other configuration's item
  const std::vector<std::string> before = Templates();
  // Counted as well, since the template list does not see the letter.
  const int graphicsBefore = static_cast<int>(layout_.Graphics().size());
  {
    // The scope has to close before Undo is called; its end completes the group that one undo
    // takes back.
    CActionGroupScope step("Create/Update Statistics", 0, "RealTimeStatsTest");
    UpdateVariableText(layout_.parts);
  }
  const std::vector<std::string> after = Templates();
  // One of the two Area objects is gone, the two shown totals are new, and the note stays because
  // its text matches no item.
  const std::vector<std::string> expected = {"Area:\r\n$TOTAL_AREA",
                                             "Modules:\r\n$TOTAL_MODULE_COUNT", "My note: $DATE",
                                             "Watts:\r\n$TOTAL_WATTS"};
  EXPECT_EQ(after, expected);
  const std::vector<CGraphic*> now = layout_.Graphics();
  EXPECT_NE(std::find(now.begin(), now.end(), mine), now.end());
  // The surviving Area object must be the one flagged as title block, which the equal template
  // texts alone cannot tell.
  EXPECT_NE(std::find(now.begin(), now.end(), titleField), now.end());

  history.Undo();
  EXPECT_EQ(Templates(), before);
  EXPECT_EQ(static_cast<int>(layout_.Graphics().size()), graphicsBefore);
}

TEST(RealTimeStatsOffTest, NothingIsPlacedWhileTheModeIsOff) {
  // A plain TEST, because the fixture would switch the mode on.
  ScopedGlobal off(Globals.EnableRealTimeStats, 0);
  CMemoryLayoutEditor layout;
  layout.parts.SetPageSize(24, 12);
  FormatNewStats(layout.parts, nullptr);
  EXPECT_TRUE(layout.Graphics().empty());
}

}  // namespace

TEST_F(RealTimeStatsTest, StatisticsPicturesAreTemplateObjectsWithABitmapInListOrder) {
  Letter("A", 2);  // no template-text object: no bitmap
  CGraphic* first = Label("Modules:\r\n$TOTAL_MODULE_COUNT");
  CGraphic* second = Label("Modules:\r\n$TOTAL_MODULE_COUNT");
  Label("");  // a template-text object without a template
  // Filled beforehand to show that the collecting call replaces the contents: the result is two
  // entries, not three.
  std::vector<CGraphic*> pictures = {first};
  EXPECT_EQ(CollectStatisticsPictures(&layout_.parts, pictures), 2);
  EXPECT_EQ(pictures, (std::vector<CGraphic*>{first, second}));
  // Both labels have this template; the earlier one in the list is returned.
  EXPECT_EQ(FindStatisticsPicture(&layout_.parts, "Modules:\r\n$TOTAL_MODULE_COUNT"), first);
  // Byte for byte: another line break or case finds nothing.
  EXPECT_EQ(FindStatisticsPicture(&layout_.parts, "Modules:\n$TOTAL_MODULE_COUNT"), nullptr);
  EXPECT_EQ(FindStatisticsPicture(&layout_.parts, "modules:\r\n$TOTAL_MODULE_COUNT"), nullptr);
  EXPECT_EQ(FindStatisticsPicture(&layout_.parts, ""), nullptr);
  // Without a layout the vector is still emptied, though it held the two pictures from the call
  // above.
  EXPECT_EQ(CollectStatisticsPictures(nullptr, pictures), 0);
  EXPECT_TRUE(pictures.empty());
}
