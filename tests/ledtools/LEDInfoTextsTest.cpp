// The LED information texts in a layout view, through the LED commands: a
// label under each letter and the totals label, one undo step; an update
// that keeps moved labels and the totals label where the user put them;
// "&" in names; the labels of an upper line lifted over a lower line; no
// row groups when they are switched off; the page fitted to content left
// of the origin; nothing outside the TrueType statistics mode; and the
// respacing commands.
#include "ledtools/commands/LEDInfoTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/records/TTDrawObj.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "ledtools/commands/LEDCommands.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDStatsTexts.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ScopedGlobal.h"

namespace {

class LEDInfoTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    letterTemplate_ = Globals.LetterStatsTemplate;
    Globals.LetterStatsTemplate = "$LETTER\r\n$MOD_COUNT mods\r\n$WATTS w";
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 800, 500));
    float w = 0, h = 0, gx = 0, gy = 0;
    Editor().GetLayoutSizeAndGrid(w, h, gx, gy);
    Editor().SetLayoutSizeAndGrid(100, 60, gx, gy);
  }
  void TearDown() override {
    frame_.reset();
    Globals.LetterStatsTemplate = letterTemplate_;
    MessageBoxScript::Clear();
    Pump();
  }
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  // A w x h letter at (x, y) with the modules of its runs, 1 W each.
  CGraphic* Letter(const char* name, float x, float y, std::vector<int> runs, float w = 4,
                   float h = 5) {
    ledtest::ModuleFields fields;
    CGraphic* g = Editor().EmplaceGraphic<CGraphic>();
    ledtest::FillLetter(*g, name, x, y, runs, &fields, w, h);
    return g;
  }
  std::vector<CGraphic*> Labels() {
    std::vector<CGraphic*> out;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g->Flags5 & PF5_LEDSTATS) out.push_back(g);
    return out;
  }
  CGraphic* Totals() {
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g->Flags4 & PF4_LED_TOTALS) return g;
    return nullptr;
  }
  int GroupCount() {
    int n = 0;
    void* position = nullptr;
    while (CGroup* g = Editor().GetNextGroup(position))
      if (g->GetMemberCount() > 0) ++n;
    return n;
  }

  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
  std::string letterTemplate_;
};

