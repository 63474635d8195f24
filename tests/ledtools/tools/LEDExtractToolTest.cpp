// The LED extract tool on a hosted layout of three letters: shapes listed
// by a click or a band (Ctrl toggling), a listed shape taken out with its
// copy as one undo step, extracting only what was picked since the last
// time into a group above the page, the reference marks giving the bar's
// new width and the group scaled to it, and the tool's settings and hook
// given back when it ends.
#include "ledtools/edit/LEDExtractTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/LayoutEditor.h"
#include "editor/modes/EditorMode.h"
#include "graphics/Graphic.h"
#include "render/DrawHook.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "ui/propbars/led/LEDExtractPropBar.h"

namespace {

constexpr UINT kCmdUndo = 23694;

bool g_combine = false;
int g_combineAsked = 0;
std::string g_typed;
int g_lengthAsked = 0;

bool AnswerCombine() {
  ++g_combineAsked;
  return g_combine;
}

bool AnswerLength(std::string& text) {
  ++g_lengthAsked;
  text = g_typed;
  return true;
}

class LEDExtractToolTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    g_combine = false;
    g_combineAsked = g_lengthAsked = 0;
    SetExtractPromptsForTest(&AnswerCombine, &AnswerLength);
    // The edge tests of the standard engine (the program's first), and this
    // fixture's bar, whatever tests before chose.
    SelectDrawingEngine(kStandardDrawingMode, true);
    SetLEDExtractBarLink(&bar_);
    a_ = AddLetter("A", 1, 4);
    b_ = AddLetter("B", 5, 8);
    c_ = AddLetter("C", 9, 12);
  }
  void TearDown() override {
    if (GetLEDExtractTool()) Editor().ResetEditTool(false);
    Pump();
    SetExtractPromptsForTest(nullptr, nullptr);
    HostedLayoutViewTest::TearDown();
  }
  CGraphic* AddLetter(const char* name, float left, float right) {
    CGraphic letter;
    letter.Create(nullptr, nullptr, false);
    letter.SetName(name);
    letter.AddRectLoop(left, 6, right, 2);
    letter.CalcBoundsFromVectors();
    return Editor().AddPart(letter, false, false, 0);
  }
  CLEDExtractTool& Start() {
    ExtractToolCommand(Editor());
    CLEDExtractTool* tool = GetLEDExtractTool();
    EXPECT_NE(tool, nullptr);
    return *tool;
  }
  POINT Pixel(float x, float y) { return Editor().RealToWindow(FPOINT(x, y)); }
  // A band from one layout corner to the other.
  void Band(CLEDExtractTool& tool, float x0, float y0, float x1, float y1, bool ctrl) {
    const POINT p = Pixel(x0, y0), q = Pixel(x1, y1);
    tool.PressAt(p.x, p.y);
    tool.DragTo(q.x, q.y);
    tool.ReleaseAt(q.x, q.y, ctrl);
  }
  std::vector<CGraphic*> Sources(const CLEDExtractTool& tool) {
    std::vector<CGraphic*> out;
    for (const ExtractItem& item : tool.Items()) out.push_back(item.Source);
    return out;
  }
  void Undo() {
    SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
    Pump();
  }

  CLEDExtractPropBar bar_;
  CGraphic* a_ = nullptr;
  CGraphic* b_ = nullptr;
  CGraphic* c_ = nullptr;
};

TEST_F(LEDExtractToolTest, BandsAddAndCtrlTogglesButASmallMoveIsAClick) {
  CLEDExtractTool& tool = Start();
  // Around A and B only.
  Band(tool, 0.5f, 7, 8.5f, 1, false);
  EXPECT_EQ(Sources(tool), (std::vector<CGraphic*>{a_, b_}));
  EXPECT_EQ(bar_.ExtractedCount, 2);
  // Without Ctrl a band lists again what is listed.
  Band(tool, 4.5f, 7, 8.5f, 1, false);
  EXPECT_EQ(Sources(tool), (std::vector<CGraphic*>{a_, b_, b_}));
  // With Ctrl each shape in the band is toggled: B out (its first entry),
  // C in.
  Band(tool, 4.5f, 7, 12.5f, 1, true);
  EXPECT_EQ(Sources(tool), (std::vector<CGraphic*>{a_, b_, c_}));
  // A press moved 4 pixels is a click, not a band; 40 pixels right of C
  // nothing is under it.
  const POINT c = Pixel(12, 4);
  const POINT p{c.x + 40, c.y};
  tool.PressAt(p.x, p.y);
  tool.DragTo(p.x + 4, p.y - 4);
  EXPECT_FALSE(tool.IsDragging());
  tool.ReleaseAt(p.x + 4, p.y - 4, false);
  EXPECT_EQ(tool.Items().size(), 3u);
  // A band that holds nothing changes nothing.
  tool.PressAt(p.x, p.y);
  tool.DragTo(p.x + 30, p.y - 30);
  EXPECT_TRUE(tool.IsDragging());
  tool.ReleaseAt(p.x + 30, p.y - 30, false);
  EXPECT_EQ(tool.Items().size(), 3u);
}

