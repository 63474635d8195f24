// A paragraph bent onto a circle or a path, against angles and points
// worked out by hand, and the line geometry the mapping rests on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/GeomConstants.h"
#include "geometry/curves/arc.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/PLACEMENT.h"
#include "text/ParaText.h"

namespace {

constexpr double kHalf = kPiExact / 2;
constexpr double kThreeQuarters = 3 * kPiExact / 2;
constexpr float kTolerance = 1e-4f;

// A graphic whose own units are layout units.
void Plain(CGraphic& g) {
  g.Org = FPOINT(0, 0);
  g.scale = 1;
  g.xScale = 1;
  g.Rotation = 0;
  g.Italic = 0;
  g.Shear = 0;
}

// A letter 2 units wide at the placement.
void AddLetter(CParaText& p, char c, float x, float y) {
  CNewLetter& l = *p.AddLetter();
  l.Name[0] = c;
  if (c != '\n') {
    l.SizeW = 2;
    l.Actual.InitLBRT(0, 0, 2, 10);
  }
  l.PlacementX = x;
  l.PlacementY = y;
}

// The layout point of the middle of the letter's top (its design point
// half its width across, 10 up), placed by its settings and placement.
FPOINT UpperMid(const CNewLetter& l, const CGraphic& g) {
  double x = l.SizeW / 2, y = 10;
  l.GetSettings().TransformPoint(x, y);
  return g.LocalToLayoutPoint(static_cast<float>(x) + l.PlacementX,
                              static_cast<float>(y) + l.PlacementY);
}

void ExpectPoint(const FPOINT& p, double x, double y) {
  EXPECT_NEAR(p.x, x, kTolerance);
  EXPECT_NEAR(p.y, y, kTolerance);
}

}  // namespace

TEST(ParaTextMapping, TwoLinesOnACircle) {
  CGraphic g;
  Plain(g);
  CParaText p;
  for (int k = 0; k < 3; ++k) AddLetter(p, "ABC"[k], 2.0f * k, 0);
  AddLetter(p, '\n', 6, 0);
  AddLetter(p, 'D', 0, -15);
  AddLetter(p, 'E', 2, -15);
  AddLetter(p, '\n', 4, -15);
  AddLetter(p, 'F', 0, -30);
  p.TextMap.Options |= TEXTMAP::kSlantLetters;
  p.MapToCircle(g, 0, 0, 10, 12, 0);

  // First line: width 6 over radius 10 spans 0.6, from pi/2 + 0.3; the
  // letters' feet lie 1, 3 and 5 along it.
  const double first[3] = {kHalf + 0.2, kHalf, kHalf - 0.2};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const CNewLetter& l = p.Letters[static_cast<std::size_t>(k)];
    EXPECT_NEAR(l.Rotation, first[k] - kHalf, kTolerance);
    EXPECT_NEAR(l.Slant, l.Rotation, kTolerance);
    ExpectPoint(l.GetLowerMid(g), 10 * std::cos(first[k]), 10 * std::sin(first[k]));
  }
  // Second line: width 4 over radius 12 spans 1/3, from 3pi/2 - 1/6, the
  // letters hanging by their tops.
  const double second[2] = {kThreeQuarters - 1.0 / 12, kThreeQuarters + 1.0 / 12};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const CNewLetter& l = p.Letters[4 + static_cast<std::size_t>(k)];
    EXPECT_NEAR(l.Rotation, second[k] - kThreeQuarters, kTolerance);
    ExpectPoint(UpperMid(l, g), 12 * std::cos(second[k]), 12 * std::sin(second[k]));
  }
  // The third line stays straight.
  EXPECT_EQ(p.Letters[7].PlacementY, -30);
  EXPECT_EQ(p.Letters[7].Rotation, 0);

  // Turned by c, without slant; radius 0 does nothing.
  CParaText q;
  for (int k = 0; k < 3; ++k) AddLetter(q, "ABC"[k], 2.0f * k, 0);
  q.MapToCircle(g, 5, 5, 10, 10, 0.5);
  EXPECT_NEAR(q.Letters[1].Rotation, 0.5, kTolerance);
  EXPECT_EQ(q.Letters[1].Slant, 0);
  ExpectPoint(q.Letters[1].GetLowerMid(g), 5 + 10 * std::cos(kHalf + 0.5),
              5 + 10 * std::sin(kHalf + 0.5));
  CParaText r;
  AddLetter(r, 'A', 0, 0);
  r.MapToCircle(g, 0, 0, 0, 10, 0);
  EXPECT_EQ(r.Letters[0].PlacementX, 0);
}

TEST(ParaTextMapping, OneLineEndsBelowTheCircle) {
  CGraphic g;
  Plain(g);
  CParaText p;
  AddLetter(p, 'A', 0, 0);
  AddLetter(p, '\n', 2, 0);
  p.MapToCircle(g, 0, 0, 10, 12, 0);
  const CNewLetter& lf = p.Letters[1];
  EXPECT_EQ(lf.Rotation, 0);
  ExpectPoint(UpperMid(lf, g), 0, -12);
  ExpectPoint(p.EndPosition, lf.PlacementX, lf.PlacementY);
}

