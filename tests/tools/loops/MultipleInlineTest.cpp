// The multiple inline tool: each loop filled with concentric inlines,
// outermost first (innermost first inside out), the step halved with use
// half, Esc keeping what was finished, the part itself kept, the whole run
// one undo step, and the percentage of the height turned into the amount.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Units.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/ShapeNotation.h"
#include "tools/loops/MultInlineTool.h"
#include "tools/loops/MultipleInline.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/loops/MultipleInlinePropBar.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// The widths of the list's loops in order.
std::vector<int> LoopWidths(VECLIST& list) {
  std::vector<int> widths;
  for (int i = 0; i < list.CountLoops(); ++i) {
    VECLIST one;
    for (VEC* v = list.GetLoopStartAt(i); v; v = list.GetNext(v)) {
      one.AddVec(*v);
      if (v->flags & VT_END) break;
    }
    widths.push_back(static_cast<int>(one.GetBounds().Width() + 0.5f));
  }
  return widths;
}

std::string InfoBarText() {
  return CInfoBarCtrl::Get().GetAreaText(CInfoBarCtrl::Get().GetCurrentArea());
}

constexpr const char* kSquare = "S 0,0 L 10,0 L 10,10 L 0,10 L 0,0 E";
constexpr const char* kTwoSquares =
    "S 0,0 L 10,0 L 10,10 L 0,10 L 0,0 E S 20,0 L 30,0 L 30,10 L 20,10 L 20,0 E";

TEST(MultipleInlineTest, EachLoopGivesItsOutlineThenItsInlines) {
  struct Case {
    const char* what;
    double step;
    bool insideOut;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {"outermost first", -2, false, {10, 6, 2}},
      {"inside out", -2, true, {2, 6, 10}},
      {"a step too large", -6, false, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VECLIST square;
    AddShape(square, kSquare);
    bool interrupted = true;
    VECLIST* result = InlineLoops(square, c.step, c.insideOut, nullptr, &interrupted);
    EXPECT_EQ(LoopWidths(*result), c.widths);
    EXPECT_FALSE(interrupted);
    VECLIST::Destroy(result);
  }
}

TEST(MultipleInlineTest, EscKeepsTheLoopsFinishedBeforeIt) {
  VECLIST squares;
  AddShape(squares, kTwoSquares);
  int asked = 0;
  bool interrupted = false;
  // The first square asks twice (its two inlines); the third ask, in the
  // second square, finds Esc.
  VECLIST* result = InlineLoops(
      squares, -2, false, [&asked]() { return ++asked == 3; }, &interrupted);
  EXPECT_TRUE(interrupted);
  EXPECT_EQ(LoopWidths(*result), (std::vector<int>{10, 6, 2}));
  VECLIST::Destroy(result);
}

class MultipleInlineToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    SetDisplayUnits(kUnitsInches);
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1115));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("letter");
    VECLIST list;
    AddShape(list, "S 0,0 L 8,0 L 8,4 L 0,4 L 0,0 E");
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
    letter_ = Editor().AddPart(g, false, false, 0);
    letter_->Type |= EO_PART;
    Editor().SelectGraphic(letter_, false, false, 0, 0, 0, false, true);
  }
  void TearDown() override {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
    SetDisplayUnits(kUnitsMillimetres);
    CurrentSettingsStore = saved_;
  }
  // Ends the tool the set-up left current and makes the Multiple Inline
  // tool current over the layout; null when it was not made.
  CMultInlineTool* StartTool() {
    if (CEditTool* old = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(old, &Editor());
    }
    CEditTool* made = CreateEditTool(&MultInlineToolProc, &Editor(), 0, 0);
    Editor().SetEditTool(made);
    return dynamic_cast<CMultInlineTool*>(made);
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> out;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) out.push_back(g);
    return out;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CMultipleInlinePropBar* bar_ = nullptr;
  CGraphic* letter_ = nullptr;
};

