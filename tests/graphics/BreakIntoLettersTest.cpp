// Breaking a graphic into letters: one part per outermost loop with the
// loops inside it, named by the letter they come from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"

namespace {

int Loops(const CGraphic& g) {
  int n = 0;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) n += v->IsStart() ? 1 : 0;
  return n;
}

// "Oi": an "O" at the origin, then an "i" (stem and dot) right of it. With
// markers each letter is led by a part marker and only the first loop of
// the graphic is a new letter, so that the markers count the letters.
void MakeOi(CGraphic& g, bool markers) {
  g.Create(nullptr, nullptr, false);
  std::snprintf(g.Name, sizeof g.Name, "Oi");
  VECLIST& list = *g.Vecs;
  const auto marker = [&] {
    if (markers) list.AddVec(VEC(VT_NEWPART, 0, 0));
  };
  marker();
  AddLetterO(list);
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->IsStart()) {
      v->flags |= VT_NEWLETTER;
      break;
    }
  marker();
  AddSquare(list, 3, 0, 0.4f);
  VEC* stem = nullptr;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->IsStart()) stem = v;
  if (!markers) stem->flags |= VT_NEWLETTER;
  AddSquare(list, 3, 2.5f, 0.4f);
  g.RecalcBoundsDefault();
}

TEST(BreakIntoLetters, EachOutermostLoopWithItsHolesIsOnePartNamedByItsLetter) {
  for (bool markers : {false, true}) {
    SCOPED_TRACE(markers ? "letters by markers" : "letters by VT_NEWLETTER");
    CGraphic text;
    MakeOi(text, markers);
    std::vector<std::unique_ptr<CGraphic>> parts;
    int count = -1;
    CGraphic* first = CGraphic::BreakIntoLetters(&text, false, &count, &parts, nullptr, nullptr, 2);
    ASSERT_EQ(count, 3);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(first, parts[0].get());
    std::vector<std::string> names;
    for (auto& p : parts) names.push_back(p->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"O", "i", "i"}));
    EXPECT_EQ(Loops(*parts[0]), 2) << "the O keeps its hole";
    EXPECT_EQ(Loops(*parts[1]), 1);
    // The parts stay where the letters were.
    const FRECT o = parts[0]->ComputeTrueBounds(false, false, false);
    EXPECT_NEAR(o.left, 0, 1e-3);
    EXPECT_NEAR(o.top, 2.5, 1e-3);
    const FRECT dot = parts[2]->ComputeTrueBounds(false, false, false);
    EXPECT_NEAR(dot.bottom, 2.5, 1e-3);
    EXPECT_NEAR(dot.left, 3, 1e-3);
  }
}

TEST(BreakIntoLetters, AGivenNameNamesEveryPartAndNoVectorsGiveNone) {
  CGraphic text;
  MakeOi(text, false);
  std::vector<std::unique_ptr<CGraphic>> parts;
  CGraphic::BreakIntoLetters(&text, false, nullptr, &parts, "x", nullptr, 0);
  ASSERT_EQ(parts.size(), 3u);
  for (auto& p : parts) EXPECT_STREQ(p->Name, "x");

  CGraphic empty;
  empty.Create(nullptr, nullptr, false);
  parts.clear();
  int count = -1;
  EXPECT_EQ(CGraphic::BreakIntoLetters(&empty, false, &count, &parts, nullptr, nullptr, 0),
            nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(parts.empty());
}

}  // namespace