TEST_F(LEDInfoTextsTest, RecreateMakesALabelUnderEachLetterAndTheTotalsAsOneStep) {
  CGraphic* a = Letter("A", 10, 20, {3});
  CGraphic* b = Letter("B", 20, 20, {2, 2});
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  const int steps = history->GetPosition();

  Command(IDM_LED_RECREATE_STATS);
  EXPECT_EQ(GetOpenGroupCount(), 0);
  EXPECT_EQ(history->GetPosition(), steps + 1) << "one undo step";
  const std::vector<CGraphic*> labels = Labels();
  ASSERT_EQ(labels.size(), 2u);
  CLayer* info = Editor().GetLayerList().FindLayer("LED Info", false);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Editor().GetLayerList().GetAt(0), info) << "in front, not under the sign";
  for (CGraphic* letter : {a, b}) {
    SCOPED_TRACE(letter->Name);
    CGraphic* label = FindLEDInfoLabel(Editor(), letter);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->Name), std::string("LED Info: ") + letter->Name);
    EXPECT_EQ(label->LayerID, info->GetId());
    EXPECT_EQ(label->TTDrawObj->Text, BuildLetterStatsText(*letter, true, true));
    EXPECT_EQ(label->TTDrawObj->FontSize(), 0.5f) << "a tenth of the row's height";
    // Under the row by a label height, centred on its letter.
    const FRECT r = label->GetRotatedBounds();
    const FRECT l = letter->GetRotatedBounds();
    EXPECT_NEAR(r.top, l.bottom - 0.5f, 1e-3);
    EXPECT_NEAR((r.left + r.right) / 2, (l.left + l.right) / 2, 1e-3);
    // Black text on a white ground of its own, readable over a dark blank.
    EXPECT_FALSE(label->TTDrawObj->IsTransparent());
    EXPECT_EQ(label->TTDrawObj->BackColor().ToCOLORREF() & 0xFFFFFF, 0xFFFFFFu);
  }
  EXPECT_EQ(FindLEDInfoLabel(Editor(), a)->TTDrawObj->Text, "A\r\n3 mods\r\n3.0 w");
  // The row's labels are one group; the totals label lies below the row.
  EXPECT_EQ(GroupCount(), 1);
  CGraphic* totals = Totals();
  ASSERT_NE(totals, nullptr);
  ASSERT_NE(totals->TTDrawObj, nullptr);
  EXPECT_NE(totals->TTDrawObj->Text.find("7 Total Modules"), std::string::npos)
      << totals->TTDrawObj->Text;
  EXPECT_FLOAT_EQ(totals->TTDrawObj->FontSize(), 0.75f);
  EXPECT_FALSE(totals->TTDrawObj->IsTransparent());
  EXPECT_LT(totals->GetRotatedBounds().top, labels[0]->GetRotatedBounds().bottom);
  EXPECT_EQ(totals->LayerID, info->GetId());

  history->Undo();
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(Totals(), nullptr);
  history->Redo();
  EXPECT_EQ(Labels().size(), 2u);
  EXPECT_NE(Totals(), nullptr);

  // Recreating again replaces the labels rather than adding to them.
  Command(IDM_LED_RECREATE_STATS);
  EXPECT_EQ(Labels().size(), 2u);
  EXPECT_EQ(GroupCount(), 1) << "the emptied row group goes";
}

TEST_F(LEDInfoTextsTest, AnUpdateKeepsMovedLabelsAndTheTotalsWhereTheUserPutThem) {
  CGraphic* a = Letter("A", 10, 20, {3});
  Command(IDM_LED_RECREATE_STATS);
  CGraphic* label = FindLEDInfoLabel(Editor(), a);
  ASSERT_NE(label, nullptr);
  label->MoveTopLeftTo(50, 50);
  Totals()->MoveTopLeftTo(70, 10);
  // The letter gains modules and a second letter comes.
  CLEDRun* run = a->LEDParams.Runs->GetAt(0);
  const CLEDModule extra = *run->GetModule(0);
  run->AddModule(extra);
  run->AddModule(extra);
  CGraphic* b = Letter("B", 20, 20, {1});

  Command(IDM_LED_UPDATE_STATS);
  EXPECT_EQ(FindLEDInfoLabel(Editor(), a), label);
  EXPECT_EQ(label->TTDrawObj->Text, "A\r\n5 mods\r\n5.0 w");
  EXPECT_NEAR(label->GetTopLeft().x, 50, 1e-3);
  EXPECT_NEAR(label->GetTopLeft().y, 50, 1e-3);
  EXPECT_NE(FindLEDInfoLabel(Editor(), b), nullptr) << "a letter without a label gets one";
  CGraphic* totals = Totals();
  EXPECT_NE(totals->TTDrawObj->Text.find("6 Total Modules"), std::string::npos);
  EXPECT_NEAR(totals->GetTopLeft().x, 70, 1e-3);
  EXPECT_NEAR(totals->GetTopLeft().y, 10, 1e-3);

  // Its font size is the user's until a pass resets it (the template
  // dialog's OK): 1.5 times the label height, also on a scaled label.
  totals->TTDrawObj->SetFontSize(3);
  Command(IDM_LED_UPDATE_STATS);
  EXPECT_FLOAT_EQ(totals->TTDrawObj->FontSize(), 3);
  totals->MultiplyScaleFactor(2);
  totals->Update(0, 0);
  LEDInfoPassOptions resetFont;
  resetFont.resetFont = true;
  BuildLEDInfoTexts(Editor(), resetFont);
  EXPECT_FLOAT_EQ(totals->TTDrawObj->FontSize() * totals->scale, 0.75f);

  // Without LED letters the totals label keeps its text.
  const std::string kept = totals->TTDrawObj->Text;
  Editor().DeleteGraphic(a, false, true);
  Editor().DeleteGraphic(b, false, true);
  Command(IDM_LED_UPDATE_STATS);
  ASSERT_EQ(Totals(), totals);
  EXPECT_EQ(totals->TTDrawObj->Text, kept);
}

