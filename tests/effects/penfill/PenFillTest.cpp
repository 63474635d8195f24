// Pen fill: vertical strokes at the spacing of the pen width less its
// overlap, pulled in by half the spacing, up one line and down the next.
#include "effects/penfill/PenFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/veclist.h"

namespace {

struct Stroke {
  FPOINT a, b;
};

// The strokes appended after the first `skip` elements.
std::vector<Stroke> Strokes(VECLIST& list, int skip) {
  std::vector<Stroke> out;
  int i = 0;
  VEC* start = nullptr;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v), ++i) {
    if (i < skip) continue;
    if (v->flags == (VT_START | VT_SHARP_TURN)) {
      start = v;
    } else {
      EXPECT_EQ(v->flags, VT_LINE | VT_END);
      if (start) out.push_back({start->end, v->end});
      start = nullptr;
    }
  }
  return out;
}

// A clockwise polygon (y up).
void Polygon(VECLIST& list, const std::vector<FPOINT>& p) {
  list.AddVec(VEC(VT_START, p[0].x, p[0].y));
  for (std::size_t i = 1; i < p.size(); ++i)
    list.AddVec(VEC(VT_LINE | (i + 1 == p.size() ? VT_END : 0), p[i].x, p[i].y));
}

void Square(VECLIST& list, float left, float bottom, float size) {
  Polygon(list,
          {FPOINT(left, bottom), FPOINT(left, bottom + size), FPOINT(left + size, bottom + size),
           FPOINT(left + size, bottom), FPOINT(left, bottom)});
}

TEST(PenFill, FillsASquareWithStrokesAtTheSpacing) {
  struct Case {
    const char* name;
    bool inset;
    double overlap;
    float left, bottom, size;  // the area filled
    double spacing;
  };
  const Case cases[] = {
      {"initial values", false, 50, 2, 1, 1, 0.05},
      {"inset first", true, 50, 2.05f, 1.05f, 0.9f, 0.05},
      {"no overlap: the strokes just touch", false, 0, 2, 1, 1, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST outline("VEC");
    Square(outline, 2, 1, 1);
    const int before = outline.GetCount();
    EXPECT_EQ(PenFill(nullptr, outline, 0.1, c.overlap, c.inset, outline), 1);
    if (c.inset) {
      // The outline itself became the inset square.
      FRECT b;
      int elements = 0;
      for (VEC* v = outline.GetFirst(); v && !(v->flags & VT_SHARP_TURN); v = outline.GetNext(v)) {
        b.left = elements ? std::min(b.left, v->end.x) : v->end.x;
        b.right = elements ? std::max(b.right, v->end.x) : v->end.x;
        b.bottom = elements ? std::min(b.bottom, v->end.y) : v->end.y;
        b.top = elements ? std::max(b.top, v->end.y) : v->end.y;
        ++elements;
      }
      EXPECT_NEAR(b.left, 2.05, 1e-4);
      EXPECT_NEAR(b.right, 2.95, 1e-4);
      EXPECT_NEAR(b.bottom, 1.05, 1e-4);
      EXPECT_NEAR(b.top, 1.95, 1e-4);
    }
    int skip = 0;
    for (VEC* v = outline.GetFirst(); v && !(v->flags & VT_SHARP_TURN); v = outline.GetNext(v))
      ++skip;
    if (!c.inset) EXPECT_EQ(skip, before);
    const std::vector<Stroke> strokes = Strokes(outline, skip);
    // Scan lines from left + spacing / 2 while they stay inside.
    const int expected =
        static_cast<int>(std::floor((c.size - c.spacing / 2) / c.spacing + 1e-6)) + 1;
    ASSERT_EQ(static_cast<int>(strokes.size()), expected);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      SCOPED_TRACE(i);
      const Stroke& s = strokes[i];
      EXPECT_NEAR(s.a.x, c.left + c.spacing / 2 + i * c.spacing, 1e-4);
      EXPECT_EQ(s.a.x, s.b.x);
      EXPECT_NEAR(std::fabs(s.b.y - s.a.y), c.size - c.spacing, 1e-4);
      EXPECT_NEAR(std::min(s.a.y, s.b.y), c.bottom + c.spacing / 2, 1e-4);
      // Up one line, down the next: each stroke starts at the end nearer the
      // last one's end.
      if (i > 0) EXPECT_EQ(s.a.y > s.b.y, !(strokes[i - 1].a.y > strokes[i - 1].b.y));
    }
  }
}

