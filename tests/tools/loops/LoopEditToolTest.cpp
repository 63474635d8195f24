// The loop edit tool over a layout view in the main frame with its bar:
// selecting loops with the mouse, re-sequencing by clicks, the loop
// commands, the drags, the loop clipboard and undo.
#include <gtest/gtest.h>

#include <cmath>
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
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/VecListCompare.h"
#include "tools/loops/LoopClipboard.h"
#include "tools/loops/LoopEditTool.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/loops/LoopEditPropBar.h"

namespace {

// Runs the posted messages, at most 10000 of them, so that a check sees the state after follow-up
// work and the loop still ends if messages keep coming.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// The loop that begins at the n-th loop start (from 0), as its own list.
std::unique_ptr<VECLIST> LoopAt(VECLIST& list, int n) {
  auto out = std::make_unique<VECLIST>();
  // Copies up to and including the element flagged VT_END, so the next loop stays out. A null
  // start gives an empty list, not a null pointer.
  for (VEC* v = list.GetLoopStartAt(n); v; v = list.GetNext(v)) {
    out->AddVec(*v);
    if (v->flags & VT_END) break;
  }
  return out;
}

std::unique_ptr<VECLIST> Shape(const std::string& text) {
  auto list = std::make_unique<VECLIST>();
  AddShape(*list, text);
  return list;
}

class LoopEditToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    // The fixture's own store is put in place before the frame is built, so settings read through
    // the global pointer while the frame starts come from it.
    CurrentSettingsStore = &store_;
    SetDisplayUnits(kUnitsInches);
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1054));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
  }
  // The tool goes first, while its editor still exists, then the frame. The settings pointer is
  // put back last, because store_ dies with the fixture and must not stay reachable through the
  // global.
  void TearDown() override {
    EndTool();
    frame_.reset();
    Pump();
    SetDisplayUnits(kUnitsMillimetres);
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // A part at the zero point with the loops of the text, current.
  CGraphic* AddGraphic(const char* shape, const char* name) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName(name);
    g.SetVectors(Shape(shape).get(), false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    return part;
  }
  void StartTool(CGraphic* current) {
    Editor().ZoomToGraphics(false, 0.5f, false);
    if (current) Editor().SelectGraphic(current, false, false, 0, 0, 0, false, true);
    // Runs after the selection, so a tool that is current by then is removed as well and the new
    // one starts alone.
    EndTool();
    CEditTool* tool = CreateEditTool(&LoopEditToolProc, &Editor(), 0, 0);
    Editor().SetEditTool(tool);
    tool_ = dynamic_cast<CLoopEditTool*>(tool);
    // A failed ASSERT leaves only this method, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(tool_, nullptr);
    Pump();
  }
  void EndTool() {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    // With tool_ null, SelectedStart answers null instead of reading a destroyed tool.
    tool_ = nullptr;
  }
  void Send(UINT message, WPARAM keys, FPOINT at) {
    const POINT p = Editor().RealToWindow(at);
    SendMessage(Editor().GetWorkWindow(), message, keys,
                MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    Pump();
  }
  void Click(FPOINT at, WPARAM keys = 0) {
    // The press carries MK_LBUTTON and the release does not, as in real mouse messages; both carry
    // the extra keys such as MK_SHIFT.
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    Send(WM_LBUTTONUP, keys, at);
  }
  // Sends two moves, one halfway and one at the target: from (5,4) to (5,3) the mouse passes
  // (5,3.5).
  void Drag(FPOINT from, FPOINT to, WPARAM keys = 0) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, FPOINT((from.x + to.x) / 2, (from.y + to.y) / 2));
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, to);
    Send(WM_LBUTTONUP, keys, to);
  }
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  // The result points into the graphic's own list, so comparing it with GetLoopStartAt tests for
  // the same element, not for equal coordinates.
  VEC* SelectedStart() {
    return tool_ && tool_->GetSelection() ? tool_->GetSelection()->first : nullptr;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CLoopEditPropBar* bar_ = nullptr;
  CLoopEditTool* tool_ = nullptr;
};

// A letter-like graphic: an outline 10 x 10 and a counter 4 x 2 inside it.
constexpr const char* kLetter =
    "S 0,0 L 10,0 L 10,10 L 0,10 L 0,0 E S 3,4 L 7,4 L 7,6 L 3,6 L 3,4 E";