TEST_F(LEDExtractToolTest, ASecondExtractCopiesOnlyTheNewPicksAboveThePage) {
  CLEDExtractTool& tool = Start();
  const float pageHeight = Editor().GetPageHeight();
  const int before = Editor().GetGraphicCount();
  tool.ToggleItem(a_, false);
  tool.ToggleItem(b_, false);
  tool.Extract();
  ASSERT_NE(tool.Items()[0].Copy, nullptr);
  ASSERT_NE(tool.Items()[1].Copy, nullptr);
  CGraphic* copyA = tool.Items()[0].Copy;
  EXPECT_NEAR(copyA->GetRotatedBounds().bottom, a_->GetRotatedBounds().bottom + pageHeight, 1e-3);
  CBaseGraphic* group = Editor().GetCurrentObject();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->Type & EO_GROUP);
  EXPECT_EQ(copyA->OwnerGroup, group);
  EXPECT_EQ(Editor().GetGraphicCount(), before + 2);

  tool.ToggleItem(c_, false);
  tool.Extract();
  EXPECT_EQ(tool.Items()[0].Copy, copyA) << "an extracted shape is not copied again";
  ASSERT_NE(tool.Items()[2].Copy, nullptr);
  EXPECT_NE(tool.Items()[2].Copy->OwnerGroup, group) << "the new copies form a new group";
  EXPECT_EQ(Editor().GetGraphicCount(), before + 3);
}

TEST_F(LEDExtractToolTest, ClickingAListedShapeAgainDeletesItsCopyAsOneUndoStep) {
  CLEDExtractTool& tool = Start();
  tool.ToggleItem(a_, false);
  tool.Extract();
  const int withCopy = Editor().GetGraphicCount();
  tool.ToggleItem(a_, false);
  EXPECT_TRUE(tool.Items().empty());
  EXPECT_EQ(Editor().GetGraphicCount(), withCopy - 1);
  Editor().ResetEditTool(false);
  Pump();
  Undo();
  EXPECT_EQ(Editor().GetGraphicCount(), withCopy) << "one undo brings the copy back";
}

TEST_F(LEDExtractToolTest, MarkedEdgesAndTwentyFourGiveTheNewWidthThatScalesTheGroup) {
  CLEDExtractTool& tool = Start();
  bar_.ShowNewHeight(3);
  tool.ToggleItem(a_, false);
  tool.ToggleItem(b_, false);
  tool.Extract();
  // One mark alone asks nothing.
  tool.LastPicked = b_;
  g_typed = "24";
  tool.NotifyTool(10);
  EXPECT_EQ(g_lengthAsked, 0);
  tool.NotifyTool(11);
  EXPECT_EQ(g_lengthAsked, 1);
  // The page fit of the extract moved everything: B's edges as they are now.
  EXPECT_FLOAT_EQ(tool.MarkLeft, b_->GetRotatedBounds().left);
  EXPECT_FLOAT_EQ(tool.MarkRight, b_->GetRotatedBounds().right);
  EXPECT_FLOAT_EQ(bar_.GetNewWidth(), 24);
  EXPECT_FLOAT_EQ(bar_.GetNewHeight(), 0) << "New Height: is emptied";

  tool.ApplyScale();
  CBaseGraphic* group = Editor().GetCurrentObject();
  ASSERT_NE(group, nullptr);
  EXPECT_NEAR(group->GetRotatedBounds().right - group->GetRotatedBounds().left, 24, 1e-2);
}

TEST_F(LEDExtractToolTest, TheToolGivesBackPreCalcModeAndTheHookWhenItEnds) {
  Globals.PreCalcMode = 1;
  Start();
  EXPECT_EQ(Globals.PreCalcMode, 0);
  EXPECT_NE(GetDrawHook(), nullptr);
  Editor().ResetEditTool(false);
  Pump();
  EXPECT_EQ(GetLEDExtractTool(), nullptr);
  EXPECT_EQ(Globals.PreCalcMode, 1);
  EXPECT_EQ(GetDrawHook(), nullptr);
}

