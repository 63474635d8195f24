// The run edit tool on the LEDized "O" of the LED fixture layout (two rings
// of two half-circle arcs each, the module longer than the inner ring's
// radius): a Shift+click opens the inner ring, a drag from the outer ring's
// node to the inner ring joins them, and Ctrl+Z twice gives back first the
// opened and then the closed letter, with their runs.
#include <gtest/gtest.h>

#include <cmath>

#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/edit/LEDRunEditTool.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/LEDizedLetterFixture.h"

namespace {

class RunEditOnLetterTest : public CLEDizedLetterFixture {
 protected:
  // The size of the screenshot scenario's view: the same zoom, so that the
  // tool's pixel tolerances cover what they cover there.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpLetters(1350, 850)); }
  void TearDown() override { TearDownLetters(); }
  CGraphic* Letter(char name) {
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g->Name[0] == name && g->IsLED()) return g;
    return nullptr;
  }
  LPARAM At(CGraphic* g, const FPOINT& p) {
    const POINT at = Editor().RealToWindow(g->LocalToLayoutPoint(p.x, p.y));
    return MAKELPARAM(at.x, at.y);
  }
  void Mouse(UINT message, WPARAM keys, CGraphic* g, const FPOINT& p) {
    SendMessage(Editor().GetWorkWindow(), message, keys, At(g, p));
    Pump();
  }
  static int Runs(CGraphic* g) { return g->LEDParams.Runs ? g->LEDParams.Runs->GetCount() : 0; }
  // The path as element count, checksum and open loops, with the runs.
  struct State {
    int count, checksum, open, runs;
    bool operator==(const State&) const = default;
  };
  static State StateOf(CGraphic* g) {
    return {g->Vecs->GetCount(), g->Vecs->Checksum(), g->Vecs->CountOpenLoops(), Runs(g)};
  }
};

TEST_F(RunEditOnLetterTest, RerouteAfterAnOpeningUndoesToTheOpenedThenTheClosedRing) {
  CGraphic* o = Letter('O');
  ASSERT_NE(o, nullptr);
  // The inner ring around (16, 1.5) of radius 0.5 is the first loop, its
  // nodes at (16.5, 1.5) and (15.5, 1.5); the outer ring of radius 1
  // starts and ends at (17, 1.5).
  ASSERT_EQ(o->Vecs->CountLoops(), 2);
  ASSERT_EQ(o->Vecs->GetFirst()->end, FPOINT(16.5f, 1.5f));
  struct Case {
    const char* where;
    FPOINT shiftClick;
  };
  const Case cases[] = {{"on an arc", {16, 1}}, {"on a node", {15.5f, 1.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Editor().SelectGraphic(o, false, false, 1, 1, 1, true, true);
    CEditTool* old = Editor().GetTool();
    Editor().SetTool(nullptr);
    if (old) DestroyEditTool(old, &Editor());
    Editor().SetEditTool(CreateEditTool(&LEDRunEditToolProc, &Editor(), 0, 0));
    Pump();
    ASSERT_NE(dynamic_cast<CLEDRunEditTool*>(Editor().GetTool()), nullptr);
    CActionHistory& history = *Editor().m_pHistory;
    history.Clear();
    const State closed = StateOf(o);
    ASSERT_EQ(closed.runs, 2);

    Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, o, c.shiftClick);
    Mouse(WM_LBUTTONUP, MK_SHIFT, o, c.shiftClick);
    const State opened = StateOf(o);
    ASSERT_EQ(opened.open, 1);
    // A run of each ring, the opened one also cut where the wire round the
    // bend by its opening would bow out of the letter.
    ASSERT_GE(opened.runs, 2);
    // Every element of the opened path lies on its ring: the opening
    // moved the ring's start along the ring, not off it.
    VEC* previous = nullptr;
    for (VEC* v = o->Vecs->GetFirst(); v; previous = v, v = o->Vecs->GetNext(v)) {
      const double radius = v->end.DistanceTo(FPOINT(16, 1.5f));
      EXPECT_TRUE(std::fabs(radius - 0.5) < 1e-3 || std::fabs(radius - 1) < 1e-3)
          << "node at " << v->end.x << "," << v->end.y;
      if (previous && !v->IsStart())
        EXPECT_GT(v->Length(previous->end), 1e-3) << "a piece of no length";
    }

    // From the outer ring's start node to the inner ring's start.
    const FPOINT innerStart = o->Vecs->GetFirst()->end;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, o, FPOINT(16.98f, 1.5f));
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, o, FPOINT(16.7f, 1.5f));
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, o, innerStart);
    Mouse(WM_LBUTTONUP, 0, o, innerStart);
    ASSERT_STREQ(history.GetCurrentAction()->GetName(), "Reroute LED Runs");
    // One path: the outer ring opened at its node, a line into the inner
    // ring's start (its runs broken where the line turns sharply).
    EXPECT_EQ(o->Vecs->CountLoops(), 1);
    EXPECT_EQ(o->Vecs->CountOpenLoops(), 1);

    Editor().UndoUntil(0);
    Pump();
    EXPECT_EQ(StateOf(o), opened);
    Editor().UndoUntil(0);
    Pump();
    EXPECT_EQ(StateOf(o), closed);
  }
}

}  // namespace