TEST_F(MultipleInlineToolTest, FiftyPercentOfAGraphicFourHighIsTwoAndHalfStepsByOne) {
  CMultInlineTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_FLOAT_EQ(tool->GetHeight(), 4);
  bar_->SetItemWindowText(kMultInlinePercent, "50%");
  tool->OnCommand(MAKEWPARAM(kMultInlinePercent, EN_CHANGE), 0);
  EXPECT_FLOAT_EQ(bar_->m_Amount, 2);

  // With use half the step is 1: the 8 x 4 outline, then 6 x 2.
  CActionHistory* history = Editor().m_pHistory;
  const int steps = history->GetPosition();
  bar_->m_bUseHalf = 1;
  ASSERT_EQ(MultipleInline(Editor(), bar_->m_Amount, true, false), 1);
  const std::vector<CGraphic*> graphics = Graphics();
  ASSERT_EQ(graphics.size(), 2u);
  EXPECT_EQ(graphics[0], letter_);
  EXPECT_EQ(letter_->Vecs->CountLoops(), 1);
  EXPECT_EQ(LoopWidths(*graphics[1]->Vecs), (std::vector<int>{8, 6}));
  // One step takes the whole run back.
  EXPECT_EQ(history->GetPosition(), steps + 1);
  ASSERT_TRUE(history->Undo());
  Pump();
  EXPECT_EQ(Graphics().size(), 1u);
}

// An amount typed into the bar is run by Apply while the box still has
// the keyboard: the bar's Apply button hands the focused box along.
TEST_F(MultipleInlineToolTest, ApplyRunsTheAmountJustTypedInTheFocusedBox) {
  CMultInlineTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  CWnd* box = bar_->FindItemControl(kMultInlineAmount);
  ASSERT_NE(box, nullptr);
  SetFocus(box->GetSafeHwnd());
  Pump();
  ASSERT_EQ(GetFocus(), box->GetSafeHwnd());
  bar_->SetItemWindowText(kMultInlineAmount, "1");
  tool->OnCommand(MAKEWPARAM(kMultInlineAmount, EN_CHANGE), 0);
  ASSERT_TRUE(bar_->OnBarCommand(kMultInlineDone));
  Pump();
  const std::vector<CGraphic*> graphics = Graphics();
  ASSERT_EQ(graphics.size(), 2u);
  // The 8 x 4 outline, then 6 x 2 and 4 x 0 gone: steps of 1.
  EXPECT_EQ(LoopWidths(*graphics[1]->Vecs), (std::vector<int>{8, 6}));
}

// A word typed as the amount, or as the percent, is no number: the info
// bar says so, as the other boxes' rule does, the last amount stays (the
// other box with it), Done runs nothing, and a number typed again takes
// the rule away.
TEST_F(MultipleInlineToolTest, AWordTypedAsTheAmountOrThePercentKeepsTheLastAmountAndSaysSo) {
  CMultInlineTool* made = StartTool();
  ASSERT_NE(made, nullptr);
  ResetInfoBarHoldForTest();
  SetInfoBarText("", 0, 0);
  CWnd* amount = bar_->FindItemControl(kMultInlineAmount);
  CWnd* percent = bar_->FindItemControl(kMultInlinePercent);
  ASSERT_NE(amount, nullptr);
  ASSERT_NE(percent, nullptr);
  auto type = [](CWnd* box, const std::string& text) {
    SetFocus(box->GetSafeHwnd());
    Pump();
    box->SendMessage(EM_SETSEL, 0, -1);
    for (char c : text) box->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 0);
    Pump();
  };
  const std::string rule = "Please enter a number.";
  // The box the word goes into, and the number typed there afterwards,
  // which makes the amount 1 of the height 4.
  const struct {
    CWnd* box;
    const char* number;
  } cases[] = {{amount, "1"}, {percent, "25%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    type(amount, "2");
    ASSERT_FLOAT_EQ(bar_->m_Amount, 2);
    ASSERT_EQ(percent->GetWindowText(), "50.00%");
    type(c.box, "abc");
    ASSERT_EQ(c.box->GetWindowText(), "abc");
    EXPECT_EQ(InfoBarText(), rule);
    EXPECT_FLOAT_EQ(bar_->m_Amount, 2);
    if (c.box == amount)
      EXPECT_EQ(percent->GetWindowText(), "50.00%");
    else
      EXPECT_FLOAT_EQ(bar_->GetItemValue(kMultInlineAmount, 0, 0), 2);
    ASSERT_TRUE(bar_->OnBarCommand(kMultInlineDone));
    Pump();
    EXPECT_EQ(Graphics().size(), 1u);
    EXPECT_EQ(Editor().GetTool(), static_cast<CEditTool*>(made));
    type(c.box, c.number);
    EXPECT_EQ(InfoBarText(), "");
    EXPECT_FLOAT_EQ(bar_->m_Amount, 1);
  }
}

}  // namespace
