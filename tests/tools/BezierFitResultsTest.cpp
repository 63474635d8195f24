// The write-back of a Bezier fit: its element count, a fit without a
// graphic or without results, and the work copy kept (drawn again) or
// deleted as one undo step.
#include <gtest/gtest.h>

#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/HostedLayoutView.h"
#include "tools/BezierFitEngine.h"
#include "tools/BezierFitResults.h"

namespace {

// Checks what writing a fit back does to the source graphic, to the work copy and to the undo
// history. AddSquare puts a square of side 2 into the editor, a test builds an engine on it, and
// ApplyBezierFitResults then replaces its elements with the engine's results. Present looks a
// graphic up by address without reading it, so it can also be asked about one that was removed.
class BezierFitResultsTest : public HostedLayoutViewTest {
 protected:
  CGraphic* AddSquare() {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.Vecs->AddVec(Start(0, 0));
    g.Vecs->AddVec(Line(2, 0));
    g.Vecs->AddVec(Line(2, 2));
    g.Vecs->AddVec(Line(0, 2));
    g.Vecs->AddVec(Line(0, 0, VT_END));
    g.RecalcBoundsDefault();
    // The local graphic is only a template; the tests work with the part that the editor returns.
    return Editor().AddPart(g, false, false, 0);
  }
  bool Present(const CGraphic* g) {
    // The null position starts the walk, and each call moves it on until no graphic is left.
    void* at = nullptr;
    while (CGraphic* each = Editor().GetNextGraphic(at))
      if (each == g) return true;
    return false;
  }
};

}  // namespace

TEST_F(BezierFitResultsTest, WithoutAGraphicOrResultsNothingIsWritten) {
  CBezierFitEngine none(nullptr);
  EXPECT_EQ(ApplyBezierFitResults(none, true), 0);
  CGraphic* square = AddSquare();
  // This engine is never run, so its result list is empty, and writing it back removes the five
  // elements of the square.
  CBezierFitEngine empty(square);
  // No results: the graphic keeps no element, none of them ends a path.
  EXPECT_EQ(ApplyBezierFitResults(empty, true), 0);
  EXPECT_EQ(square->GetVectorCount(), 0);
}

TEST_F(BezierFitResultsTest, TheWorkCopyIsDrawnAgainOrDeletedAsOneUndoStep) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    // Each pass takes a new square, because the write-back of the previous pass has changed the
    // old one.
    CGraphic* square = AddSquare();
    CBezierFitEngine fit(square);
    fit.Run(0.01f, nullptr, true, true, 1.0f, nullptr);
    CGraphic* work = fit.GetWork();
    ASSERT_NE(work, nullptr);
    ASSERT_NE(work, square);
    EXPECT_TRUE(work->Type & EO_NODRAW);
    const int steps = CActionHistory::GetCurrent()->GetPosition();
    const int count = ApplyBezierFitResults(fit, keep);
    EXPECT_EQ(count, square->GetVectorCount());
    EXPECT_GT(count, 0);
    VECLIST& list = *square->Vecs;
    EXPECT_TRUE(list.GetLast()->flags & VT_END);
    if (keep) {
      EXPECT_TRUE(Present(work));
      EXPECT_FALSE(work->Type & EO_NODRAW);
      // Keeping the copy only makes it visible and adds no undo step.
      EXPECT_EQ(CActionHistory::GetCurrent()->GetPosition(), steps);
    } else {
      EXPECT_FALSE(Present(work));
      // The engine lets go of the deleted copy. The test's own pointer remains for the lookup
      // after the undo, which must bring back the same object and not a duplicate.
      EXPECT_EQ(fit.GetWork(), nullptr);
      ASSERT_EQ(CActionHistory::GetCurrent()->GetPosition(), steps + 1);
      CActionHistory::GetCurrent()->Undo();
      Pump();
      EXPECT_TRUE(Present(work));
    }
  }
}
