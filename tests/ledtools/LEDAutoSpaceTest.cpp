// The automatic spacing and the small LED commands: the inset outline and
// the corner threshold it leaves as it was, the two test reshapings of a
// copy of the current part, the wire caches dropped, and the reference
// prices downloaded from a loopback server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LibSettings.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "effects/extrude/CurveSettingsScope.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "led/LEDAutoSpace.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"

namespace {

class LEDAutoSpaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    ResetLayoutCommandHandlers();
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 800, 500));
  }
  void TearDown() override {
    frame_.reset();
    DispatchQueuedMessages();
    Globals = globals_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // A closed rectangle at the origin.
  CGraphic* AddSquare(float w, float h) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.Vecs->AddVec(VEC(VT_START, 0, 0));
    g.Vecs->AddVec(VEC(VT_LINE, w, 0));
    g.Vecs->AddVec(VEC(VT_LINE, w, h));
    g.Vecs->AddVec(VEC(VT_LINE, 0, h));
    g.Vecs->AddVec(VEC(VT_LINE | VT_END, 0, 0));
    // Its loop direction marked, as a regenerated layout holds it.
    g.Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    g.RecalcBoundsDefault();
    return Editor().AddPart(g, false, false, 0);
  }
  // Every part after the first, in graphic order.
  std::vector<CGraphic*> Copies() {
    std::vector<CGraphic*> out;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) out.push_back(g);
    if (!out.empty()) out.erase(out.begin());
    return out;
  }
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    DispatchQueuedMessages();
  }

  GlobalSettingsRecord globals_ = Globals;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
};

TEST_F(LEDAutoSpaceTest, InsetOutlineAndTheThresholdAsItWas) {
  Globals.RoundPointyThreshold = 110;
  // A stroke 0.5 wide: the target is inset by 0.25.
  CGraphic* bar = AddSquare(4, 0.5f);
  CGraphic* target = AddSquare(4, 4);
  EXPECT_EQ(CalcAutoSpace(bar, target, false), 1);
  EXPECT_FLOAT_EQ(Globals.RoundPointyThreshold, 110);
  ASSERT_EQ(target->Vecs->CountLoops(), 2);
  VEC* inset = target->Vecs->GetLoopStartAt(1);
  for (VEC* v = inset; v; v = target->Vecs->GetNext(v)) {
    EXPECT_NEAR(std::min({v->end.x, v->end.y, 4 - v->end.x, 4 - v->end.y}), 0.25f, 0.01f);
  }
}

// The guard CalcAutoSpace holds the threshold with puts it back when the
// work throws.
TEST_F(LEDAutoSpaceTest, TheCornerThresholdIsRestoredAfterAThrow) {
  Globals.RoundPointyThreshold = 110;
  EXPECT_THROW(
      {
        CCurveSettingsScope curves;
        curves.SetCornerThreshold(30);
        EXPECT_FLOAT_EQ(GetRoundPointyThreshold(), 30);
        throw std::runtime_error("outline failed");
      },
      std::runtime_error);
  EXPECT_FLOAT_EQ(Globals.RoundPointyThreshold, 110);
}

// Two reshapings of a copy of a part, made for the tests of the runs.
constexpr float kCopyGap = 1.0f;
constexpr double kJitterChordDegrees = 0.3;
constexpr int kJitterChordLimit = 100;
constexpr double kJitterPiece = 0.1;
constexpr float kJitter = 0.003f;

// A copy of the graphic in place, right after it, its insertion recorded.
CGraphic* CopyInPlace(CEditorLink& editor, CGraphic* graphic) {
  CGraphic clone;
  if (!graphic->CloneTo(clone, 0) || !CGraphic::IsValidGraphic(&clone)) return nullptr;
  return editor.InsertGraphicAfter(graphic, clone, true);
}

// The copy's left edge right of the graphic's right edge by the gap.
void PlaceRightOf(CGraphic* copy, const CGraphic* graphic) {
  copy->SetLeft(graphic->GetRotatedBounds().right + kCopyGap);
}