TEST_F(LEDInfoTextsTest, AnAmpersandStaysSingleInTheLabelText) {
  Letter("R&D", 10, 20, {2});
  Command(IDM_LED_RECREATE_STATS);
  ASSERT_EQ(Labels().size(), 1u);
  // The template-text object doubles it only where it draws.
  EXPECT_EQ(Labels()[0]->TTDrawObj->Text, "R&D\r\n2 mods\r\n2.0 w");
}

TEST_F(LEDInfoTextsTest, TheUpperLinesLabelsMoveAboveItWhenTheyWouldCoverTheLowerLine) {
  // Two lines close together: the upper line's labels (three lines of text
  // at a tenth of its height) would reach into the lower line.
  CGraphic* upper = Letter("U", 10, 30, {2}, 4, 5);
  Letter("L", 10, 27, {2}, 4, 2.5f);
  Command(IDM_LED_RECREATE_STATS);
  CGraphic* label = FindLEDInfoLabel(Editor(), upper);
  ASSERT_NE(label, nullptr);
  const FRECT u = upper->GetRotatedBounds();
  EXPECT_NEAR(label->GetRotatedBounds().bottom, u.top + 0.1f * u.Height(), 1e-3);

  // A third line: nothing moves.
  Letter("T", 10, 10, {2}, 4, 5);
  Command(IDM_LED_RECREATE_STATS);
  label = FindLEDInfoLabel(Editor(), upper);
  EXPECT_NEAR(label->GetRotatedBounds().top, u.bottom - 0.5f, 1e-3);
}

TEST_F(LEDInfoTextsTest, SwitchesModesAndPageFit) {
  {
    // No row groups when they are switched off.
    ScopedGlobal off(Globals.GroupStatsForEachLineOfText, 0);
    Letter("A", 10, 20, {1});
    Letter("B", 20, 20, {1});
    Command(IDM_LED_RECREATE_STATS);
    EXPECT_EQ(Labels().size(), 2u);
    EXPECT_EQ(GroupCount(), 0);
  }
  {
    // Content left of the origin: everything moves to 3 % of the extent's
    // width from it and the page covers it.
    Letter("C", -30, 20, {1});
    Command(IDM_LED_RECREATE_STATS);
    const FRECT extent = Editor().GetGraphicsExtent(false, 0);
    const FRECT all = Editor().GetGraphicsExtent(true, 0);
    EXPECT_GT(extent.left, 0);
    EXPECT_LT(extent.left, 0.05f * all.Width());
    EXPECT_GE(Editor().GetPageWidth(), extent.right - 1e-3);
    EXPECT_GE(Editor().GetPageHeight(), extent.top - 1e-3);
  }
  {
    // Outside the TrueType statistics mode no label is made.
    Command(IDM_LED_RECREATE_STATS);
    Editor().GetLayoutPage().TrueTypeStatsMode = false;
    Command(IDM_LED_RECREATE_STATS);
    EXPECT_TRUE(Labels().empty());
    Editor().GetLayoutPage().TrueTypeStatsMode = true;
  }
}