TEST_F(LoopEditToolTest, ClickingTheSelectedLoopAgainChangesNothingButShiftReselectsIt) {
  CGraphic* letter = AddGraphic(kLetter, "letter");
  ASSERT_NO_FATAL_FAILURE(StartTool(letter));
  // (5,4) lies on the counter's lower edge, which runs from (3,4) to (7,4), and four units above
  // the outline's, so loop 1 is the one hit.
  Click(FPOINT(5, 4));
  ASSERT_NE(SelectedStart(), nullptr);
  EXPECT_EQ(SelectedStart(), letter->Vecs->GetLoopStartAt(1));
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kLoopBarWidth, 0, 0), 4);
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kLoopBarHeight, 0, 0), 2);
  // The length is the way round the counter: 4 + 2 + 4 + 2 = 12.
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kLoopBarLength, 0, 0), 12);

  // A mark on the selection shows whether it was made again.
  tool_->GetSelection()->stale = 7;
  Click(FPOINT(5, 4));
  ASSERT_NE(tool_->GetSelection(), nullptr);
  EXPECT_EQ(tool_->GetSelection()->stale, 7);
  Click(FPOINT(5, 4), MK_SHIFT);
  ASSERT_NE(tool_->GetSelection(), nullptr);
  // The mark of 7 is gone, so Shift made the selection afresh although it is the same loop.
  EXPECT_EQ(tool_->GetSelection()->stale, 0);
  EXPECT_EQ(SelectedStart(), letter->Vecs->GetLoopStartAt(1));

  // A click on empty space drops it.
  Click(FPOINT(20, 20));
  EXPECT_EQ(tool_->GetSelection(), nullptr);
}

TEST_F(LoopEditToolTest, ResequencingByClicksGivesTheClickedOrder) {
  CGraphic* g = AddGraphic(
      "S 0,0 L 2,0 L 2,2 L 0,2 L 0,0 E S 4,0 L 6,0 L 6,2 L 4,2 L 4,0 E "
      "S 8,0 L 10,0 L 10,2 L 8,2 L 8,0 E",
      "three");
  ASSERT_NO_FATAL_FAILURE(StartTool(g));
  Command(kCmdResequenceLoops);
  ASSERT_TRUE(tool_->IsResequencing());
  CActionHistory* history = Editor().m_pHistory;
  const int steps = history->GetPosition();
  // Shift picks the loop to start from; each click then goes behind it.
  Click(FPOINT(9, 0), MK_SHIFT);
  // The starts at x = 0, 4, 8 become 4, 8, 0 when this square goes behind the picked one, and 8,
  // 0, 4 after the next click. Picking with Shift records no undo step, hence two steps for three
  // clicks.
  Click(FPOINT(1, 0));
  Click(FPOINT(5, 0));
  ASSERT_EQ(g->Vecs->CountLoops(), 3);
  std::vector<float> order;
  for (int i = 0; i < 3; ++i) order.push_back(g->Vecs->GetLoopStartAt(i)->end.x);
  EXPECT_EQ(order, (std::vector<float>{8, 0, 4}));
  EXPECT_EQ(history->GetPosition(), steps + 2);
  // Clicking the selected loop again moves nothing.
  Click(FPOINT(5, 0));
  EXPECT_EQ(history->GetPosition(), steps + 2);
}

TEST_F(LoopEditToolTest, ToCircleMakesThreeClockwiseThirdsFromTheLeftmostPointAndUndoes) {
  CGraphic* letter = AddGraphic(kLetter, "letter");
  ASSERT_NO_FATAL_FAILURE(StartTool(letter));
  // A copy is needed because the command changes the graphic's own vectors.
  VECLIST before;
  before.CopyFrom(letter->Vecs);
  Click(FPOINT(5, 4));
  Command(kCmdLoopToCircle);
  ASSERT_EQ(letter->Vecs->CountLoops(), 2);
  // The counter spans 3..7 x 4..6: centre (5, 5), radius 2.
  const float h = std::sqrt(3.0f);
  const std::string expected = "S 3,5 A 6," + std::to_string(5 + h) + " 5,5 -2.0943951 A 6," +
                               std::to_string(5 - h) + " 5,5 -2.0943951 A 3,5 5,5 -2.0943951 E";
  // The text holds six decimals, so the tolerance has to be wider than for the untouched outline
  // below, which must match exactly.
  EXPECT_TRUE(NearVectors(*LoopAt(*letter->Vecs, 1), *Shape(expected), 1e-4));
  // The outline stays first; the circle is selected as the last loop.
  EXPECT_TRUE(NearVectors(*LoopAt(*letter->Vecs, 0), *LoopAt(before, 0), 0));
  EXPECT_EQ(SelectedStart(), letter->Vecs->GetLoopStartAt(1));

  ASSERT_TRUE(Editor().m_pHistory->Undo());
  Pump();
  EXPECT_TRUE(NearVectors(*letter->Vecs, before, 1e-6));
}

