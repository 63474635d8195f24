// Convert Exploded: loose segments chained end to end within the tolerance
// (a segment meeting the chain's end with its own end comes reversed, one
// meeting only the chain's start makes a chain of its own), and the join
// of loose graphics into one new part as one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/curves/lineseg.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

SAVEC Line(float x1, float y1, float x2, float y2) {
  LINESEG l;
  l.InitPoints(FPOINT(x1, y1), FPOINT(x2, y2));
  SAVEC s;
  s.SetLine(l);
  return s;
}

// Each chain as "(x,y)>(x,y) ..." of its segments' ends, chains split by
// " | " where a segment marked first begins one.
std::string Chains(const std::vector<SAVEC>& chained) {
  std::string out;
  char text[64];
  for (const SAVEC& s : chained) {
    if ((s.type & 0x1) && !out.empty()) out += "| ";
    FPOINT a, b;
    s.StartPoint(a);
    s.EndPoint(b);
    std::snprintf(text, sizeof text, "(%g,%g)>(%g,%g) ", a.x, a.y, b.x, b.y);
    out += text;
  }
  return out;
}

TEST(JoinExplodedChains, EndsJoinWithinTheToleranceAtTheChainsEndOnly) {
  struct Case {
    const char* what;
    std::vector<SAVEC> pool;
    double tolerance;
    const char* chains;
  } cases[] = {
      {"0.04 apart at 0.05",
       {Line(0, 0, 1, 0), Line(1.04f, 0, 2, 0)},
       0.05,
       "(0,0)>(1,0) (1.04,0)>(2,0) "},
      {"0.04 apart at 0.03",
       {Line(0, 0, 1, 0), Line(1.04f, 0, 2, 0)},
       0.03,
       "(0,0)>(1,0) | (1.04,0)>(2,0) "},
      {"meeting the end with its end: reversed",
       {Line(0, 0, 1, 0), Line(2, 1, 1, 0)},
       0.05,
       "(0,0)>(1,0) (1,0)>(2,1) "},
      {"meeting only the chain's start: a chain of its own",
       {Line(0, 0, 1, 0), Line(-1, 0, 0, 0)},
       0.05,
       "(0,0)>(1,0) | (-1,0)>(0,0) "},
      {"each scan takes the first free segment again",
       {Line(0, 0, 1, 0), Line(5, 5, 6, 6), Line(1, 0, 1, 1), Line(1, 1, 0, 0)},
       0.05,
       "(0,0)>(1,0) (1,0)>(1,1) (1,1)>(0,0) | (5,5)>(6,6) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SAVEC> chained = CLayoutEditor::ChainSegments(c.pool, c.tolerance);
    EXPECT_EQ(Chains(chained), c.chains);
    ASSERT_FALSE(chained.empty());
    EXPECT_TRUE(chained.back().type & 0x10) << "the last segment ends its chain";
  }
}

class JoinExplodedTest : public BareLayoutEditorWithHistoryTest {
 protected:
  CGraphic* Loose(const char* name, float x1, float y1, float x2, float y2) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &editor, false);
    g->SetName(name);
    if (!g->Vecs) g->Vecs = new VECLIST("VEC");
    g->Vecs->AddVec(VEC(VT_START, x1, y1));
    g->Vecs->AddVec(VEC(VT_LINE, x2, y2));
    g->CalcBoundsFromVectors();
    return g;
  }
};

TEST_F(JoinExplodedTest, LooseSegmentsBecomeOnePathInOneUndoStep) {
  CGraphic* a = Loose("A", 0, 0, 2, 0);
  CGraphic* b = Loose("B", 2, 2, 2.03f, 0);
  Loose("C", 0.04f, 2, 2, 2);
  EXPECT_EQ(editor.JoinExplodedSegments({a, b, Find("C")}, 0.05), nullptr);
  ASSERT_EQ(editor.GetGraphicCount(), 1);
  CGraphic* joined = Find(Names()[0].c_str());
  // One open path through the four ends: a start and three lines.
  EXPECT_EQ(joined->Vecs->CountLoops(), 1);
  EXPECT_EQ(joined->Vecs->GetCount(), 4);
  EXPECT_FALSE(joined->IsFilled());
  EXPECT_FALSE(joined->IsStroked());
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace
