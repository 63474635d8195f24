// The Vector bar in the main frame over a layout view with the vector edit
// tool: the picked element's numbers, cleared boxes for a Bezier, a typed
// length that moves the node as one step, and only parts taken.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/framework/View.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/ui/propbars/BarPictures.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/VecEditPropBar.h"

namespace {

// Dispatches whatever is queued and returns once the queue is empty. The limit of 10000 messages
// ends the loop even when a window keeps posting to itself.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Hosts the bar, a layout view and an active vector edit tool in a main frame. Only the frame is
// owned here; the view, bar, graphic and tool are plain pointers that SetUp fills in and that must
// not be used once TearDown has run.
class VecEditPropBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    // The display unit is global, so TearDown sets millimetres again for the tests that follow.
    SetDisplayUnits(kUnitsInches);
    // The macro leaves SetUp when the helper fails; otherwise the next lines would go through null
    // pointers.
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1053));
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    // Vector 0 is the start, 1 the line to (3, 4), 2 the arc and 3 the Bezier. Pick() takes these
    // positions.
    shapes_ = Add("shapes", "S 0,0 L 3,4 A 5,6 3,6 1.5707963 B 6,7 7,7 8,6 E");
    tool_ = ActivateVecEditTool(&Editor(), shapes_);
    ASSERT_NE(tool_, nullptr);
  }
  // Undoes SetUp in reverse: the tool is taken from the editor before it is destroyed, both while
  // the frame still holds the view. The settings pointer goes back last, since closing the frame
  // may still use the store.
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
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // Builds the graphic in a local and hands it to the editor. The tests must keep the returned
  // pointer, because g is gone on return. The part flag is set here since the bar accepts nothing
  // else.
  CGraphic* Add(const char* name, const std::string& shape) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName(name);
    VECLIST list;
    AddShape(list, shape);
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    return part;
  }
  // Replaces the tool's pick by the end node of the vector at this position, then has the bar read
  // it. The pick points into the vector itself. A failed assertion leaves only this helper, not
  // the calling test.
  void Pick(int position) {
    tool_->m_pPick = DeleteSELVEC(tool_->m_pPick, false);
    VEC* v = static_cast<VEC*>(shapes_->Vecs->GetAt(position));
    tool_->m_pPick = CreateSELVEC(&Editor(), shapes_, kPickNode, v, &v->end, true, false);
    ASSERT_NE(tool_->m_pPick, nullptr);
    bar_->SetObject(shapes_, true);
  }
  float Value(int id) { return bar_->GetItemValue(id, 0, 0); }
  // A missing control gives "(none)", so a check for an empty box cannot pass merely because the
  // box is not there.
  std::string Text(int id) {
    CWnd* control = bar_->FindItemControl(id);
    return control ? control->GetWindowText() : "(none)";
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CVecEditPropBar* bar_ = nullptr;
  CGraphic* shapes_ = nullptr;
  CVecEditTool* tool_ = nullptr;
};

TEST_F(VecEditPropBarTest, TheBoxesShowTheLineTheArcAndNothingForABezier) {
  ASSERT_EQ(GetVecEditPropBar(), bar_);
  Pick(1);
  EXPECT_EQ(bar_->GetGraphic(), shapes_);
  EXPECT_NEAR(Value(kVecBarX), 3, 1e-3);
  EXPECT_NEAR(Value(kVecBarY), 4, 1e-3);
  EXPECT_NEAR(Value(kVecBarLength), 5, 1e-3);
  // Angles are in radians: the line from (0, 0) to (3, 4) gives about 0.927.
  EXPECT_NEAR(Value(kVecBarAngle), std::atan2(4.0, 3.0), 1e-3);

  // The arc of radius 2 about (3, 6) turning a quarter.
  Pick(2);
  EXPECT_NEAR(Value(kVecBarRadius), 2, 1e-3);
  // For an arc the length runs along the curve, 2 * 1.5707963, and the angle is its turn.
  EXPECT_NEAR(Value(kVecBarLength), 3.14159265, 1e-3);
  EXPECT_NEAR(Value(kVecBarAngle), 1.5707963, 1e-3);

  Pick(3);
  EXPECT_EQ(Text(kVecBarLength), "");
  EXPECT_EQ(Text(kVecBarRadius), "");
  EXPECT_EQ(Text(kVecBarAngle), "");
  // The end node of a Bezier still has a position, so only the three measures are cleared.
  EXPECT_NE(Text(kVecBarX), "");

  // Without a pick every box is empty.
  tool_->Deselect();
  EXPECT_EQ(Text(kVecBarX), "");
}

