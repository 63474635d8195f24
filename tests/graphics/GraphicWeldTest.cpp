// Welding a graphic's own vectors and the batch weld of a graphic list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/weld/WeldContext.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/geometry/weld/WeldShapes.h"
#include "tests/support/VecListCompare.h"
#include "text/ParaText.h"

namespace {

// Two overlapping clockwise squares (y up).
void OverlappingSquares(VECLIST& list) {
  for (float o : {0.0f, 1.0f}) {
    list.AddVec(VEC(VT_START, o, o));
    list.AddVec(VEC(VT_LINE, o, o + 2));
    list.AddVec(VEC(VT_LINE, o + 2, o + 2));
    list.AddVec(VEC(VT_LINE, o + 2, o));
    list.AddVec(VEC(VT_LINE | VT_END, o, o));
  }
}

TEST(GraphicWeld, WeldOwnVectorsWeldsTheGraphicsListAndSetsAside) {
  CGraphic g;
  EXPECT_EQ(g.WeldOwnVectors(WELD_DROP_INNER, nullptr), 0);  // no vectors
  g.Vecs = new VECLIST("VEC");
  OverlappingSquares(*g.Vecs);
  VECLIST aside;
  int result = g.WeldOwnVectors(WELD_DROP_INNER | WELD_SINGLE_SEGMENT, &aside);
  EXPECT_EQ(result, 4);
  EXPECT_EQ(g.Vecs->CountLoops(), 1);
  EXPECT_EQ(aside.CountLoops(), 1);
}

}  // namespace

namespace {

// Graphics of overlapping letters (lines, holes, the arcs of an "O"), each
// welded on its own.
std::vector<std::unique_ptr<CGraphic>> OverlappingLetterGraphics() {
  const char* pairs[] = {"HE", "AO", "LT", "OE", "TA"};
  std::vector<std::unique_ptr<CGraphic>> graphics;
  for (const char* pair : pairs) {
    auto g = std::make_unique<CGraphic>();
    g->Vecs = new VECLIST("VEC");
    weldshapes::AddLetter(*g->Vecs, pair[0], 0, 0, 3);
    weldshapes::AddLetter(*g->Vecs, pair[1], 1.2f, 0.4f, 3);
    g->Type &= ~EO_REGEN;
    graphics.push_back(std::move(g));
  }
  return graphics;
}

TEST(GraphicWeld, WeldAllOnCoresGivesTheWeldsOfOneAfterAnother) {
  std::vector<std::unique_ptr<CGraphic>> serial = OverlappingLetterGraphics();
  for (auto& g : serial) g->Weld(WELD_DROP_INNER, false);

  // Batches of two (three batches), of all at once, of the processor count
  // and, above the eight slots, of eight.
  for (int cores : {2, 5, 0, 20}) {
    SCOPED_TRACE(cores);
    std::vector<std::unique_ptr<CGraphic>> batched = OverlappingLetterGraphics();
    CGraphics list;
    for (auto& g : batched) list.Add(g.get());
    list.Add(batched[1].get());  // listed twice: welded once
    list.WeldAllOnCores(cores);
    for (std::size_t i = 0; i < serial.size(); ++i) {
      EXPECT_EQ(batched[i]->Vecs->CountLoops(), serial[i]->Vecs->CountLoops()) << i;
      EXPECT_TRUE(SameVectors(*serial[i]->Vecs, *batched[i]->Vecs)) << i;
      EXPECT_NE(batched[i]->Type & EO_REGEN, 0u);
    }
  }
  // The welds did merge the letters.
  EXPECT_EQ(serial[0]->Vecs->CountLoops(), 1);
}

}  // namespace
