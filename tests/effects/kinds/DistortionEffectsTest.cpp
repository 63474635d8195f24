// The distortions as the effect list plays them: the warp's mapping into its
// shape (identity, extensions, graphics it cannot map), the sphere's ball
// (no sphere, the centre, a ball too small for its distance), the
// perspective's projection (arc steps, the camera plane, the proportions
// kept), and the shadow effect's record, its settings and its place in the
// effect list record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "effects/EffectList.h"
#include "effects/kinds/PerspectiveEffect.h"
#include "effects/kinds/ShadowEffect.h"
#include "effects/kinds/SphereEffect.h"
#include "effects/kinds/WarpEffect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ShapeNotation.h"

namespace {

// A part whose vectors are the shape, at the origin.
struct Part {
  explicit Part(const std::string& shape) {
    g.Create(nullptr, nullptr, false);
    AddShape(*g.Vecs, shape);
    g.CalcBoundsFromVectors();
  }
  ~Part() { g.Delete(); }
  std::string Text() const { return ShapeText(*g.Vecs); }
  CGraphic g;
};

// Every point of the list, in order (ends and Bezier control points).
std::vector<FPOINT> Points(VECLIST& list) {
  std::vector<FPOINT> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    out.push_back(v->end);
    if (v->IsBezier()) {
      out.push_back(v->aux);
      out.push_back(v->GetCP1());
    }
  }
  return out;
}

std::string Written(CEffectList& list) {
  const std::string path = TempPath("effect-list.bin");
  auto file = CBinFile::Open(path, CBinFile::kOpenCreate);
  EXPECT_EQ(list.Write(*file), 1);
  CBinFile::Close(file);
  return ReadBytes(path);
}

std::string WrittenEffect(CEffect& effect) {
  const std::string path = TempPath("effect.bin");
  auto file = CBinFile::Open(path, CBinFile::kOpenCreate);
  EXPECT_EQ(effect.Write(*file), 1);
  CBinFile::Close(file);
  return ReadBytes(path);
}

void ReadList(CEffectList& list, const std::string& bytes) {
  auto file = CBinFile::Open(WriteTemp("effect-list-in.bin", bytes), 0);
  try {
    list.Read(*file);
  } catch (...) {
    CBinFile::Close(file);
    throw;
  }
  CBinFile::Close(file);
}

}  // namespace

// The default shape maps a graphic whose bounds start at the origin onto
// itself, in the preview (arcs and lines become Beziers) and in the commit
// (lines are cut into pieces first).
TEST(DistortionEffectsTest, DefaultWarpMapsAGraphicAtTheOriginOntoItself) {
  for (DWORD flags : {0x20u, 0x21u}) {
    SCOPED_TRACE(flags);
    Part part("S 0,0 L 4,0 A 4,2 4,1 3.14159265 L 0,2 E");
    CWarpEffect warp;
    std::vector<FPOINT> before;
    {
      // The same preparation without the mapping, for comparison.
      Part plain("S 0,0 L 4,0 A 4,2 4,1 3.14159265 L 0,2 E");
      const FRECT b = plain.g.GetVectorBounds();
      if (flags & 0x1)
        plain.g.Vecs->ToBeziersForDistortion(b.Width() / 2, b.Height() / 2, true);
      else
        plain.g.Vecs->ArcsToBeziers(VECLIST::kLinesToBeziers);
      before = Points(*plain.g.Vecs);
    }
    EXPECT_EQ(warp.Apply(&part.g, flags), 1);
    const std::vector<FPOINT> after = Points(*part.g.Vecs);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(after[i].x, before[i].x, 1e-3) << i;
      EXPECT_NEAR(after[i].y, before[i].y, 1e-3) << i;
    }
    EXPECT_TRUE(part.g.Flags3 & PF3_EFFECTED);
  }
}

// A raised top edge lifts the top of the graphic; a top edge narrower than
// the graphic still moves the points beyond its ends, along the stretched
// ends of the curve.
TEST(DistortionEffectsTest, WarpFollowsItsEdgesAndTheirExtensions) {
  WARPSHAPE shape = WARPSHAPE::Default();
  // The top edge from (0.25, 1.5) to (0.75, 1.5), straight.
  shape.Edges[1].InitFromLine(FPOINT(0.25f, 1.5f), FPOINT(0.75f, 1.5f), 0.4);
  Part part("S 0,0 L 10,0 L 10,4 L 0,4 E");
  CWarpEffect warp(&shape);
  ASSERT_EQ(warp.Apply(&part.g, 0x20), 1);
  // Every top corner is at y = 1.5 x 4 = 6, those outside the edge's span
  // (x = 0 and x = 10 against 2.5 .. 7.5) too; the bottom stays.
  int top = 0;
  for (const FPOINT& p : Points(*part.g.Vecs)) {
    if (std::fabs(p.y - 6.0f) < 1e-3) ++top;
    EXPECT_TRUE(std::fabs(p.y) < 1e-3 || p.y > 0.5f) << p.x << "," << p.y;
  }
  EXPECT_GE(top, 2);
}

