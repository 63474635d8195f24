// The contour cut path tool over a layout view with its bar: the gap as a
// share of the object's height (and a share of no height refused), the
// outer loop only without keep interior, a stroked part grown by half its
// stroke first, the contour-cut name on the path and in the bar's list, and
// Done as one undo step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bitmaps/Color6.h"
#include "graphics/groups/Group.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/tools/cutting/CuttingTestSupport.h"
#include "tools/cutting/ContourCutPath.h"
#include "tools/cutting/ContourCutPathTool.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/cutting/ContourCutPathPropBar.h"

namespace {

using namespace cutting_test;

class ContourCutPathToolTest : public CuttingToolTest<CContourCutPathPropBar> {
 protected:
  UINT BarCreationId() const override { return 1204; }
  void SetUp() override {
    savedName_ = Globals.ContourCutName;
    CuttingToolTest::SetUp();
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    InstallContourCutPathTool();
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    CuttingToolTest::TearDown();
    Globals.ContourCutName = savedName_;
  }
  CContourCutPathTool* Start(CBaseGraphic* object) {
    Select(object);
    Command(kCmdContourCutPathTool);
    return GetContourCutPathTool();
  }
  void Type(int id, const char* text) {
    CEditBox* box = bar_->GetItem(id);
    ASSERT_NE(box, nullptr);
    // The box's change notification reaches the tool.
    box->SetWindowText(text);
    Pump();
  }
  std::string Text(int id) {
    CEditBox* box = bar_->GetItem(id);
    return box ? box->GetWindowText() : std::string();
  }
  // The contour the last Done added.
  CGraphic* Added() {
    CGraphic* found = nullptr;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g->IsContourCutPath()) found = g;
    return found;
  }
  std::string savedName_;
};

TEST_F(ContourCutPathToolTest, TheGapFollowsItsShareOfTheHeightAndAShareOfNoHeightIsRefused) {
  CGraphic* square = AddShapePart(Editor(), "square", Rect(0, 0, 2, 2));
  CContourCutPathTool* tool = Start(square);
  ASSERT_NE(tool, nullptr);
  EXPECT_FLOAT_EQ(tool->referenceHeight, 2);
  Type(kCCPGap, "0.25");
  EXPECT_FLOAT_EQ(tool->gap, 0.25f);
  EXPECT_NEAR(tool->gapPercent, 0.125, 1e-6);
  EXPECT_EQ(std::stod(Text(kCCPGapPercent)), 12.5);
  Type(kCCPGapPercent, "50");
  EXPECT_NEAR(tool->gap, 1, 1e-6);

  // A line has no height: its share is refused with a message.
  CGraphic* line = AddShapePart(Editor(), "line", "S 5,1 L 8,1");
  tool = Start(line);
  ASSERT_NE(tool, nullptr);
  EXPECT_FLOAT_EQ(tool->referenceHeight, 0);
  const float gap = tool->gap;
  MessageBoxScript::Clear();
  Type(kCCPGapPercent, "50");
  EXPECT_FLOAT_EQ(tool->gap, gap);
  EXPECT_TRUE(std::isfinite(tool->gapPercent));
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}

TEST_F(ContourCutPathToolTest, TheContourKeepsTheOuterLoopAndGrowsAStrokedPartFirst) {
  struct Case {
    const char* what;
    bool letterO;
    float stroke;
    int keepInterior;
    int loops;
    float grow;  // how far the contour lies outside the shape's box
  } cases[] = {
      {"an O without its interior", true, 0, 0, 1, 0.25f},
      {"an O with its interior", true, 0, 1, 2, 0.25f},
      {"an unstroked square", false, 0, 0, 1, 0.25f},
      {"a square stroked 0.1 wide", false, 0.1f, 0, 1, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic* shape = nullptr;
    if (c.letterO) {
      VECLIST o("VEC");
      AddLetterO(o, FPOINT(0, 0), true);
      shape = AddListPart(Editor(), "O", o);
    } else {
      shape = AddShapePart(Editor(), "square", Rect(0, 0, 2, 2));
    }
    if (c.stroke > 0) {
      shape->SetStroke(CColor6("", "", RGB(0, 0, 0)), false, -1);
      shape->SetStrokeWidth(c.stroke, true, false);
      ASSERT_NEAR(shape->GetStrokeWidth(), c.stroke, 1e-6);
    }
    const FRECT box = shape->GetRotatedBounds();
    CContourCutPathTool* tool = Start(shape);
    ASSERT_NE(tool, nullptr);
    tool->gap = 0.25f;
    tool->keepInterior = c.keepInterior;
    const int steps = history_->GetPosition();
    bar_->OnBarCommand(kCCPDone);
    Pump();
    EXPECT_EQ(history_->GetPosition(), steps + 1);
    CGraphic* contour = Added();
    ASSERT_NE(contour, nullptr);
    EXPECT_STREQ(contour->Name, "Contour Cut Path");
    EXPECT_EQ(contour->Vecs->CountLoops(), c.loops);
    const FRECT b = contour->GetRotatedBounds();
    EXPECT_NEAR(box.left - b.left, c.grow, 2e-3);
    EXPECT_NEAR(b.top - box.top, c.grow, 2e-3);
    // The path is stroked with the cutter's spot colour of the setting.
    const CColor6 stroke = contour->GetStrokeColor();
    EXPECT_TRUE(stroke.IsSpot());
    EXPECT_STREQ(stroke.name, Globals.ContourCutName.c_str());
    ASSERT_TRUE(history_->Undo());
    EXPECT_EQ(Added(), nullptr);
    Editor().DeleteGraphic(shape, false, false);
  }
}

TEST_F(ContourCutPathToolTest, TheNameListHoldsTheSettingAsAThirdEntryAndStoresTheChoice) {
  CGraphic* square = AddShapePart(Editor(), "square", Rect(0, 0, 2, 2));
  Globals.ContourCutName = "PlotterCut";
  ASSERT_NE(Start(square), nullptr);
  ASSERT_EQ(bar_->names.GetCount(), 3);
  EXPECT_EQ(bar_->names.GetLBText(2), "PlotterCut");
  EXPECT_EQ(bar_->names.GetCurSel(), 2);
  bar_->names.SetCurSel(1);
  bar_->OnNameChosen();
  EXPECT_EQ(Globals.ContourCutName, "ContourCut");
  EXPECT_EQ(store_.GetString("Globals.ContourCutName", ""), "ContourCut");
}

}  // namespace
