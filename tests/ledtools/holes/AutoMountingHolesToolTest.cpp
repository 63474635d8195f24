// The automatic mounting holes tool on a hosted layout: the hole-row guides
// its bar lays over a 20 x 30 letter, made even, toggled out and in, and
// "Add Holes" leaving hole and cross graphics as one undo step.
#include "ledtools/holes/AutoMountingHolesTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor/LayoutEditor.h"
#include "editor/guides/Guideline.h"
#include "editor/selection/SelectionHooks.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/HostedLayoutView.h"
#include "ui/propbars/led/AutoMountingHolesPropBar.h"

namespace {

// Sent to the frame window as a WM_COMMAND, so the undo test goes through the command path and not
// through a direct call on the history.
constexpr UINT kCmdUndo = 23694;

// Hosts a layout with one selected letter and the tool running on it. The tests then call the
// bar's handlers directly and read the results from the tool's m_Holes, the editor's guides and
// its graphics.
class AutoMountingHolesToolTest : public HostedLayoutViewTest {
 protected:
  // The order matters: the letter has to be in the layout and selected before the tool is started,
  // because a start without a selected graphic only brings up a message. The two fatal checks keep
  // a test body from running on a null letter or tool.
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    CGraphic letter;
    letter.Create(nullptr, nullptr, false);
    letter.SetName("Letter");
    letter.AddRectLoop(0, 30, 20, 0);
    letter.CalcBoundsFromVectors();
    CGraphic* added = Editor().AddPart(letter, false, false, 0);
    ASSERT_NE(added, nullptr);
    Editor().SelectGraphic(added);
    StartAutoMountingHolesTool(Editor());
    tool_ = GetAutoMountingHolesTool();
    ASSERT_NE(tool_, nullptr);
    // The name and size given here come back in the tests: finished holes are called "Quarter",
    // their crosses "Quarter - cross", and each hole measures 0.25.
    tool_->SetPreset(MountingHole(0.25f, "Quarter"));
  }

  // Lists only guides that carry the hole-row flag, so a row toggled off drops out although its
  // guide still exists. The order is that of the editor's walk, and the tests index by it with the
  // lowest row first.
  std::vector<Guideline*> RowGuides() {
    std::vector<Guideline*> rows;
    void* at = nullptr;
    while (Guideline* g = Editor().GetNextGuide(at))
      if (g->flags & kGuideHoleRow) rows.push_back(g);
    return rows;
  }
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> all;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) all.push_back(g);
    return all;
  }
  // Compares y exactly, which works because the rows asked for (7.5, 15 and 22.5) have exact float
  // values.
  int HolesAt(float y) const {
    return static_cast<int>(
        std::count_if(tool_->m_Holes.begin(), tool_->m_Holes.end(),
                      [y](const AutoMountingHole& h) { return h.position.y == y; }));
  }

  // Not owned here; SetUp fetches it once the tool has started.
  CAutoMountingHolesTool* tool_ = nullptr;
  CAutoMountingHolesPropBar bar_;
};

TEST_F(AutoMountingHolesToolTest, RowGuidesSplitTheHeightAndEvenSpacingKeepsTheOuterOnes) {
  bar_.CreateRowGuides(3);
  std::vector<Guideline*> rows = RowGuides();
  ASSERT_EQ(rows.size(), 3u);
  // Three rows cut the height of 30 into four equal parts: 30 / 4 = 7.5, so they lie at 7.5, 15
  // and 22.5.
  EXPECT_FLOAT_EQ(rows[0]->y, 7.5f);
  EXPECT_FLOAT_EQ(rows[1]->y, 15.0f);
  EXPECT_FLOAT_EQ(rows[2]->y, 22.5f);
  // The vector holds pointers to the layout's own guides, so these writes move the real rows and
  // the values after OnEvenGuides can be read without fetching them again.
  rows[1]->y = 9;
  rows[2]->y = 25;
  bar_.OnEvenGuides();
  EXPECT_FLOAT_EQ(rows[0]->y, 7.5f);
  // The outer rows stay at 7.5 and 25, and the middle one goes halfway: (7.5 + 25) / 2 = 16.25.
  EXPECT_FLOAT_EQ(rows[1]->y, 16.25f);
  EXPECT_FLOAT_EQ(rows[2]->y, 25.0f);
  // Made again, the rows replace the old ones.
  bar_.CreateRowGuides(2);
  // The earlier pointers belong to the replaced rows, so the list has to be fetched anew.
  rows = RowGuides();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FLOAT_EQ(rows[0]->y, 10.0f);
  EXPECT_FLOAT_EQ(rows[1]->y, 20.0f);
}

