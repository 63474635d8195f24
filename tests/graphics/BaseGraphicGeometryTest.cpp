// Where a graphic is on the page: the placement mapping both ways, the
// bounds, named points, setters, scaling to a size, rotation about a point
// and the pick tests, with the zero divisors that a horizontal line brings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editor/EditObjCore.h"
#include "geometry/device/RealWnd.h"
#include "tests/geometry/DrawingTestSupport.h"

namespace {

// A part with a real move and a count of owner-editor notifications.
class Part : public CBaseGraphic {
 public:
  Part() { InitBase("part", EO_PART, nullptr); }
  // Shifts the origin alone, which is enough for the setters under test to have a visible effect.
  void Translate(float dx, float dy, int) override {
    Org.x += dx;
    Org.y += dy;
  }
  void NotifyOwnerEditor(int) override { ++notifications; }
  void OnMoveGraphic(int, int) override { ++moves; }
  int notifications = 0;
  int moves = 0;
};

// Sets the local box before scale, stretch and origin apply. Y runs up, so top is normally the
// larger value.
void Box(CBaseGraphic& g, float left, float top, float right, float bottom) {
  g.Actual.left = left;
  g.Actual.top = top;
  g.Actual.right = right;
  g.Actual.bottom = bottom;
}

void ExpectRect(const FRECT& r, float left, float top, float right, float bottom) {
  EXPECT_NEAR(r.left, left, 1e-5);
  EXPECT_NEAR(r.top, top, 1e-5);
  EXPECT_NEAR(r.right, right, 1e-5);
  EXPECT_NEAR(r.bottom, bottom, 1e-5);
}

// Every placement value as it stands, for "nothing changed" checks.
struct Placement {
  // Compared with exact float equality. A NaN left by a division by zero is unequal even to
  // itself, so it fails the check too.
  explicit Placement(const CBaseGraphic& g)
      : x(g.Org.x), y(g.Org.y), scale(g.scale), xScale(g.xScale), rotation(g.Rotation) {}
  bool operator==(const Placement&) const = default;
  float x, y, scale, xScale, rotation;
};

TEST(EditObjectGeometry, BaseBoundsAndRotation) {
  Part g;
  Box(g, 0, 1, 1, 0);
  g.scale = 2;
  g.xScale = 0.5f;
  g.Org = FPOINT(3, 4);
  // Scale acts on both axes and xScale on the width alone: right is 3 + 1 * 2 * 0.5 = 4, top is 4
  // + 1 * 2 = 6.
  ExpectRect(g.GetBaseBounds(), 3, 6, 4, 4);
  EXPECT_FLOAT_EQ(g.GetAspect(), 2.0f);

  Part r;
  r.Rotation = std::numbers::pi_v<float> / 2;
  // A quarter turn takes (1, 0) to (0, 1), so positive angles run counter-clockwise with y up.
  const FPOINT p = r.LocalToLayoutPoint(1, 0);
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, 1, 1e-6);

  // A mirrored stretch swaps left and right; the normalised box orders them.
  g.xScale = -1;
  // With the stretch at -1 the right edge falls at 3 - 2 = 1, left of the origin at 3.
  const FRECT n = CBaseGraphic::GetBaseBoundsNormalized(&g);
  EXPECT_LT(n.left, n.right);
}

TEST(EditObjectGeometry, RoundTripIsExactWithAtMostOneSlant) {
  struct Case {
    const char* name;
    float scale, xScale, rotation, hslant, vslant;
    bool exact;
  } cases[] = {
      {"scale", 2.5f, 1, 0, 0, 0, true},
      {"stretch", 1, 0.4f, 0, 0, 0, true},
      {"mirror", 1, -1.5f, 0, 0, 0, true},
      {"rotation", 1, 1, 1.1f, 0, 0, true},
      {"horizontal slant", 1.5f, 0.8f, 0.3f, 0.4f, 0, true},
      {"vertical slant", 0.7f, 1.2f, 2.0f, 0, 0.35f, true},
      {"both slants", 1, 1, 0, 0.4f, 0.5f, false},
  };
  const FPOINT start(1.25f, -0.75f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Part g;
    g.Org = FPOINT(2, 3);
    g.scale = c.scale;
    g.xScale = c.xScale;
    g.Rotation = c.rotation;
    g.Italic = c.hslant;
    g.Shear = c.vslant;
    FPOINT p = g.LocalToLayoutPoint(start.x, start.y);
    // Maps p in place, so start has to be kept apart for the comparison.
    g.MapLayoutToLocal(p);
    const float error = std::hypot(p.x - start.x, p.y - start.y);
    // The case with both slants must miss by more than 0.01. The test thus holds the limit of the
    // inverse mapping as well as its accuracy, and an inverse made exact for two slants would fail
    // here.
    if (c.exact)
      EXPECT_LT(error, 1e-4f);
    else
      EXPECT_GT(error, 1e-2f);
  }
}