TEST(PenFill, LeavesOutSingleCrossingsShortStrokesAndEmptyOutlines) {
  {
    SCOPED_TRACE("a scan line through a single vertex gives no stroke");
    // A diamond 0.75 wide filled at spacing 0.5: the lines at 0.25 and at
    // 0.75, which only touches the right vertex.
    VECLIST outline("VEC");
    Polygon(outline,
            {FPOINT(0, 0), FPOINT(0.375f, 5), FPOINT(0.75f, 0), FPOINT(0.375f, -5), FPOINT(0, 0)});
    const std::vector<SAVB> boxes = MakeSegmentBoxes(outline);
    EXPECT_EQ(CalcPT_CreateFromIntersections(boxes, -6, 6, 0.75).size(), 1u)
        << "both edges meet at the vertex: one point";
    VECLIST out("VEC");
    EXPECT_EQ(PenFill(nullptr, outline, 1, 50, false, out), 1);
    const std::vector<Stroke> strokes = Strokes(out, 0);
    ASSERT_EQ(strokes.size(), 1u) << "the line at x = 0.25 only";
    EXPECT_NEAR(strokes[0].a.x, 0.25, 1e-6);
  }
  {
    SCOPED_TRACE("a triangle's tip: the stroke shorter than half the spacing is left out");
    VECLIST outline("VEC");
    // Height at x is 10 x (x below 0.5): x = 0.025 gives 0.25 - not short; a
    // flat triangle 0.02 high gives crossings nearer than 0.025.
    Polygon(outline, {FPOINT(0, 0), FPOINT(1, 0.02f), FPOINT(1, 0), FPOINT(0, 0)});
    VECLIST out("VEC");
    PenFill(nullptr, outline, 0.1, 50, false, out);
    EXPECT_TRUE(Strokes(out, 0).empty());
  }
  {
    SCOPED_TRACE("no lines or arcs, and a spacing of 0");
    VECLIST empty("VEC");
    VECLIST out("VEC");
    EXPECT_EQ(PenFill(nullptr, empty, 0.1, 50, false, out), 1);
    EXPECT_EQ(out.GetCount(), 0);
    VECLIST square("VEC");
    Square(square, 0, 0, 1);
    EXPECT_EQ(PenFill(nullptr, square, 0.1, 100, false, out), 0);
    EXPECT_EQ(out.GetCount(), 0);
  }
}

TEST(PenFill, FillsBeziersAfterFittingThemWithArcs) {
  // A circle of four Beziers of radius 1: every stroke within the circle.
  VECLIST outline("VEC");
  const float k = 0.5523f;
  outline.AddVec(VEC(VT_START, 1, 0));
  VEC b;
  b.SetBezier(FPOINT(1, -k), FPOINT(k, -1), FPOINT(0, -1));
  outline.AddVec(b);
  b.SetBezier(FPOINT(-k, -1), FPOINT(-1, -k), FPOINT(-1, 0));
  outline.AddVec(b);
  b.SetBezier(FPOINT(-1, k), FPOINT(-k, 1), FPOINT(0, 1));
  outline.AddVec(b);
  b.SetBezier(FPOINT(k, 1), FPOINT(1, k), FPOINT(1, 0));
  b.flags |= VT_END;
  outline.AddVec(b);
  VECLIST out("VEC");
  PenFill(nullptr, outline, 0.1, 50, false, out);
  const std::vector<Stroke> strokes = Strokes(out, 0);
  EXPECT_EQ(strokes.size(), 40u);
  for (const Stroke& s : strokes) {
    EXPECT_LT(std::hypot(s.a.x, s.a.y), 1.0);
    EXPECT_LT(std::hypot(s.b.x, s.b.y), 1.0);
    // Half the spacing in from the circle at that x.
    EXPECT_NEAR(std::max(s.a.y, s.b.y), std::sqrt(1 - s.a.x * s.a.x) - 0.025, 0.01);
  }
}

}  // namespace