// A graphic with no width, or whose top is 0, cannot be normalised: it is
// left as it is and the effect answers 0.
TEST(DistortionEffectsTest, WarpLeavesAGraphicItCannotMap) {
  for (const char* shape : {"S 2,0 L 2,5 E", "S 0,-2 L 4,-2 L 4,0 E"}) {
    SCOPED_TRACE(shape);
    Part part(shape);
    CWarpEffect warp;
    EXPECT_EQ(warp.Apply(&part.g, 0x20), 0);
    EXPECT_FALSE(part.g.Flags3 & PF3_EFFECTED);
    EXPECT_FALSE(WarpCanMap(warp.OrigBounds));
  }
}

TEST(DistortionEffectsTest, SphereWithoutRadiusOrTooSmallChangesNothing) {
  Part none("S 0,0 L 4,0 L 4,2 L 0,2 E");
  const std::string text = none.Text();
  CSphereEffect flat(0, 0, 0, 3);
  EXPECT_EQ(flat.Apply(&none.g, 1), 0);
  EXPECT_EQ(none.Text(), text);

  // R = 0.005 seen from D = 0.035: R / D^2 is above 1.
  Part tiny("S 0,0 L 0.02,0 L 0.02,0.01 L 0,0.01 E");
  const std::string tinyText = tiny.Text();
  CSphereEffect ball(0, 0, 0.5f, 3);
  ball.Anchor = FPOINT(0.5f, 0.5f);
  EXPECT_EQ(ball.Apply(&tiny.g, 1), 0);
  EXPECT_EQ(tiny.Text(), tinyText);
}

// The centre stays; the other points are drawn towards it, more the
// farther they are; the applied graphic is marked.
TEST(DistortionEffectsTest, SphereKeepsItsCentreAndPullsTheRestIn) {
  FRECT bounds;
  bounds.InitLBRT(0, 0, 8, 4);
  const SPHEREBALL ball = MakeSphereBall(bounds, FPOINT(0.5f, 0.5f), 0.5, 3);
  ASSERT_TRUE(ball.Valid());
  const FPOINT centre = ball.Map(FPOINT(4, 2));
  EXPECT_NEAR(centre.x, 4, 1e-5);
  EXPECT_NEAR(centre.y, 2, 1e-5);
  // Mirror points about the centre stay mirrored, and a point on the
  // centre's row stays on it.
  const FPOINT right = ball.Map(FPOINT(6, 2));
  const FPOINT left = ball.Map(FPOINT(2, 2));
  EXPECT_NEAR(right.x - 4, 4 - left.x, 1e-4);
  EXPECT_NEAR(right.y, 2, 1e-5);
  EXPECT_NE(right.x, 6.0f);

  Part part("S 0,0 L 8,0 L 8,4 L 0,4 E");
  CSphereEffect sphere(0, 0, 0.5f, 3);
  sphere.Anchor = FPOINT(0.5f, 0.5f);
  EXPECT_EQ(sphere.Apply(&part.g, 1), 1);
  EXPECT_TRUE(part.g.Flags3 & PF3_EFFECTED);
  EXPECT_LT(part.g.GetVectorBounds().Width(), 8.0f);
}