TEST(ParaTextMapping, AlongItsOwnPathAndPastItsEnd) {
  CGraphic g;
  Plain(g);
  CParaText p;
  for (int k = 0; k < 4; ++k) AddLetter(p, "ABCD"[k], 2.0f * k, 0);
  p.TextMap.Options = 2;
  p.TextMap.Count = 2;
  p.TextMap.Elements[0] = VEC(VT_START, 0, 0);
  p.TextMap.Elements[1] = VEC(VT_LINE, 0, 5);  // straight up, shorter than the text
  p.AfterSpacing = 0.5f;
  p.MapToOwnPath(g);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const CNewLetter& l = p.Letters[static_cast<std::size_t>(k)];
    EXPECT_NEAR(l.Rotation, kHalf, kTolerance);
    // Moved off the path to its left by the spacing; the last one past the
    // end, on the path's direction.
    ExpectPoint(l.GetLowerMid(g), -0.5, 1 + 2 * k);
  }
}

TEST(ParaTextMapping, TheOwnCircleAndPathInLayoutUnits) {
  CGraphic g;
  Plain(g);
  g.scale = 2;
  TEXTMAP map;
  map.Options = TEXTMAP::kCircle;
  map.Count = 3;
  map.Elements[0] = VEC(VT_START, 0, 0);
  map.Elements[1] = VEC(VT_LINE, 10, 10);
  map.Elements[2] = VEC(VT_LINE, 20, 0);
  ARC arc;
  ASSERT_TRUE(map.GetCircle(g, arc));
  EXPECT_NEAR(arc.centre.x, 20, kTolerance);
  EXPECT_NEAR(arc.centre.y, 0, kTolerance);
  EXPECT_NEAR(arc.radius, 20, kTolerance);
  EXPECT_LE(arc.sweep, 0);

  map.Options = 0;
  EXPECT_FALSE(map.GetCircle(g, arc));
  map.Elements[1] = VEC(VT_ARC, 10, 10);  // the middle of an arc ending at (20, 0)
  std::unique_ptr<VECLIST> path(map.BuildPath(g));
  ASSERT_TRUE(path);
  // A half circle at one degree a step: 180 chords after the start.
  EXPECT_NEAR(path->GetCount(), 181, 1);
  for (VEC* v = path->GetFirst(); v; v = path->GetNext(v)) {
    EXPECT_FALSE(v->flags & VT_ARC);
    EXPECT_NEAR(std::hypot(v->end.x - 20, v->end.y), 20, 1e-3);
  }
}

TEST(ParaTextGeometry, EndPositionAndTabs) {
  CGraphic g;
  Plain(g);
  CParaText p;
  AddLetter(p, 'A', 0, 0);
  AddLetter(p, 'B', 2, 0);
  p.UpdateEndPosition(g, 0);
  ExpectPoint(p.EndPosition, 4, 0);
  AddLetter(p, '\n', 4, 0);
  p.UpdateEndPosition(g, 3);
  ExpectPoint(p.EndPosition, 3, -10);

  // A tab advances to the next stop.
  CNewLetter tab;
  tab.Name[0] = '\t';
  tab.SizeW = 5;
  EXPECT_NEAR(tab.GetAdvance(13), 27, kTolerance);
  EXPECT_NEAR(tab.GetAdvance(40), 40, kTolerance);
}

TEST(ParaTextGeometry, EditsCaseAndTheSelectedLettersHeights) {
  CParaText p;
  p.SetText("abcdef");
  for (char c : p.Text) AddLetter(p, c, 0, 0);
  EXPECT_EQ(p.DeleteRange(2, 4), 3);
  EXPECT_EQ(p.Text, "abf");
  ASSERT_EQ(p.GetLetterCount(), 3);
  EXPECT_EQ(p.Letters[2].Name[0], 'f');
  EXPECT_EQ(p.DeleteRange(2, 1), 0);
  EXPECT_EQ(p.InsertTextChar(99, 'g'), 4);
  EXPECT_EQ(p.InsertTextChar(-5, 'Z'), 5);
  EXPECT_EQ(p.Text, "Zabfg");

  p.SelFirst = 1;
  p.SelEnd = 3;
  p.MakeUpper(false);
  EXPECT_EQ(p.Text, "ZABfg");
  p.MakeLower(true);
  EXPECT_EQ(p.Text, "zabfg");

  // Heights 1, 1 and 2 differ; 1 and 1 with a space between agree.
  CParaText q;
  for (char c : {'a', ' ', 'b', 'c', '\n', 'd'}) AddLetter(q, c, 0, 0);
  q.Letters[3].ScaleY = 2;
  q.SelFirst = 0;
  q.SelEnd = 4;
  EXPECT_EQ(q.GetSelScaleY(false), kParaNotSet);
  q.SelEnd = 3;
  EXPECT_EQ(q.GetSelScaleY(false), 1.0f);
  EXPECT_EQ(q.GetSelScaleY(true), kParaNotSet);
  q.SelFirst = q.SelEnd = -1;
  EXPECT_EQ(q.GetSelScaleY(false), kParaNotSet) << "nothing selected";
  EXPECT_EQ(q.GetHeightAfter(0), 20.0f);
  EXPECT_EQ(q.GetHeightAfter(4), 10.0f);
  EXPECT_EQ(q.GetHeightAfter(5), 10.0f);
}
