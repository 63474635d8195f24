// Revectorizing a graphic's outline through a rendering of it: a square, a
// circle and a font's "O" keep their area and their loops (the counter
// stays a hole), a clean outline is left alone when asked, and Simplify
// Vectors revectorizes a rough outline as one undo step; the rasterize-
// and-vectorize filter joins a broken join and drops a sliver in one step
// that undo gives back byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "core/GeomConstants.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "editor/bitmap/RasterizeVectorize.h"
#include "geometry/smooth/ForceTangency.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/files/Archive.h"
#include "tests/support/TestFonts.h"
#include "text/NewLetter.h"
#include "text/fonts/PTTCache.h"
#include "text/fonts/TrueTypeFont.h"

namespace {

class GraphicVectorize : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    history.reset();
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
    SetTangencyLimitsInMemory(0, 0);
  }
  CGraphic* NewGraphic() {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    return g;
  }
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
  CPartEditor editor;
};

// A diamond whose sides are stairs of the step: an outline far rougher than
// its shape.
void AddStairDiamond(CGraphic& g, float r, float step) {
  VECLIST& v = *g.Vecs;
  v.AddVec(VEC(VT_START, 0, -r));
  // Corner positions counted in steps, so that the loop closes exactly.
  const int n = static_cast<int>(std::lround(r / step));
  const int dx[4] = {1, -1, -1, 1};
  const int dy[4] = {1, 1, -1, -1};
  int x = 0, y = -n;
  for (int side = 0; side < 4; ++side) {
    for (int k = 0; k < n; ++k) {
      x += dx[side];
      v.AddVec(VEC(VT_LINE, x * step, y * step));
      y += dy[side];
      v.AddVec(VEC(VT_LINE, x * step, y * step));
    }
  }
  v.GetLast()->flags |= VT_END;
}

// A closed loop of lines through the points.
void AddLoop(VECLIST& v, std::initializer_list<FPOINT> points) {
  const FPOINT first = *points.begin();
  for (const FPOINT& p : points) v.AddVec(VEC(&p == points.begin() ? VT_START : VT_LINE, p.x, p.y));
  v.AddVec(VEC(VT_LINE | VT_END, first.x, first.y));
}

// The graphic's stored record.
std::string Record(CGraphic& g) {
  CArchive ar(CArchive::store);
  g.Serialize7(ar, true);
  return std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size());
}

}  // namespace