TEST_F(AutoMountingHolesToolTest, RowsCrossTheInsetLetterAndTogglingARowRemovesExactlyItsHoles) {
  bar_.m_InlineAmount = 1;
  bar_.CreateRowGuides(3);
  bar_.OnPreview();
  // Each row crosses the letter set in by 1 at x = 1 and 19: left, centre
  // and right holes.
  ASSERT_EQ(tool_->m_Holes.size(), 9u);
  for (const AutoMountingHole& hole : tool_->m_Holes) {
    EXPECT_TRUE(std::fabs(hole.position.x - 1) < 0.01f || std::fabs(hole.position.x - 10) < 0.01f ||
                std::fabs(hole.position.x - 19) < 0.01f)
        << hole.position.x;
    EXPECT_EQ(hole.size, 0.25f);
  }
  // Kept as a pointer because RowGuides() no longer lists this guide once its flag is off.
  Guideline* middle = RowGuides()[1];
  bar_.OnGuideSelected(middle);
  bar_.OnToggleRowGuide();
  EXPECT_EQ(middle->flags & kGuideHoleRow, 0u);
  EXPECT_EQ(HolesAt(15), 0);
  EXPECT_EQ(HolesAt(7.5f), 3);
  EXPECT_EQ(HolesAt(22.5f), 3);
  // No new selection is needed: the bar still works on the guide last given to OnGuideSelected.
  bar_.OnToggleRowGuide();
  EXPECT_EQ(HolesAt(15), 3);
  EXPECT_EQ(tool_->m_Holes.size(), 9u);
  // A row outside the letter's height gets nothing.
  middle->y = 40;
  bar_.OnGuideMoved(middle);
  // The letter ends at y = 30, so the row at 40 loses its three holes and the rows at 7.5 and 22.5
  // keep three each.
  EXPECT_EQ(tool_->m_Holes.size(), 6u);
}

TEST_F(AutoMountingHolesToolTest, AddHolesLeavesHolesAndCrossesOnTheirLayersAsOneUndoStep) {
  const LONG holes = Editor().GetLayerList().FindLayer("Holes", true)->GetId();
  const LONG crosses = Editor().GetLayerList().FindLayer("Crosshairs", true)->GetId();
  bar_.m_InlineAmount = 1;
  bar_.CreateRowGuides(1);
  tool_->m_Crosses = 1;
  bar_.OnPreview();
  ASSERT_EQ(tool_->m_Holes.size(), 3u);
  // Counted after the preview and before the holes are added, so it is the number a single undo
  // has to restore.
  const std::size_t before = Graphics().size();
  bar_.OnAddHolesAndExit();
  Pump();
  std::vector<std::string> names;
  for (CGraphic* g : Graphics()) names.emplace_back(g->Name);
  // Whole names are compared, so the crosses do not count as "Quarter".
  EXPECT_EQ(std::count(names.begin(), names.end(), "Quarter"), 3);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Quarter - cross"), 3);
  EXPECT_TRUE(RowGuides().empty());
  for (CGraphic* g : Graphics()) {
    if (std::string(g->Name) == "Quarter - cross") EXPECT_EQ(g->GetLayerId(), crosses);
    if (std::string(g->Name) != "Quarter") continue;
    EXPECT_EQ(g->GetLayerId(), holes);
    const FRECT b = g->GetRotatedBounds();
    EXPECT_NEAR(b.Width(), 0.25f, 0.01f);
    // A single row halves the height, 30 / 2 = 15, and every hole is centred on it.
    EXPECT_NEAR((b.bottom + b.top) / 2, 15, 0.01f);
  }
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  // One undo has to take away all six new graphics, three holes and three crosses.
  EXPECT_EQ(Graphics().size(), before);
}

TEST_F(AutoMountingHolesToolTest, WithoutAGraphicTheToolDoesNotStart) {
  // SetUp left the letter selected, so the selection is cleared before the tool is started again.
  Editor().SelectGraphic(nullptr);
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  StartAutoMountingHolesTool(Editor());
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  MessageBoxScript::Disable();
}

