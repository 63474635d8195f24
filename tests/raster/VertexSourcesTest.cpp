// Vertex sources over vector lists: arc and Bezier vertex counts, the
// affine of a graphic, the renderers' walk and the device mapping of paths.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "raster/paths/GraphicMatrix.h"
#include "raster/paths/PTVecEnumer.h"
#include "raster/paths/PathStorageToDevice.h"
#include "raster/paths/VLVecEnumer.h"
#include "raster/paths/VertexSources.h"
#include "text/ParaText.h"

namespace {

// An arc element holds its end, centre and sweep in radians but no start; the start is the
// previous element's end, which the tests pass to SelectVertexSource separately.
VEC Arc(FPOINT end, FPOINT centre, double sweep) {
  VEC v(VT_ARC, end.x, end.y);
  v.SetCentre(centre);
  v.SetSweep(sweep);
  return v;
}

VEC Bezier(FPOINT c1, FPOINT c2, FPOINT end) {
  VEC v(VT_BEZIER, end.x, end.y);
  v.SetCP1(c1);
  v.SetCP2(c2);
  return v;
}

// All vertices of one segment.
std::vector<FPOINT> Emit(VECR* source) {
  std::vector<FPOINT> out;
  FPOINT p;
  bool more = true;
  while (more) {
    // Next writes a point and returns whether more follow, so the last point arrives together with
    // false. Testing the result before storing the point would lose the segment's end.
    more = source->Next(p);
    out.push_back(p);
  }
  return out;
}

}  // namespace

// The start point is not among the vertices, so a count of 1 means a straight line to the end. The
// larger arcs fit one vertex per 4 degrees: 360 / 4 = 90, and 90 / 4 = 22.5 is cut to 22. The 3
// pixel quarter circle gets only 4, so the radius matters as well.
TEST(VertexSources, ArcVertexCounts) {
  GraphicMatrix m;  // identity affine, one pixel per unit
  VERTEXSOURCES s;
  struct Case {
    const char* what;
    float radius;
    double sweep;
    size_t vertices;
  };
  const Case cases[] = {
      {"radius below a pixel", 0.5f, kPi / 2, 1},
      {"sweep below 4 degrees", 100, 3 * kPi / 180, 1},
      {"full circle of 359 px", 359, 2 * kPi, 90},
      {"quarter circle of 3 px, made even", 3, kPi / 2, 4},
      {"quarter circle of 100 px", 100, kPi / 2, 22},
  };
  for (const Case& c : cases) {
    const FPOINT start(c.radius, 0);
    // For the full circle the end falls back on the start, so the sweep is what tells it from an
    // arc of no length.
    const FPOINT end(static_cast<float>(c.radius * std::cos(c.sweep)),
                     static_cast<float>(c.radius * std::sin(c.sweep)));
    const VEC arc = Arc(end, FPOINT(0, 0), c.sweep);
    VECR* source = SelectVertexSource(s, start, &arc, m);
    // The returned source is a member of s, so s must outlive its use, and selecting another arc
    // reuses the same object.
    ASSERT_EQ(source, &s.arc) << c.what;
    const std::vector<FPOINT> points = Emit(source);
    EXPECT_EQ(points.size(), c.vertices) << c.what;
    EXPECT_FALSE(source->HasMore()) << c.what;
    // The last vertex is the end point (start angle plus sweep).
    EXPECT_NEAR(points.back().x, end.x, 1e-3) << c.what;
    EXPECT_NEAR(points.back().y, end.y, 1e-3) << c.what;
  }
}

// The scale only sets the vertex count, 22 as for a radius of 100 pixels. The points themselves go
// through the affine alone: (0, 10) moves by (5, 7) to (5, 17).
TEST(VertexSources, ArcVerticesFollowTheZoomAndTheAffine) {
  GraphicMatrix m;
  m.scale = 10;  // a 10-unit radius is 100 pixels on the device
  m.affine = agg::trans_affine_translation(5, 7);
  VERTEXSOURCES s;
  const VEC arc = Arc(FPOINT(0, 10), FPOINT(0, 0), kPi / 2);
  const std::vector<FPOINT> points = Emit(SelectVertexSource(s, FPOINT(10, 0), &arc, m));
  EXPECT_EQ(points.size(), 22u);
  EXPECT_NEAR(points.back().x, 5, 1e-4);
  EXPECT_NEAR(points.back().y, 17, 1e-4);
}

// A curve 1000 pixels wide gets 32 pieces and one of a single pixel gets 2. The count also depends
// on the affine, as the rotated case shows.
TEST(VertexSources, BezierPiecesFromTheSizeAlongTheFirstCoefficient) {
  VERTEXSOURCES s;
  const VEC big = Bezier(FPOINT(0, 400), FPOINT(1000, 400), FPOINT(1000, 0));
  const VEC small = Bezier(FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0));

  GraphicMatrix plain;
  EXPECT_EQ(Emit(SelectVertexSource(s, FPOINT(0, 0), &big, plain)).size(), 32u);
  EXPECT_EQ(Emit(SelectVertexSource(s, FPOINT(0, 0), &small, plain)).size(), 2u);

  // The same large curve on a graphic rotated by 180 degrees: 2 pieces,
  // still ending at the mapped end point.
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.scale = 1;
  g.xScale = 1;
  g.Rotation = static_cast<float>(kPi);
  GraphicMatrix rotated;
  MakeGraphicAffine(rotated, g);
  EXPECT_LT(rotated.affine.sx, 0);
  const std::vector<FPOINT> points = Emit(SelectVertexSource(s, FPOINT(0, 0), &big, rotated));
  EXPECT_EQ(points.size(), 2u);
  EXPECT_NEAR(points.back().x, -1000, 1e-2);
  EXPECT_NEAR(points.back().y, 0, 1e-2);
}

