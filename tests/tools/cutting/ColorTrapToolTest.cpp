// The colour trap over a layout view with its bar: the spread and the choke
// of a red letter on a blue field measured against the letter's perimeter
// times the amount, the amount typed with a unit, the mode taken only at
// Done, and the command refused for a group of three.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bitmaps/Color6.h"
#include "core/GeomConstants.h"
#include "graphics/groups/Group.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/tools/cutting/CuttingTestSupport.h"
#include "tools/cutting/ColorTrapTool.h"
#include "tools/cutting/CookieCut.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/cutting/ColorTrapPropBar.h"

namespace {

using namespace cutting_test;

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

class ColorTrapToolTest : public CuttingToolTest<CColorTrapPropBar> {
 protected:
  UINT BarCreationId() const override { return 1203; }
  void SetUp() override {
    CuttingToolTest::SetUp();
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    InstallColorTrapTool();
    field_ = AddShapePart(Editor(), "field", Rect(-1, -0.5f, 3, 3.5f));
    field_->SetFillColor(CColor6("", "", kBlue), 0);
    VECLIST o("VEC");
    letterArea_ = AddLetterO(o, FPOINT(0, 0), true).area;
    letter_ = AddListPart(Editor(), "O", o);
    letter_->SetFillColor(CColor6("", "", kRed), 0);
    group_ = GroupTwoGraphics(Editor(), field_, letter_, true);
    ASSERT_NE(group_, nullptr);
    Select(group_);
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    CuttingToolTest::TearDown();
  }
  CColorTrapTool* Start() {
    Command(kCmdColorTrapping);
    return GetColorTrapTool();
  }
  void TypeAmount(const char* text) {
    CEditBox* box = bar_->GetItem(kCTAmount);
    ASSERT_NE(box, nullptr);
    box->SetWindowText(text);
    GetColorTrapTool()->OnCommand(MAKEWPARAM(kCTAmount, 0x300), 0);
  }
  // The graphics of the editor other than the given ones.
  std::vector<CGraphic*> Others(std::initializer_list<CGraphic*> known) {
    std::vector<CGraphic*> out;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (std::find(known.begin(), known.end(), g) == known.end()) out.push_back(g);
    return out;
  }

  CGraphic* field_ = nullptr;
  CGraphic* letter_ = nullptr;
  CGroup* group_ = nullptr;
  double letterArea_ = 0;
  // The O's outer circle has radius 1 and its hole 0.5.
  const double perimeter_ = 2 * kPi * 1.5;
};

TEST_F(ColorTrapToolTest, SpreadGrowsTheLetterByItsPerimeterTimesTheAmount) {
  ASSERT_NE(Start(), nullptr);
  TypeAmount("0.05");
  bar_->ShowMode(1);
  const int steps = history_->GetPosition();
  bar_->OnBarCommand(kCTDone);
  Pump();
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  CGraphic* spread = nullptr;
  for (CGraphic* g : Others({}))
    if (std::string(g->Name) == "Spread") spread = g;
  ASSERT_NE(spread, nullptr);
  const double expected = letterArea_ + perimeter_ * 0.05;
  EXPECT_NEAR(LayoutArea(spread), expected, expected * 0.01);
  EXPECT_EQ(GetColorTrapTool(), nullptr);
}

TEST_F(ColorTrapToolTest, ChokeCutsTheFieldByTheLetterShrunkByTheAmount) {
  const double fieldArea = LayoutArea(field_);
  ASSERT_NE(Start(), nullptr);
  // A unit typed with the amount is converted to inches: 1.27 mm.
  TypeAmount("1.27mm");
  EXPECT_NEAR(bar_->trapAmount, 0.05, 1e-5);
  bar_->ShowMode(0);
  bar_->OnBarCommand(kCTDone);
  Pump();
  EXPECT_EQ(bar_->mode, 0);
  // The kept copy of the letter, and the field with the shrunk hole in the
  // field's colour.
  CGraphic* copy = nullptr;
  CGraphic* choked = nullptr;
  for (CGraphic* g : Others({})) {
    if (std::fabs(LayoutArea(g) - letterArea_) < letterArea_ * 1e-3)
      copy = g;
    else if (LayoutArea(g) < fieldArea)
      choked = g;
  }
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(choked, nullptr);
  EXPECT_EQ(choked->GetFillRGB() & 0xFFFFFF, kBlue);
  const double hole = letterArea_ - perimeter_ * 0.05;
  EXPECT_NEAR(fieldArea - LayoutArea(choked), hole, hole * 0.01);

  ASSERT_TRUE(history_->Undo());
  EXPECT_NEAR(LayoutArea(field_), fieldArea, 1e-6);
  EXPECT_NEAR(LayoutArea(letter_), letterArea_, letterArea_ * 1e-3);
}

TEST_F(ColorTrapToolTest, TheModeChangesOnlyAtDoneAndTheAmountStartsFromTheSetting) {
  store_.SetFloat("m_nTrapOutline", 0.1f);
  bar_->LoadAmount();
  ASSERT_NE(Start(), nullptr);
  bar_->UpdateBar();
  EXPECT_NEAR(bar_->GetItemValue(kCTAmount, 0, 0), 0.1, 1e-6);
  EXPECT_EQ(bar_->mode, 1);
  // A click on the choke radio shows it; the stored mode stays.
  bar_->OnBarCommand(kCTChoke);
  EXPECT_EQ(bar_->IsItemChecked(kCTChoke), 1);
  EXPECT_EQ(bar_->mode, 1);
  // The next first update starts again from the setting.
  TypeAmount("0.3");
  EXPECT_NEAR(bar_->trapAmount, 0.3, 1e-6);
  bar_->LoadAmount();
  EXPECT_NEAR(bar_->trapAmount, 0.1, 1e-6);
}

TEST_F(ColorTrapToolTest, AGroupOfThreeBeepsAndStartsNoTrap) {
  CGraphic* third = AddShapePart(Editor(), "third", Rect(5, 5, 6, 6));
  CBaseGraphic::SetOwner(third, group_, false, false);
  group_->RecalcBounds(true, true, false, false, false);
  Select(group_);
  Command(kCmdColorTrapping);
  EXPECT_EQ(GetColorTrapTool(), nullptr);
  EXPECT_FALSE(Editor().GetTool() && dynamic_cast<CColorTrapTool*>(Editor().GetTool()));
}

}  // namespace