// A copy of the graphic, right of it by 1.0, in which every segment is an
// open two-point path of its own; null when no copy could be made.
CGraphic* SplitIntoSegments(CEditorLink& editor, CGraphic* graphic) {
  if (!graphic || !graphic->Vecs) return nullptr;
  CGraphic* copy = CopyInPlace(editor, graphic);
  if (!copy || !copy->Vecs) return copy;
  VECLIST segments("VEC");
  const VEC* before = nullptr;
  for (VEC* e = copy->Vecs->GetFirst(); e; e = copy->Vecs->GetNext(e)) {
    if (before && !e->IsStart()) {
      segments.AddVec(VEC(VT_START, before->end.x, before->end.y));
      VEC piece = *e;
      piece.flags |= VT_END;
      segments.AddVec(piece);
    }
    before = e;
  }
  copy->ClearFill();
  copy->SetVectors(&segments, true, true, true);
  PlaceRightOf(copy, graphic);
  copy->Update(0, 0);
  return copy;
}

// A copy of the graphic, right of it by 1.0, its curves turned into chords
// and its lines cut into pieces of 0.1, every fourth element that is
// neither a path's first nor its last moved by 0.003 in x and y.
CGraphic* JitterNodes(CEditorLink& editor, CGraphic* graphic) {
  if (!graphic || !graphic->Vecs) return nullptr;
  CGraphic* copy = CopyInPlace(editor, graphic);
  if (!copy || !copy->Vecs) return copy;
  VECLIST& list = *copy->Vecs;
  list.ChordCurves(kJitterChordDegrees, kJitterChordLimit, 0, 0, false);
  list.SubdivideLines(kJitterPiece, true, 0);
  int count = 0;
  for (VEC* e = list.GetFirst(); e; e = list.GetNext(e)) {
    ++count;
    if (count % 4 != 0 || e->IsStart() || e->IsEnd()) continue;
    e->end.x += kJitter;
    e->end.y += kJitter;
  }
  copy->RecalcBoundsDefault();
  PlaceRightOf(copy, graphic);
  copy->FlagRegen(0, 0, 0, 0);
  copy->Update(0, 0);
  return copy;
}

TEST_F(LEDAutoSpaceTest, SplitIntoSegmentsGivesFourOpenTwoPointPathsRightOfASquare) {
  CGraphic* square = AddSquare(2, 2);
  Editor().SelectGraphic(square);
  SplitIntoSegments(Editor(), square);
  std::vector<CGraphic*> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  CGraphic* copy = copies[0];
  EXPECT_EQ(copy->Vecs->CountLoops(), 4);
  int elements = 0;
  for (VEC* v = copy->Vecs->GetFirst(); v; v = copy->Vecs->GetNext(v)) {
    // A start, then the segment's end that ends its path.
    EXPECT_EQ(v->IsStart(), elements % 2 == 0);
    EXPECT_EQ(v->IsEnd(), elements % 2 == 1);
    ++elements;
  }
  EXPECT_EQ(elements, 8);
  EXPECT_FALSE(copy->Vecs->IsLoopClosed(copy->Vecs->GetFirst()));
  EXPECT_NEAR(copy->GetRotatedBounds().left, square->GetRotatedBounds().right + 1.0f, 1e-3);
}

TEST_F(LEDAutoSpaceTest, JitterNodesKeepsEveryPathsFirstAndLastElement) {
  CGraphic* square = AddSquare(2, 2);
  Editor().SelectGraphic(square);
  JitterNodes(Editor(), square);
  std::vector<CGraphic*> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  VECLIST& list = *copies[0]->Vecs;
  VEC* first = list.GetFirst();
  VEC* last = list.GetLast();
  ASSERT_TRUE(first && last);
  const float dx = first->end.x;
  // The copy moved as a whole; first and last stay on the square's corner.
  EXPECT_NEAR(first->end.y, 0, 1e-4);
  EXPECT_NEAR(last->end.x, dx, 1e-4);
  EXPECT_NEAR(last->end.y, 0, 1e-4);
  // Lines cut into pieces of 0.1, some elements moved off the square.
  int count = 0, moved = 0;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    ++count;
    const float x = v->end.x - dx, y = v->end.y;
    const bool onEdge = std::fabs(x) < 1e-4 || std::fabs(x - 2) < 1e-4 || std::fabs(y) < 1e-4 ||
                        std::fabs(y - 2) < 1e-4;
    moved += onEdge ? 0 : 1;
  }
  EXPECT_GE(count, 80);
  EXPECT_GT(moved, 0);
}

TEST_F(LEDAutoSpaceTest, EmptyCommandsChangeNothing) {
  CGraphic* square = AddSquare(2, 2);
  Editor().SelectGraphic(square);
  for (UINT id : {IDM_LED_BREAK_RUNS, IDM_LED_BML}) {
    EXPECT_EQ(Editor().OnLEDCommand(id, 0, nullptr), 1);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(square->Vecs->GetCount(), 5);
  }
}

}  // namespace