// The order of the steps shows in the numbers: scaling by (6, 2) before the quarter turn would
// take (1, 0) to (0, 6) and end at (10, 26) instead of (10, 22).
TEST(VertexSources, GraphicAffineSkewsRotatesScalesAndMoves) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.scale = 2;
  g.xScale = 3;
  g.Rotation = static_cast<float>(kPi / 2);
  g.Italic = 0;
  g.Org = FPOINT(10, 20);
  GraphicMatrix m;
  MakeGraphicAffine(m, g);
  double x = 1, y = 0;
  m.affine.transform(&x, &y);
  // (1, 0) turns to (0, 1), scales to (0, 2) and moves to (10, 22).
  EXPECT_NEAR(x, 10, 1e-5);
  EXPECT_NEAR(y, 22, 1e-5);

  g.Rotation = 0;
  g.Italic = static_cast<float>(kPi / 4);
  // The same matrix is filled again. The result holds no trace of the earlier quarter turn, so
  // each call starts afresh instead of multiplying onto the old affine.
  MakeGraphicAffine(m, g);
  x = 0, y = 1;
  m.affine.transform(&x, &y);
  // The slant moves (0, 1) to (1, 1) before the scale (6, 2).
  EXPECT_NEAR(x, 16, 1e-5);
  EXPECT_NEAR(y, 22, 1e-5);
}

TEST(VertexSources, WalkSkipsLoneStartsAndElementsWithoutSegmentBits) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Vecs->AddVec(VEC(VT_START, 0, 0));
  g.Vecs->AddVec(VEC(VT_START, 10, 0));  // the first loop draws nothing
  g.Vecs->AddVec(VEC(VT_LINE, 20, 0));
  g.Vecs->AddVec(VEC(VT_NEWPART, 99, 99));  // a marker: skipped
  // The end bit shares the flags with the line bit, so the walk has to test bits and not compare
  // whole values.
  g.Vecs->AddVec(VEC(VT_LINE | VT_END, 20, 10));
  CVLVecEnumer elements(&g);
  GraphicMatrix m;
  agg::path_storage path;
  // The four vertices are two moves and two lines. The lone start still leaves its move in the
  // path, and the marker at (99, 99) leaves nothing.
  EXPECT_EQ(AppendVertexPath(path, elements, m), 4);
  double x, y;
  EXPECT_TRUE(agg::is_move_to(path.vertex(0, &x, &y)));
  EXPECT_TRUE(agg::is_move_to(path.vertex(1, &x, &y)));
  EXPECT_EQ(x, 10);
  EXPECT_TRUE(agg::is_line_to(path.vertex(2, &x, &y)));
  EXPECT_EQ(x, 20);
  EXPECT_TRUE(agg::is_line_to(path.vertex(3, &x, &y)));
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 10);  // the segment after the marker starts from (20, 0)
}

TEST(VertexSources, ParagraphLettersOrTheVectorList) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Vecs->AddVec(VEC(VT_START, 1, 1));
  g.ParaText = new CParaText;
  // No letter vectors: the vector list is walked.
  EXPECT_FALSE(HasParaTextLetterVectors(&g));
  // This enumerator does not fall back to the vector list, which holds an element here; a caller
  // chooses between the two with HasParaTextLetterVectors.
  CPTVecEnumer none(&g);
  EXPECT_EQ(none.Next(nullptr), nullptr);

  g.ParaText->LetterVectors = {VEC(VT_START, 5, 5), VEC(VT_LINE | VT_END, 6, 5)};
  EXPECT_TRUE(HasParaTextLetterVectors(&g));
  CPTVecEnumer letters(&g);
  VEC* a = letters.Next(nullptr);
  // The letter enumerator keeps its own position, so passing null twice still advances. The list
  // enumerator below goes by its argument: null asks for the first element, and an element for the
  // one after it.
  VEC* b = letters.Next(nullptr);  // the argument is ignored
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->end.x, 5);
  EXPECT_EQ(b->end.x, 6);
  EXPECT_EQ(letters.Next(b), nullptr);

  CVLVecEnumer list(&g);
  VEC* first = list.Next(nullptr);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->end.x, 1);
  EXPECT_EQ(list.Next(first), nullptr);
}

TEST(VertexSources, PathStorageToDeviceMapsVerticesOnly) {
  agg::path_storage path;
  path.move_to(-5, 5);  // left of the first index: kept
  path.move_to(0, 0);
  path.line_to(10, 5);
  path.close_polygon();
  VIEWMAPPING view;
  view.worldLeft = 0;
  view.worldBottom = 0;
  view.worldWidth = 10;
  view.worldHeight = 5;
  view.deviceLeft = 100;
  view.deviceTop = 50;
  view.deviceWidth = 200;
  view.deviceHeight = 100;
  // The last argument is the first vertex to map, so vertex 0 keeps x = -5, where mapping would
  // give 0. Both axes scale by 20 and y is flipped: (0, 0) goes to (100, 50 + 100) and (10, 5) to
  // (300, 50).
  TransformPathStorageToDevice(path, view, 1);
  double x, y;
  path.vertex(0, &x, &y);
  EXPECT_EQ(x, -5);
  path.vertex(1, &x, &y);
  EXPECT_DOUBLE_EQ(x, 100);
  EXPECT_DOUBLE_EQ(y, 150);
  path.vertex(2, &x, &y);
  EXPECT_DOUBLE_EQ(x, 300);
  EXPECT_DOUBLE_EQ(y, 50);
  // The closing entry is a command without a position of its own; it must come through unchanged
  // or the loop would no longer be closed.
  EXPECT_TRUE(agg::is_end_poly(path.vertex(3, &x, &y)));
}