TEST_F(VecEditPropBarTest, PictureButtonsHavePicturesAndTextButtonsTheirCaptions) {
  // The diagnostic button is there only in diagnostic mode.
  ExpectButtonPictures(*bar_,
                       {169, 23887, 6511, 1264, 1265, 23443, 23442, 167, 24323, 24120, 23711});
  ExpectIconLabels(*bar_, {31025, 31026, 31033, 31011, 31028, 31029});
  for (int command : {246, 123, 124, 281, 23936, 253, 252, 297}) {
    SCOPED_TRACE(command);
    TBBUTTON b{};
    ASSERT_TRUE(bar_->GetButton(bar_->CommandToIndex(command), &b));
    // A negative image index marks a button without a picture; the zero that b starts with would
    // fail here.
    EXPECT_LT(b.iBitmap, 0);
    EXPECT_NE(bar_->GetString(b.iString), "");
  }
}

TEST_F(VecEditPropBarTest, ATypedLengthMovesTheNodeAsOneStep) {
  Pick(1);
  CActionHistory* history = Editor().m_pHistory;
  ASSERT_NE(history, nullptr);
  const int steps = history->GetPosition();
  bar_->ShowItemValue(kVecBarLength, 10, 1, 0, 0, 0);
  // The line starts at (0, 0) and keeps its direction (0.6, 0.8), so a length of 10 puts its end
  // at (6, 8).
  bar_->Apply(bar_->FindItemControl(kVecBarLength), 1);
  const VEC* v = static_cast<VEC*>(shapes_->Vecs->GetAt(1));
  EXPECT_NEAR(v->end.x, 6, 1e-3);
  EXPECT_NEAR(v->end.y, 8, 1e-3);
  ASSERT_EQ(history->GetPosition(), steps + 1);
  // Actions count from zero, so the one just added sits at the old position.
  EXPECT_STREQ(history->GetAt(steps)->GetName(), "Move Vector");
  EXPECT_NEAR(Value(kVecBarLength), 10, 1e-3);
}

TEST_F(VecEditPropBarTest, OnlyPartsAreTakenAndTheSwitchTogglesCommonPointEditing) {
  Pick(1);
  CGraphic* other = Add("other", "S 0,0 L 1,1 E");
  // Add() marks its graphic as a part; turning it into a group gives the bar something to refuse,
  // and it must keep the earlier graphic.
  other->Type &= ~EO_PART;
  other->Type |= EO_GROUP;
  bar_->SetObject(other, true);
  EXPECT_EQ(bar_->GetGraphic(), shapes_);

  EXPECT_FALSE(shapes_->Flags3 & PF3_CVEDITMODE);
  // The same command sets the flag and then clears it. The choice is also remembered outside the
  // graphic.
  EXPECT_TRUE(bar_->OnBarCommand(kVecBarCPE));
  EXPECT_TRUE(shapes_->Flags3 & PF3_CVEDITMODE);
  EXPECT_TRUE(GetLastCommonPointEditing());
  EXPECT_TRUE(bar_->OnBarCommand(kVecBarCPE));
  EXPECT_FALSE(shapes_->Flags3 & PF3_CVEDITMODE);
}

TEST_F(VecEditPropBarTest, TheNodeButtonsFollowThePickAfterTheEditorsRules) {
  // The frame's update runs the editor's menu rules first, then the bar's.
  auto enabled = [&](int id) {
    bar_->OnUpdateCmdUI(frame_.get(), false);
    TBBUTTON b{};
    EXPECT_TRUE(bar_->GetButton(bar_->CommandToIndex(id), &b)) << id;
    return (b.fsState & TBSTATE_ENABLED) != 0;
  };
  struct Case {
    int id;
    bool withoutPick, onALine;
  };
  const Case cases[] = {{123, false, false},   {124, false, true}, {281, false, true},
                        {23936, false, false}, {253, false, true}, {6511, false, true}};
  // This loop has to run before Pick(), as SetUp leaves the tool without a pick.
  for (const Case& c : cases) EXPECT_EQ(enabled(c.id), c.withoutPick) << c.id;
  Pick(1);
  for (const Case& c : cases) EXPECT_EQ(enabled(c.id), c.onALine) << c.id;
}

}  // namespace