TEST(DistortionEffectsTest, PerspectiveCutsArcsIntoEvenSteps) {
  struct Case {
    double degrees;
    int steps;
  } cases[] = {{125, 12}, {95, 10}, {5, 2}, {-125, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(PerspectiveArcSteps(c.degrees * 3.141592653589793 / 180), c.steps);
  }
  // A 125-degree arc through the identity camera becomes six arcs ending
  // where it ended, the last one keeping the end mark.
  VECLIST list;
  AddShape(list, "S 1,0 A -0.573576,0.819152 0,0 2.1816615649929116");
  list.GetLast()->flags |= VT_END;
  MATRIX4 identity;
  identity.Identity();
  identity.Set(3, 2, 0);  // w = 1 for every point
  VECLIST* projected = ProjectPerspectiveVectors(list, identity);
  ASSERT_EQ(projected->GetCount(), 7);
  int arcs = 0, ends = 0;
  for (VEC* v = projected->GetFirst(); v; v = projected->GetNext(v)) {
    arcs += (v->flags & VT_ARC) ? 1 : 0;
    ends += v->IsEnd() ? 1 : 0;
  }
  EXPECT_EQ(arcs, 6);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(projected->GetLast()->IsEnd());
  VECLIST::Destroy(projected);
}

// A point on the camera plane comes out finite; a square seen straight on
// from the default distance keeps its proportions and its height.
TEST(DistortionEffectsTest, PerspectiveKeepsPointsFiniteAndAStraightViewItsShape) {
  MATRIX4 m;
  m.Identity();
  m.Set(3, 3, 0);
  m.Set(3, 2, 0);  // w = 0 for every point
  const FPOINT p = ProjectPerspectivePoint(m, FPOINT(1, 1));
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

  Part part("S 0,0 L 6,0 L 6,3 L 0,3 E");
  CPerspectiveEffect straight;
  EXPECT_EQ(straight.Apply(&part.g, 0), 1);
  const FRECT b = part.g.GetBaseBounds();
  EXPECT_NEAR(b.Height(), 3, 1e-3);
  EXPECT_NEAR(b.Width() / b.Height(), 2, 1e-3);
  EXPECT_TRUE(part.g.Flags3 & PF3_EFFECTED);
}

TEST(DistortionEffectsTest, ShadowRecordAndSettings) {
  CShadowEffect shadow;
  EXPECT_STREQ(shadow.GetName(), "Shadow");
  EXPECT_EQ(shadow.GetType(), EFFECT_SHADOW);
  shadow.SetPercent(25);
  EXPECT_FLOAT_EQ(shadow.Amount, 2.5f);
  shadow.SetAmount(5);
  EXPECT_FLOAT_EQ(shadow.Percent, 50.0f);
  shadow.Shift = FPOINT(1, -1);
  shadow.ShadowOptions = 0;
  const std::string bytes = WrittenEffect(shadow);
  EXPECT_EQ(bytes.size(), 14u);

  CEffectList read;
  ReadList(read, std::string("\x01\x01\x00\x06\x00", 5) + bytes);
  ASSERT_EQ(read.GetCount(), 1);
  auto& back = static_cast<CShadowEffect&>(*read.GetAt(0));
  EXPECT_FLOAT_EQ(back.Amount, 5);
  EXPECT_FLOAT_EQ(back.Percent, 50);
  EXPECT_FLOAT_EQ(back.RefSize, 10);
  EXPECT_EQ(back.ShadowOptions, 0);
  EXPECT_EQ(back.Shift, FPOINT(0, 0));
}

// A shadow between two other effects reads back with both of them, byte
// for byte; an unknown code stops the list with its message.
TEST(DistortionEffectsTest, ListWithAShadowEntryRoundTrips) {
  CEffectList list;
  list.Add(MakeEffect(EFFECT_WARP));
  auto shadow = std::make_unique<CShadowEffect>();
  shadow->SetPercent(30);
  list.Add(std::move(shadow));
  list.Add(MakeEffect(EFFECT_SPHERE));
  const std::string bytes = Written(list);
  CEffectList back;
  ReadList(back, bytes);
  ASSERT_EQ(back.GetCount(), 3);
  EXPECT_EQ(back.GetAt(0)->GetType(), EFFECT_WARP);
  EXPECT_EQ(back.GetAt(1)->GetType(), EFFECT_SHADOW);
  EXPECT_EQ(back.GetAt(2)->GetType(), EFFECT_SPHERE);
  EXPECT_EQ(Written(back), bytes);

  std::string unknown = bytes;
  unknown[3] = 0x0B;  // the first entry's code becomes 11
  CEffectList damaged;
  EXPECT_THROW(ReadList(damaged, unknown), CFileFormatError);
  EXPECT_EQ(damaged.GetCount(), 0);
}

// Without a distorter the shadow is built from its settings: with the face
// and no shift it is the graphic's own outline.
TEST(DistortionEffectsTest, ShadowWithoutDistorterAppliesFromItsSettings) {
  Part part("S 0,0 L 0,2 L 4,2 L 4,0 E");
  CShadowEffect shadow;
  EXPECT_EQ(shadow.Apply(&part.g, 1), 1);
  const FRECT b = part.g.GetVectorBounds();
  EXPECT_NEAR(b.Width(), 4, 1e-3);
  EXPECT_NEAR(b.Height(), 2, 1e-3);

  Part shifted("S 0,0 L 0,2 L 4,2 L 4,0 E");
  CShadowEffect moved;
  moved.Shift = FPOINT(1, 0);
  EXPECT_EQ(moved.Apply(&shifted.g, 1), 1);
  EXPECT_NEAR(shifted.g.GetVectorBounds().Width(), 5, 1e-3);
}