// The Delete row of the tool's context menu (command 109) deletes the
// selected loop as the Delete key and the bar's Delete Loop do.
TEST_F(LoopEditToolTest, TheContextMenusDeleteRowDeletesTheSelectedLoop) {
  for (const UINT id : {109u, kCmdDeleteLoopKey, kCmdDeleteLoop}) {
    SCOPED_TRACE(id);
    CGraphic* letter = AddGraphic(kLetter, "letter");
    ASSERT_NO_FATAL_FAILURE(StartTool(letter));
    Click(FPOINT(5, 4));
    ASSERT_NE(SelectedStart(), nullptr);
    Command(id);
    EXPECT_EQ(letter->Vecs->CountLoops(), 1);
    // The tool is ended before the data is deleted, since its selection points into the letter's
    // vectors. Each command then starts with a new letter of two loops.
    EndTool();
    Editor().DeleteAllData();
  }
}

TEST_F(LoopEditToolTest, OpenLoopMovesTheEndATenthBackUnlessTheLastPointsCoincide) {
  struct Case {
    const char* shape;
    FPOINT click;
    FPOINT end;
  };
  // In the first case the last line runs from (0,2) to (0,0); a tenth of its length of 2 moves the
  // end to (0,0.2). In the second the last line has no length, so the end stays at (4,2).
  const Case cases[] = {
      {"S 0,0 L 4,0 L 4,2 L 0,2 L 0,0 E", FPOINT(2, 0), FPOINT(0, 0.2f)},
      {"S 0,0 L 4,0 L 4,2 L 4,2 E", FPOINT(2, 0), FPOINT(4, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    CGraphic* g = AddGraphic(c.shape, "loop");
    ASSERT_NO_FATAL_FAILURE(StartTool(g));
    Click(c.click);
    ASSERT_NE(SelectedStart(), nullptr);
    Command(kCmdOpenLoop);
    VEC* end = g->Vecs->FindLoopEnd(g->Vecs->GetFirst());
    EXPECT_NEAR(end->end.x, c.end.x, 1e-6);
    EXPECT_NEAR(end->end.y, c.end.y, 1e-6);
    EndTool();
    Editor().DeleteGraphic(g, false, false);
  }
}

TEST_F(LoopEditToolTest, CopyThenPasteAddsTheSameLoopToAnotherGraphic) {
  CGraphic* letter = AddGraphic(kLetter, "letter");
  CGraphic* other = AddGraphic("S 20,0 L 22,0 L 22,2 L 20,0 E", "other");
  ASSERT_NO_FATAL_FAILURE(StartTool(letter));
  Click(FPOINT(5, 4));
  Command(kCmdCopyLoop);
  ASSERT_TRUE(ClipboardHasLoop(Editor().GetWorkWindow()));
  // Another graphic takes the loop, one unit up and right.
  Click(FPOINT(21, 0));
  ASSERT_EQ(tool_->GetGraphic(), other);
  Command(kCmdPasteLoop);
  ASSERT_EQ(other->Vecs->CountLoops(), 2);
  // The same loop, wherever the graphic's re-basing put it.
  std::unique_ptr<VECLIST> copied = LoopAt(*letter->Vecs, 1);
  std::unique_ptr<VECLIST> pasted = LoopAt(*other->Vecs, 1);
  const FRECT a = copied->GetBounds(), b = pasted->GetBounds();
  // Both copies are moved so that their lower left corners lie at (0,0), which leaves only the
  // shape to compare. The graphics themselves are not touched.
  copied->Offset(-a.left, -a.bottom);
  pasted->Offset(-b.left, -b.bottom);
  EXPECT_TRUE(NearVectors(*pasted, *copied, 1e-5));
  EXPECT_EQ(SelectedStart(), other->Vecs->GetLoopStartAt(1));

  // Cut takes it out of the letter; with no graphic the paste makes a new
  // one whose loop's lower left corner is its zero point.
  Click(FPOINT(5, 4));
  Command(kCmdCutLoop);
  EXPECT_EQ(letter->Vecs->CountLoops(), 1);
  Click(FPOINT(40, 40));
  // Clears the graphic along with the loop, so the paste has no target and must make one.
  tool_->SelectLoop(nullptr, nullptr, false);
  Command(kCmdPasteLoop);
  CGraphic* made = tool_->GetGraphic();
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made, letter);
  ASSERT_NE(made, other);
  // The loop was cut at 3..7 x 4..6 and comes back as 0..4 x 0..2.
  EXPECT_TRUE(NearVectors(*made->Vecs, *Shape("S 0,0 L 4,0 L 4,2 L 0,2 L 0,0 E"), 1e-6));
  EXPECT_FLOAT_EQ(made->Org.x, 0);
}

TEST_F(LoopEditToolTest, AShortOrForeignLoopBlockPastesNothingAndBeeps) {
  CGraphic* letter = AddGraphic(kLetter, "letter");
  ASSERT_NO_FATAL_FAILURE(StartTool(letter));
  Click(FPOINT(5, 4));
  SALOOP good = MakeSALOOP(*letter->Vecs, SelectedStart(), FPOINT(0, 0));
  std::vector<std::uint8_t> bytes = good.ToBytes();
  // The counter has five elements, its start and four lines, at 28 bytes each, and the frame takes
  // 60: 200 bytes in all.
  ASSERT_EQ(bytes.size(), 28u * 5 + 60);
  SALOOP read;
  ASSERT_TRUE(SALOOP::FromBytes(bytes.data(), bytes.size(), read));
  EXPECT_EQ(read.elements.size(), 5u);
  EXPECT_FLOAT_EQ(read.bounds.left, 3);
  // The top is the larger y, 6, as y grows upwards here.
  EXPECT_FLOAT_EQ(read.bounds.top, 6);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> block;
  };
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
  std::vector<std::uint8_t> negative = bytes;
  // The element count takes bytes 28 to 31, lowest byte first, so 0x80 in byte 31 sets its sign
  // bit.
  negative[31] = 0x80;
  std::vector<std::uint8_t> huge = bytes;
  huge[28] = 0xFF;
  huge[29] = 0xFF;
  huge[30] = 0xFF;
  // The count is now 0x7FFFFFFF, the largest positive one. Multiplied by 28 it no longer fits in
  // 32 bits, so a size check done in 32 bits could wrap and let the block through.
  huge[31] = 0x7F;
  const Case cases[] = {
      {"one byte short", cut},
      {"negative count", negative},
      {"count past the block", huge},
      {"frame only", std::vector<std::uint8_t>(59, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SALOOP out;
    EXPECT_FALSE(SALOOP::FromBytes(c.block.data(), c.block.size(), out));
  }
  // A block that reads but holds no loop start is another program's.
  SALOOP foreign;
  // A lone line element without a start. It is handed to PasteLoop directly, past the byte checks
  // above, so the refusal must come from the paste itself.
  foreign.elements.push_back(VEC(VT_LINE, 1, 1));
  // The beep counter is compared with its value before the call, so beeps from earlier tests do
  // not matter.
  const unsigned beeps = GetMessageBeepCount();
  const int loops = letter->Vecs->CountLoops();
  EXPECT_FALSE(tool_->PasteLoop(foreign));
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  EXPECT_EQ(letter->Vecs->CountLoops(), loops);
}

TEST_F(LoopEditToolTest, DragsMoveAndDuplicateTheLoop) {
  CGraphic* letter = AddGraphic(kLetter, "letter");
  ASSERT_NO_FATAL_FAILURE(StartTool(letter));
  Click(FPOINT(5, 4));
  // Taken by value, since the drag changes the element it comes from.
  const FPOINT start = SelectedStart()->end;
  Drag(FPOINT(5, 4), FPOINT(5, 3));
  VEC* moved = letter->Vecs->GetLoopStartAt(1);
  // The drag goes from pixel to pixel, so the distance of one unit is met only to within rounding.
  EXPECT_NEAR(moved->end.y, start.y - 1, 0.05);
  EXPECT_EQ(letter->Vecs->CountLoops(), 2);

  // The lower edge now lies at y = 3, so the press must be there to take hold of the loop. With
  // Ctrl the original stays and a copy lands five units higher, at about y = 8, as the last loop.
  Drag(FPOINT(5, 3), FPOINT(5, 8), MK_CONTROL);
  ASSERT_EQ(letter->Vecs->CountLoops(), 3);
  EXPECT_NEAR(letter->Vecs->GetLoopStartAt(2)->end.y, moved->end.y + 5, 0.05);
  EXPECT_EQ(SelectedStart(), letter->Vecs->GetLoopStartAt(2));
}

TEST_F(LoopEditToolTest, ABoxDeletesTheLoopsInsideItAndAFlatBoxNothing) {
  CGraphic* letter = AddGraphic(kLetter, "letter");
  ASSERT_NO_FATAL_FAILURE(StartTool(letter));
  // (2,3) touches neither loop, so the drag draws a box instead of moving a loop. This one has no
  // height and takes nothing.
  Drag(FPOINT(2, 3), FPOINT(8, 3));
  EXPECT_EQ(letter->Vecs->CountLoops(), 2);
  // The box 2..8 x 3..7 holds the whole counter, 3..7 x 4..6, but only part of the outline, which
  // therefore stays.
  Drag(FPOINT(2, 3), FPOINT(8, 7));
  EXPECT_EQ(letter->Vecs->CountLoops(), 1);
  // A box round everything deletes the graphic.
  Drag(FPOINT(-1, -1), FPOINT(11, 11));
  int graphics = 0;
  // A null position starts the walk, and each call moves it on until no graphic is left.
  void* position = nullptr;
  while (Editor().GetNextGraphic(position)) ++graphics;
  EXPECT_EQ(graphics, 0);
}

}  // namespace
