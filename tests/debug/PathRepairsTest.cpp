// The path repairs of the maintenance commands: spikes of straight lines
// and degenerate loops go, everything else stays, and one undo restores.
#include "debug/PathRepairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

class PathRepairsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  // A part whose only path is the points, joined by lines, left open.
  CGraphic* Path(const char* name, const std::vector<FPOINT>& points) {
    CGraphic* g = Square(name);
    g->ClearVectors();
    for (std::size_t i = 0; i < points.size(); ++i) {
      DWORD flags = i == 0 ? VT_START : VT_LINE;
      if (i + 1 == points.size()) flags |= VT_END;
      g->Vecs->AddVec(VEC(flags, points[i].x, points[i].y));
    }
    g->CalcBoundsFromVectors();
    return g;
  }
  static std::string Points(CGraphic* g) {
    std::string out;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) {
      char text[64];
      std::snprintf(text, sizeof text, "%.3f,%.3f ", v->end.x, v->end.y);
      out += text;
    }
    return out;
  }
};

TEST_F(PathRepairsTest, SpikesGoWhenBothJointsTurnBack) {
  const struct {
    const char* what;
    double backTurnDegrees;  // the turn at the spike's far end
    int removed;
  } cases[] = {
      {"straight back", 180, 1},
      {"two degrees off", 178, 1},
      {"three degrees off is no spike", 177, 0},
      {"a right angle", 90, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Out along x to (2, 0), back along the turned direction, then out
    // along x again.
    const double back = (180 - c.backTurnDegrees) * kPi / 180;
    const FPOINT tip(2, 0);
    const FPOINT returned(static_cast<float>(2 - std::cos(back)),
                          static_cast<float>(std::sin(back)));
    const FPOINT onward(returned.x + 2, returned.y);
    CGraphic* g = Path(c.what, {FPOINT(0, 0), FPOINT(1, 0), tip, returned, onward});
    const std::string before = Points(g);
    EXPECT_EQ(FilterLineDoublebacks(*g, true), c.removed);
    EXPECT_EQ(g->Vecs->GetCount(), 5 - c.removed);
    if (c.removed) {
      history.Undo();
      EXPECT_EQ(Points(g), before);
    }
  }
}

TEST_F(PathRepairsTest, DegenerateLoopsGoInOneUndoStep) {
  CGraphic* square = Square("square", 0, 0, 2);
  const int squareElements = square->Vecs->GetCount();
  // A closed loop of three lines along one line: out, further, and back.
  CGraphic* flat = Path("flat", {FPOINT(0, 0), FPOINT(1, 0), FPOINT(2, 0), FPOINT(0, 0)});
  // Another beside a real loop in the same graphic: only it goes.
  CGraphic* mixed = Square("mixed", 5, 0, 1);
  const int mixedElements = mixed->Vecs->GetCount();
  for (const VEC& v : {VEC(VT_START, 0, 0), VEC(VT_LINE, 0, 1), VEC(VT_LINE, 0.02f, 3),
                       VEC(VT_LINE | VT_END, 0, 0)})
    mixed->Vecs->AddVec(v);
  const std::string flatBefore = Points(flat), mixedBefore = Points(mixed);
  EXPECT_EQ(flat->Vecs->CountLoops() + mixed->Vecs->CountLoops(), 3);

  EXPECT_EQ(RemoveDegenerateLoopsInAll(editor), 2);
  EXPECT_EQ(flat->Vecs->GetCount(), 0);
  EXPECT_EQ(mixed->Vecs->GetCount(), mixedElements);
  EXPECT_EQ(square->Vecs->GetCount(), squareElements);
  EXPECT_EQ(flat->Vecs->CountLoops() + mixed->Vecs->CountLoops(), 1);

  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_EQ(Points(flat), flatBefore);
  EXPECT_EQ(Points(mixed), mixedBefore);
}

}  // namespace