TEST_F(GraphicVectorize, ShapesKeepTheirAreaAndLoops) {
  ASSERT_TRUE(UseTestFontConfiguration());
  LOGFONT lf{};
  lf.lfWeight = 400;
  lf.lfCharSet = ANSI_CHARSET;
  std::strncpy(lf.lfFaceName, "Liberation Sans", LF_FACESIZE - 1);
  CTrueTypeFont font(CPTT(MakeProxyFileName("Liberation Sans").c_str(), "Liberation Sans", lf));
  ASSERT_TRUE(font.IsOpen());

  struct Case {
    const char* what;
    int loops;
  };
  const Case cases[] = {{"square", 1}, {"circle", 1}, {"O", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic* g = NewGraphic();
    if (std::strcmp(c.what, "square") == 0) {
      g->AddRectLoop(1, 3, 3, 1);
      g->CalcBoundsFromVectors();
    } else if (std::strcmp(c.what, "circle") == 0) {
      g->AddCircleLoop(0, 0, 1);
      g->CalcBoundsFromVectors();
    } else {
      CNewLetter letter;
      ASSERT_EQ(font.BuildCharOutline(letter, 'O'), 1);
      VECLIST* outline = letter.GetPoints().ToVecList();
      g->Vecs->CopyFrom(outline);
      VECLIST::Destroy(outline);
      g->CalcBoundsFromVectors();
      g->scale = 0.2f;  // cap height 2
      g->Org = FPOINT(5, 5);
    }
    const float area = g->GetArea(false);
    ASSERT_GT(area, 0.5f);
    const FRECT before = g->GetRotatedBounds();
    ASSERT_EQ(g->Vecs->CountLoops(), c.loops);

    ASSERT_TRUE(g->VectorizeCleanup(false, false));
    EXPECT_EQ(g->Vecs->CountLoops(), c.loops);
    EXPECT_NEAR(g->GetArea(false), area, area * 0.005);
    EXPECT_EQ(g->scale, 1);
    const FRECT after = g->GetRotatedBounds();
    const float pixel = 1.0f / 400;
    EXPECT_NEAR(after.left, before.left, 2 * pixel);
    EXPECT_NEAR(after.right, before.right, 2 * pixel);
    EXPECT_NEAR(after.top, before.top, 2 * pixel);
    EXPECT_NEAR(after.bottom, before.bottom, 2 * pixel);
    if (std::strcmp(c.what, "square") == 0) {
      // Its corners are kept, the one at the loop's start too: four lines.
      int lines = 0, arcs = 0, beziers = 0, others = 0;
      g->CountVectorTypes(lines, arcs, beziers, others);
      EXPECT_EQ(arcs, 0);
      EXPECT_EQ(lines, 4);
    }
  }
}

TEST_F(GraphicVectorize, ACleanOutlineIsLeftAloneWhenOnlyIfNeeded) {
  CGraphic* g = NewGraphic();
  g->AddRectLoop(0, 2, 2, 0);
  g->CalcBoundsFromVectors();
  const int count = g->Vecs->GetCount();
  EXPECT_FALSE(g->VectorizeCleanup(true, true));
  EXPECT_EQ(g->Vecs->GetCount(), count);
  EXPECT_EQ(history->GetSize(), 0) << "no undo step";

  CGraphic* rough = NewGraphic();
  AddStairDiamond(*rough, 1, 0.002f);
  rough->CalcBoundsFromVectors();
  ASSERT_GT(rough->Vecs->CalcErrorRatio(true), 1000);
  const float area = rough->GetArea(false);
  EXPECT_TRUE(rough->VectorizeCleanup(true, true));
  EXPECT_LT(rough->Vecs->GetCount(), 200);
  EXPECT_LT(rough->Vecs->CalcErrorRatio(true), 300);
  EXPECT_NEAR(rough->GetArea(false), area, area * 0.01);
  EXPECT_EQ(history->GetSize(), 1) << "one undo step";
}

TEST_F(GraphicVectorize, SimplifyVectorsIsOneUndoStep) {
  CGraphic* smooth = NewGraphic();
  smooth->AddCircleLoop(0, 0, 1);
  smooth->CalcBoundsFromVectors();
  const int count = smooth->Vecs->GetCount();
  smooth->SimplifyVectors(10, false);
  EXPECT_EQ(smooth->Vecs->GetCount(), count) << "smooth enough: unchanged";
  // The limits are the session's, not the stored settings'.
  const CTangencyRun run = LoadTangencySettings();
  EXPECT_NEAR(run.maxTanAllowed, 10 / 57.29577950560105, 1e-12);
  EXPECT_NEAR(run.maxTanToCorrect, 15 / 57.29577950560105, 1e-12);

  CGraphic* rough = NewGraphic();
  AddStairDiamond(*rough, 1, 0.002f);
  rough->CalcBoundsFromVectors();
  const int roughCount = rough->Vecs->GetCount();
  rough->SimplifyVectors(10, true);
  EXPECT_LT(rough->Vecs->GetCount(), roughCount / 10);
  ASSERT_EQ(history->GetSize(), 1);
  history->Undo();
  EXPECT_EQ(rough->Vecs->GetCount(), roughCount);
}

TEST_F(GraphicVectorize, RasterizeVectorizeReplacesTheGraphicInOneUndoStep) {
  // Two blocks 2 inches high meant to be one, their join broken by a gap
  // of 0.001 inch, and a sliver 0.001 inch wide standing 0.3 inch on the
  // right block. Traced again about 750 pixels high (a pixel is some
  // 0.003 inch), the gap closes and the sliver goes: one loop, 1.8 wide
  // and 2 high.
  CGraphic* rough = NewGraphic();
  VECLIST& v = *rough->Vecs;
  AddLoop(v, {{0, 0}, {0.9f, 0}, {0.9f, 2}, {0, 2}});
  AddLoop(v, {{0.901f, 0}, {1.8f, 0}, {1.8f, 2}, {1.301f, 2}, {1.301f, 2.3f}, {1.3f, 2.3f},
              {1.3f, 2}, {0.901f, 2}});
  rough->CalcBoundsFromVectors();
  ASSERT_EQ(rough->Vecs->CountLoops(), 2);
  const std::string before = Record(*rough);
  ASSERT_EQ(editor.GetGraphicCount(), 1);

  EXPECT_EQ(RasterizeVectorizeGraphic(nullptr, rough, false), nullptr);
  CGraphic* cleaned = RasterizeVectorizeGraphic(&editor, rough, false);
  ASSERT_NE(cleaned, nullptr);
  EXPECT_STREQ(cleaned->Name, "Cleaned");
  EXPECT_EQ(editor.GetGraphicCount(), 1) << "the source went";
  EXPECT_EQ(cleaned->Vecs->CountLoops(), 1) << "the break is joined";
  FRECT after;
  cleaned->CalcTrueBounds(after, 1, 1, 0, 0);
  EXPECT_NEAR(after.left, 0, 0.01f);
  EXPECT_NEAR(after.bottom, 0, 0.01f);
  EXPECT_NEAR(after.right, 1.8f, 0.01f);
  EXPECT_NEAR(after.top, 2, 0.01f) << "the sliver is gone";
  EXPECT_NEAR(cleaned->GetArea(false), 3.6, 3.6 * 0.01);
  ASSERT_EQ(history->GetSize(), 1) << "one undo step";

  history->Undo();
  ASSERT_EQ(editor.GetGraphicCount(), 1);
  void* at = nullptr;
  CGraphic* back = editor.GetNextGraphic(at);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(Record(*back) == before) << "the source byte for byte";
}