TEST_F(LEDExtractToolTest, CoincidentCopiesAreCombinedWhenTheUserSaysYes) {
  AddLetter("A copy", 1, 4);
  EXPECT_EQ(Editor().CombineCoincidentLoops(true), 1);
  const int count = Editor().GetGraphicCount();
  g_combine = true;
  Start();
  EXPECT_EQ(g_combineAsked, 1);
  EXPECT_EQ(Editor().GetGraphicCount(), count - 1);
  EXPECT_EQ(Editor().CombineCoincidentLoops(true), 0);
}

}  // namespace

namespace {

TEST_F(LEDExtractToolTest, TheNearerEdgeWinsAndTheFirstInEditorOrderOnATie) {
  CLEDExtractTool& tool = Start();
  // Tall letters whose left edges lie 5 apart, Q's twin on top of Q.
  auto tall = [this](const char* name, float left) {
    CGraphic letter;
    letter.Create(nullptr, nullptr, false);
    letter.SetName(name);
    letter.AddRectLoop(left, 30, 40, 2);
    letter.CalcBoundsFromVectors();
    return Editor().AddPart(letter, false, false, 0);
  };
  CGraphic* p = tall("P", 20);
  CGraphic* q = tall("Q", 25);
  CGraphic* twin = tall("Q twin", 25);
  Editor().RegenAllGraphics(true, false);
  Pump();
  const float unit = static_cast<float>(Editor().RealToWindowLength(10)) / 10;
  ASSERT_GT(unit * 5, 2.0f * kExtractPickTolerance / 1.5f) << "both edges within reach";
  CGraphic* picked = nullptr;
  const POINT nearP = Pixel(22, 16);
  ASSERT_TRUE(tool.PickAt(nearP.x, nearP.y, true, picked));
  EXPECT_EQ(picked, p);
  const POINT nearQ = Pixel(23, 16);
  ASSERT_TRUE(tool.PickAt(nearQ.x, nearQ.y, true, picked));
  EXPECT_EQ(picked, q) << "Q and its twin tie; Q comes first";
  EXPECT_NE(picked, twin);
}

// A mode that records what it is handed and keeps running.
struct RecordingMode : CEditorMode {
  std::vector<UINT> seen;
};

std::intptr_t RecordingModeProc(CEditorMode* mode, CGraphicsEditor*, UINT message, WPARAM,
                                LPARAM) {
  if (message == kModeCreate) return reinterpret_cast<std::intptr_t>(new RecordingMode());
  if (message == kModeDestroy) {
    delete static_cast<RecordingMode*>(mode);
    return 0;
  }
  if (message == kModeName) return 0;
  if (mode) static_cast<RecordingMode*>(mode)->seen.push_back(message);
  return 0;
}

TEST_F(LEDExtractToolTest, AModeRunningOverTheToolTakesWhatTheToolLeaves) {
  CLEDExtractTool& tool = Start();
  Editor().RegenAllGraphics(true, false);
  Pump();
  const POINT edge = Pixel(1, 4);  // A's left edge
  const LPARAM at = MAKELPARAM(static_cast<WORD>(edge.x), static_cast<WORD>(edge.y));
  // Without a mode the mouse hovers over A.
  tool.WindowProc(WM_MOUSEMOVE, 0, at);
  EXPECT_EQ(tool.Hovered, a_);

  Editor().m_pMode = CreateMode(&RecordingModeProc, &Editor(), 0, 0);
  auto* mode = static_cast<RecordingMode*>(Editor().m_pMode);
  ASSERT_NE(mode, nullptr);
  tool.Hovered = nullptr;
  EXPECT_EQ(tool.WindowProc(WM_MOUSEMOVE, 0, at), 0);
  EXPECT_EQ(tool.Hovered, nullptr) << "the mode had the move";
  EXPECT_EQ(tool.WindowProc(WM_KEYDOWN, 'X', 0), 0);
  EXPECT_EQ(tool.WindowProc(WM_CHAR, 'x', 0), 0);
  EXPECT_EQ(tool.WindowProc(WM_RBUTTONDOWN, 0, at), 0);
  // A command the tool knows stays the tool's; one it does not goes on.
  EXPECT_EQ(tool.WindowProc(WM_COMMAND, kCmdExtractSwallowed, 0), 0);
  EXPECT_EQ(tool.WindowProc(WM_COMMAND, 31999, 0), 0);
  EXPECT_EQ(mode->seen, (std::vector<UINT>{WM_MOUSEMOVE, WM_KEYDOWN, WM_CHAR, WM_RBUTTONDOWN,
                                           WM_COMMAND}));
  Editor().m_pMode = DeleteMode(Editor().m_pMode, &Editor());

  // Without a mode the editor goes on with what the tool leaves.
  EXPECT_NE(tool.WindowProc(WM_RBUTTONDOWN, 0, at), 0);
  EXPECT_NE(tool.WindowProc(WM_COMMAND, 31999, 0), 0);
}

}  // namespace