TEST_F(LEDInfoTextsTest, RespacingPushesCrowdedLabelsApartOrLaysEveryRowOut) {
  ScopedGlobal off(Globals.GroupStatsForEachLineOfText, 0);
  Letter("A", 10, 20, {1});
  Letter("B", 20, 20, {1});
  Letter("C", 30, 20, {1});
  Command(IDM_LED_RECREATE_STATS);
  std::vector<CGraphic*> labels = Labels();
  ASSERT_EQ(labels.size(), 3u);
  std::sort(labels.begin(), labels.end(), [](CGraphic* x, CGraphic* y) {
    return x->GetRotatedBounds().left < y->GetRotatedBounds().left;
  });
  // Crowd the second label onto the first.
  labels[1]->SetLeft(labels[0]->GetRotatedBounds().left + 0.1f);
  labels[1]->Update(0, 0);
  const float thirdLeft = labels[2]->GetRotatedBounds().left;
  CActionHistory* history = CActionHistory::GetCurrent();
  const int steps = history->GetPosition();
  Command(IDM_LED_ENSURE_STATS_SPACING);
  auto gapAfter = [&](int i) {
    const FRECT p = labels[i]->GetRotatedBounds();
    return labels[i + 1]->GetRotatedBounds().left - p.right - 0.15f * p.Width();
  };
  EXPECT_NEAR(gapAfter(0), 0, 1e-3) << "pushed to the gap";
  EXPECT_NEAR(labels[2]->GetRotatedBounds().left, thirdLeft, 1e-3) << "not crowded: stays";
  EXPECT_EQ(history->GetPosition(), steps + 1);
  history->Undo();
  EXPECT_NEAR(labels[1]->GetRotatedBounds().left, labels[0]->GetRotatedBounds().left + 0.1f, 1e-3);
  // Uniform: every label at the gap from its left neighbour.
  Command(IDM_LED_UNIFORM_STATS_SPACING);
  EXPECT_NEAR(gapAfter(0), 0, 1e-3);
  EXPECT_NEAR(gapAfter(1), 0, 1e-3);
}

TEST_F(LEDInfoTextsTest, TheAutomaticUpdateSwitchBuildsTheTextsWhenItComesOn) {
  ScopedGlobal off(Globals.LEDInfoAutoUpdate, 0);
  Letter("A", 10, 20, {1});
  Command(IDM_LEDOPT_INFO_AUTO_UPDATE);
  EXPECT_EQ(Globals.LEDInfoAutoUpdate, 1);
  EXPECT_EQ(Labels().size(), 1u);
  Command(IDM_LEDOPT_INFO_AUTO_UPDATE);
  EXPECT_EQ(Globals.LEDInfoAutoUpdate, 0);
}

TEST_F(LEDInfoTextsTest, TheSelectionCommandMakesTheSelectedGroupOneRow) {
  // A and B stand on two lines but are grouped; C is a line of its own.
  CGraphic* a = Letter("A", 10, 20, {1});
  CGraphic* b = Letter("B", 20, 10, {1});
  CGraphic* c = Letter("C", 10, 40, {1});
  CGroup* group = Editor().AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  Editor().SelectGraphic(group, false, false, 0, 0, 0, false, false);
  Command(IDM_LED_UPDATE_STATS_SELECTION);
  CGraphic* la = FindLEDInfoLabel(Editor(), a);
  CGraphic* lb = FindLEDInfoLabel(Editor(), b);
  CGraphic* lc = FindLEDInfoLabel(Editor(), c);
  ASSERT_TRUE(la && lb && lc);
  // One row from B's bottom to A's top (15 high): its labels hang a tenth
  // of that below its bottom. (The page fit may have moved everything.)
  EXPECT_NEAR(la->GetRotatedBounds().top, b->GetRotatedBounds().bottom - 1.5f, 1e-3);
  EXPECT_NEAR(lb->GetRotatedBounds().top, b->GetRotatedBounds().bottom - 1.5f, 1e-3);
  EXPECT_NEAR(lc->GetRotatedBounds().top, c->GetRotatedBounds().bottom - 0.5f, 1e-3);
}

}  // namespace