TEST(EditObjectGeometry, NamedPointsHandlesAndPosition) {
  Part g;
  Box(g, 0, 2, 4, 0);
  g.Org = FPOINT(1, 1);
  FPOINT frame[8];
  g.GetFramePoints(frame);
  // The order starts at the bottom left, goes up the left side, along the top, down the right side
  // and back along the bottom. Even indices are corners, odd ones the middles of the sides. The 4
  // by 2 box at (1, 1) covers x 1 to 5 and y 1 to 3.
  const FPOINT expected[8] = {{1, 1}, {1, 2}, {1, 3}, {3, 3}, {5, 3}, {5, 2}, {5, 1}, {3, 1}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(frame[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(frame[i].y, expected[i].y) << i;
  }
  EXPECT_FLOAT_EQ(g.GetAnchorMM().x, 3);
  EXPECT_FLOAT_EQ(g.GetAnchorMM().y, 2);
  FPOINT h;
  // Both codes must read zero although the origin is at (1, 1).
  for (int type : {0, 13}) {
    g.GetHandlePoint(h, type);
    EXPECT_EQ(h.x, 0);
    EXPECT_EQ(h.y, 0);
  }

  // Without an anchor code the origin is set, with no notification.
  g.SetPosition(7, 8);
  EXPECT_EQ(g.Org.x, 7);
  EXPECT_EQ(g.Org.y, 8);
  EXPECT_EQ(g.notifications, 0);
  // With the centre as anchor the centre lands on the point.
  g.SetAnchor(8);
  // The centre stands at (9, 9) for an origin of (7, 8), so the graphic has to shift by (-9, -9).
  g.SetPosition(0, 0);
  EXPECT_FLOAT_EQ(g.GetAnchorMM().x, 0);
  EXPECT_FLOAT_EQ(g.GetAnchorMM().y, 0);
  EXPECT_EQ(g.notifications, 1);
  EXPECT_EQ(g.moves, 1);
  // Already there: no move hook, still a notification.
  g.SetPosition(0, 0);
  EXPECT_EQ(g.moves, 1);
  EXPECT_EQ(g.notifications, 2);

  // MoveTo puts the bottom left corner on the point even though the anchor is still the centre.
  // What it returns is the new centre: 10 + 4 / 2 and 10 + 2 / 2.
  const FPOINT moved = g.MoveTo(10, 10);
  EXPECT_FLOAT_EQ(g.GetBottomLeft().x, 10);
  EXPECT_FLOAT_EQ(g.GetBottomLeft().y, 10);
  EXPECT_FLOAT_EQ(moved.x, 12);
  EXPECT_FLOAT_EQ(moved.y, 11);
}

TEST(EditObjectGeometry, RotateAboutAndScaleToSize) {
  Part g;
  Box(g, 0, 1, 2, 0);
  g.Org = FPOINT(1, 0);
  // Taken before the zero turn, which must leave the placement exactly as it was, with no rounding
  // in the origin.
  const Placement before(g);
  g.RotateAbout(FPOINT(0, 0), 0);
  EXPECT_TRUE(Placement(g) == before);
  g.RotateAbout(FPOINT(0, 0), 6);
  // The turns add up to 7 radians, more than a full circle, so the stored rotation must wrap to 7
  // - 6.283 = 0.717. The origin started at (1, 0) and stays on the unit circle, at the angle 7.
  g.RotateAbout(FPOINT(0, 0), 1);
  EXPECT_NEAR(g.Rotation, 7 - 2 * std::numbers::pi, 1e-4);
  EXPECT_NEAR(g.Rotation, 0.717, 1e-3);
  EXPECT_NEAR(g.Org.x, std::cos(7.0), 1e-4);
  EXPECT_NEAR(g.Org.y, std::sin(7.0), 1e-4);

  Part s;
  Box(s, 0, 1, 2, 0);
  EXPECT_TRUE(s.ScaleToWidth(6));
  EXPECT_FLOAT_EQ(s.GetWidth(), 6);
  // Width comes first, then height. For the 2 by 1 box this takes a scale of 6 and a stretch of 3
  // / (2 * 6) = 0.25, so the proportions are not kept.
  s.SetSize(3, 6);
  EXPECT_FLOAT_EQ(s.GetHeight(), 6);
  EXPECT_FLOAT_EQ(s.GetWidth(), 3);
}

TEST(EditObjectGeometry, ZeroDivisorsLeaveTheGraphicUnchanged) {
  // A horizontal line has no height; a vertical one no width.
  Part line;
  Box(line, 0, 0, 3, 0);
  line.Org = FPOINT(1, 2);
  Part post;
  Box(post, 0, 3, 0, 0);
  // Both snapshots are taken before the calls, as every setter below would divide by a zero width
  // or height.
  const Placement flat(line);
  const Placement upright(post);

  EXPECT_FALSE(line.ScaleToHeight(2));
  // The width of 5 could be met on its own, but with no height to scale from the whole request is
  // dropped.
  line.SetSize(5, 2);
  line.SetBottom(-4, true);
  EXPECT_FALSE(post.ScaleToWidth(2));
  post.SetSize(2, 5);
  post.SetRight(4, true);
  EXPECT_TRUE(Placement(line) == flat);
  EXPECT_TRUE(Placement(post) == upright);
  // A box without height scores 0 in the pick.
  EXPECT_EQ(CBaseGraphic::GetSelectScore(&line, 0), 0);

  // A graphic of scale 0 maps no point back.
  Part flatScale;
  flatScale.scale = 0;
  FPOINT p(2, 3);
  flatScale.MapLayoutToLocal(p);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 3);
  // The stretch of a line with width keeps working.
  line.SetRight(7, true);
  // The same line refused the height setters above; its width of 3 is a valid divisor, so the
  // right edge can move from 4 to 7.
  EXPECT_FLOAT_EQ(line.GetRotatedBounds().right, 7);
  EXPECT_TRUE(std::isfinite(line.xScale));
}

TEST(EditObjectGeometry, PickingScoresAndNullGraphics) {
  Part g;
  Box(g, 0, 1, 1, 0);
  g.Org = FPOINT(2, 2);
  // The box covers 2 to 3 on both axes, and its border counts as inside. The third point is past
  // the right edge by only 0.01, so the test allows no tolerance of that size.
  EXPECT_TRUE(g.HitTestPoint(FPOINT(3, 2.5f)));  // on the right edge
  EXPECT_TRUE(g.HitTestPoint(FPOINT(2, 2)));     // on a corner
  EXPECT_FALSE(g.HitTestPoint(FPOINT(3.01f, 2.5f)));

  g.Type2 |= EO2_SEL_BBOX | EO2_SEL_VIP_OPEN;
  EXPECT_FLOAT_EQ(CBaseGraphic::GetSelectScore(&g, 0.5f), 22);
  EXPECT_EQ(CBaseGraphic::GetSelectScore(nullptr, 0.5f), 0);
  // A null graphic is a valid argument to these static functions and gives an empty rectangle or a
  // zero.
  ExpectRect(CBaseGraphic::GetRotatedBounds(nullptr), 0, 0, 0, 0);
  ExpectRect(CBaseGraphic::GetBaseBoundsNormalized(nullptr), 0, 0, 0, 0);
  EXPECT_EQ(CBaseGraphic::GetAlignment(nullptr), 0);
  EXPECT_EQ(CBaseGraphic::GetPropBarId(nullptr), 0);

  g.Type |= EO_RIGHT | EO_CENTERED;
  // Both alignment flags are set at once, so this fixes the answer for the combination.
  EXPECT_EQ(CBaseGraphic::GetAlignment(&g), 2);
  EXPECT_EQ(CBaseGraphic::GetPropBarId(&g), 33008);
}

TEST(EditObjectGeometry, DeviceBoundsOverTheWindowMapping) {
  REALWNDSETUP setup;
  setup.world.InitLBRT(0, 0, 10, 10);
  setup.device = RECT{0, 0, 100, 100};
  CRealWnd mapping;
  mapping.Setup(setup);
  Part g;
  Box(g, 0, 1, 1, 0);
  g.Org = FPOINT(2, 2);
  RECT r;
  g.GetDeviceBounds(r, &mapping, 0, false);
  // The expected box comes from the same mapping, so only the margin of 7 pixels on each side is
  // under test, not the mapping itself.
  const RECT inner = mapping.RealToWindowRect(g.GetRotatedBounds());
  EXPECT_EQ(r.left, inner.left - 7);
  EXPECT_EQ(r.top, inner.top - 7);
  EXPECT_EQ(r.right, inner.right + 7);
  EXPECT_EQ(r.bottom, inner.bottom + 7);
  // r still holds the bounds from the call before, so a zero shows that a null mapping clears the
  // rectangle and does not leave it untouched.
  g.GetDeviceBounds(r, nullptr, 0, false);
  EXPECT_EQ(r.right, 0);
}

TEST(EditObjectGeometry, HandleBoxesInvertAndDrawnTwiceErase) {
  DrawingSurface surface;
  DrawHandleBox(surface.window(), FPOINT(5, 5), 0);
  EXPECT_EQ(surface.DarkCount(), 64);
  // Drawing inverts the pixels, so a second call with the same arguments restores them. The
  // surface has to be back at 0 here, or the count for the next kind would include leftovers.
  DrawHandleBox(surface.window(), FPOINT(5, 5), 0);
  EXPECT_EQ(surface.DarkCount(), 0);
  DrawHandleBox(surface.window(), FPOINT(5, 5), 2);
  EXPECT_EQ(surface.DarkCount(), 36);
}

}  // namespace