// An inline copy: a rectangle in layout units, a dimension when asked.
std::unique_ptr<CGraphic> InlineCopy(float left, float top, float right, float bottom,
                                     bool dimension = false) {
  // The y axis points up, so top is the larger value: (1, 29, 9, 1) spans x 1 to 9 and y 1 to 29.
  auto copy = std::make_unique<CGraphic>();
  copy->Create(nullptr, nullptr, false);
  copy->AddRectLoop(left, top, right, bottom);
  copy->CalcBoundsFromVectors();
  if (dimension) copy->Flags2 |= PF2_DIMENSION;
  return copy;
}

TEST_F(AutoMountingHolesToolTest, TheBarKeepsTheGuideEventsAndOffersTheInlineEdgesAsSnaps) {
  // Selecting a guide asks for the guide bar unless the current bar keeps
  // the guide events.
  std::vector<int> asked;
  SelectionHooks& hooks = GetSelectionHooks();
  const auto formerFind = hooks.findPropBar;
  // Notes every bar id asked for and returns no window, so the test sees the request without a
  // real bar opening.
  hooks.findPropBar = [&](int id) {
    asked.push_back(id);
    return static_cast<HWND>(nullptr);
  };
  Guideline row;
  row.flags = kGuideHorizontal;
  row.y = 12;
  Guideline* guide = Editor().AddGuide(row, false);
  ASSERT_NE(guide, nullptr);
  const POINT at = Editor().RealToWindow(FPOINT(10, 12));
  CPropBar* formerBar = CPropBar::GetCurrentPropBar();
  CPropBar::SetCurrentPropBar(nullptr);
  EXPECT_TRUE(Editor().SelectGuideAt(MAKELPARAM(at.x, at.y)));
  // Only requests for 1060 are counted; other ids may be asked for without failing the test.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), 1060), 1);
  asked.clear();
  CPropBar::SetCurrentPropBar(&bar_);
  EXPECT_TRUE(Editor().SelectGuideAt(MAKELPARAM(at.x, at.y)));
  EXPECT_EQ(std::count(asked.begin(), asked.end(), 1060), 0);
  // With this bar current, the selected guide is handed to it in place of the request.
  EXPECT_EQ(bar_.m_pGuide, guide);
  CPropBar::SetCurrentPropBar(formerBar);
  // The replacement writes to the local list, so the former hook goes back before that list is
  // gone.
  hooks.findPropBar = formerFind;

  // The snaps: both copies' x and y edges, each once; a dimension copy
  // gives none.
  tool_->m_Inlines.clear();
  tool_->m_Inlines.push_back(InlineCopy(1, 29, 9, 1));
  tool_->m_Inlines.push_back(InlineCopy(12, 20, 19, 5));
  tool_->m_Inlines.push_back(InlineCopy(40, 50, 45, 42, true));
  // The 99s show that the lists are filled afresh: they must not appear in the results.
  std::vector<float> xs{99}, ys{99};
  ASSERT_TRUE(bar_.CollectGuideSnaps(Editor(), xs, ys));
  EXPECT_EQ(xs, (std::vector<float>{1, 9, 12, 19}));
  // The copies give y 1 and 29, then 5 and 20, and the result comes out in ascending order across
  // both.
  EXPECT_EQ(ys, (std::vector<float>{1, 5, 20, 29}));
  // Dragged near the second copy's top edge, the guide lies on it.
  CPropBar::SetCurrentPropBar(&bar_);
  ASSERT_TRUE(Editor().StartGuideDrag(0, 0));
  const POINT near = Editor().RealToWindow(FPOINT(10, 20));
  // The pointer is two pixels off the edge on purpose, so the guide reaches exactly 20 only by
  // snapping.
  SendMessage(Editor().GetWorkWindow(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(near.x, near.y + 2));
  EXPECT_FLOAT_EQ(guide->y, 20.0f);
  // The release ends the drag while this bar is still the current one; the former bar is put back
  // afterwards.
  SendMessage(Editor().GetWorkWindow(), WM_LBUTTONUP, 0, MAKELPARAM(near.x, near.y + 2));
  Pump();
  CPropBar::SetCurrentPropBar(formerBar);
  // The base bar gives none: the guide bar's own list is used.
  CPropBar plain;
  EXPECT_FALSE(plain.CollectGuideSnaps(Editor(), xs, ys));
  EXPECT_TRUE(plain.WantsGuideBar());
}

}  // namespace
