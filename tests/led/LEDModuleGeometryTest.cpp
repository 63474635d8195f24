// The body of a placed module: placement angles, the round and rectangular
// outlines with their start elements, bounds, overlap and containment
// (against Clipper's polygon intersection on random pairs), the searches
// over runs, and the exclusive-or marks drawn on a DIB section.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "tests/platform/gdi/GdiTestSurface.h"

namespace {

// The size and shape flag have to be in place before SetPlacement, because that call derives
// Outline, Sides and the bounds from them. The angle is in radians, and the null pointer means no
// added angle.
CLEDModule Rect(float length, float width, FPOINT at, double angle) {
  CLEDModule m;
  m.Length = length;
  m.Width = width;
  m.flags = LED_MOD_RECT;
  m.SetPlacement(at, 1.0f, angle, 0, nullptr);
  return m;
}

void ExpectPoint(const FPOINT& p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-5) << "x";
  EXPECT_NEAR(p.y, y, 1e-5) << "y";
}

TEST(LEDModuleGeometryTest, PlacementAnglesAndOutlines) {
  CLEDModule m = Rect(2, 1, FPOINT(0, 0), 0);
  m.SetPlacement(FPOINT(3, 4), 1.0f, 3 * kHalfPi, 7.5f, nullptr);
  EXPECT_DOUBLE_EQ(m.forward_angle, 3 * kHalfPi) << "no added angle keeps the forward angle";
  EXPECT_EQ(m.pos_on_run, 7.5f);
  // The added angle goes in by pointer so that null can mean "none"; hence the named local. 3pi/2
  // + pi = 5pi/2, less one full turn of 2pi, leaves pi/2.
  const double half = kPi;
  m.SetPlacement(FPOINT(3, 4), 1.0f, 3 * kHalfPi, 0, &half);
  EXPECT_NEAR(m.forward_angle, kHalfPi, 1e-12) << "3pi/2 + pi wraps to pi/2";

  // The round module: a start and three arcs of 120 degrees.
  CLEDModule round;
  // Length 2 is the diameter, so the circle has radius 1 and its start element lies at (1, 0).
  round.Length = 2;
  round.Width = 2;
  round.flags = LED_MOD_CIR;
  round.SetPlacement(FPOINT(0, 0), 1.0f, 0, 0, nullptr);
  ASSERT_EQ(round.Outline.GetCount(), 4);
  EXPECT_EQ(round.Outline[0].flags, VT_START);
  ExpectPoint(round.Outline[0].end, 1, 0);
  for (int i = 1; i <= 3; ++i) {
    // Tested with & because the last arc carries VT_END beside VT_ARC.
    EXPECT_TRUE(round.Outline[i].flags & VT_ARC);
    // The constant is 6.283185308 / 3, about 3e-10 above the exact 2pi/3, so the tolerance of 1e-9
    // cannot be made much tighter.
    EXPECT_NEAR(round.Outline[i].GetSweep(), 2.0943951026666667, 1e-9);
  }
  EXPECT_TRUE(round.Outline[3].flags & VT_END);
  EXPECT_NEAR(round.DrawnBounds.left, -1, 1e-4);
  EXPECT_NEAR(round.DrawnBounds.right, 1, 1e-4);
  // Layout y grows upwards, so top is the larger value.
  EXPECT_NEAR(round.DrawnBounds.top, 1, 1e-4);
  EXPECT_NEAR(round.DrawnBounds.bottom, -1, 1e-4);

  // The rectangle's corners and sides.
  const CLEDModule r = Rect(2, 1, FPOINT(0, 0), 0);
  // One start and four lines, the last one returning to C0 to close the body. Sides holds the same
  // four edges as separate segments, so Sides[3] ends where Sides[0] starts.
  ASSERT_EQ(r.Outline.GetCount(), 5);
  ExpectPoint(r.Outline[0].end, -1, -0.5);  // C0
  ExpectPoint(r.Outline[1].end, -1, 0.5);   // C1
  ExpectPoint(r.Outline[2].end, 1, 0.5);    // C2
  ExpectPoint(r.Outline[3].end, 1, -0.5);   // C3
  ExpectPoint(r.Outline[4].end, -1, -0.5);
  EXPECT_EQ(r.Outline[4].flags, VT_LINE | VT_END);
  ExpectPoint(r.Sides[0].start, -1, -0.5);
  ExpectPoint(r.Sides[3].end, -1, -0.5);
  EXPECT_FLOAT_EQ(r.DrawnBounds.left, -1);
  EXPECT_FLOAT_EQ(r.DrawnBounds.top, 0.5);
}

TEST(LEDModuleGeometryTest, StartElementCarriesColourOrPowerSupply) {
  // The supply takes over the start element as soon as Watts is not 0: its colour replaces the
  // module's, one more flag bit (0x2000000) is set, and aux.x holds the placement index, here 3.
  // Colours keep their byte order and gain 0xFF on top: 0x123456 becomes 0xFF123456.
  struct Case {
    float watts;
    DWORD flags;
    DWORD colour;
    float value;
  } cases[] = {{0, 0x80001, 0xFF123456, 0}, {12.5f, 0x2080001, 0xFF00AA00, 3}};
  for (const Case& c : cases) {
    CLEDModule m;
    m.Length = 2;
    m.Width = 1;
    m.Color = 0x123456;
    m.PowerSupply.Watts = c.watts;
    m.PowerSupply.PlacementIndex = 3;
    m.PowerSupply.Color = 0x00AA00;
    // Placed last, since the start element is written here from the colour and supply fields set
    // above.
    m.SetPlacement(FPOINT(0, 0), 1.0f, 0, 0, nullptr);
    SCOPED_TRACE(c.watts);
    EXPECT_EQ(m.Outline[0].flags, c.flags);
    EXPECT_EQ(m.Outline[0].GetColor(), c.colour);
    if (c.watts != 0) {
      EXPECT_EQ(m.Outline[0].aux.x, c.value);
    }
  }
}

TEST(LEDModuleGeometryTest, OverlapContainmentAndZeroSizes) {
  const CLEDModule a = Rect(2, 1, FPOINT(0, 0), 0);
  const CLEDModule same = Rect(2, 1, FPOINT(0, 0), 0);
  const CLEDModule crossed = Rect(2, 1, FPOINT(0, 0), kHalfPi);
  const CLEDModule apart = Rect(2, 1, FPOINT(5, 0), 0);
  // Overlaps looks for crossing sides only, so two identical bodies do not overlap by its rule. A
  // caller that must also notice one body within another has to add ContainsPoint.
  EXPECT_FALSE(a.Overlaps(same, 1, 1)) << "coincident sides are parallel or share ends";
  EXPECT_TRUE(a.Overlaps(crossed, 1, 1));
  EXPECT_FALSE(a.Overlaps(apart, 1, 1));
  // The factors apply to both bodies: this one reaches 1 * 1.3 = 1.3, and the other begins at 2.5
  // - 1.3 = 1.2. Scaling just one of them would leave a gap.
  EXPECT_TRUE(a.Overlaps(Rect(2, 1, FPOINT(2.5f, 0), 0), 1.3f, 1.0f)) << "scaled sides reach";

  // The lower edge belongs to the body and the upper does not, so a point on the common edge of
  // two stacked bodies counts for one of them.
  EXPECT_TRUE(a.ContainsPoint(0, -0.5f, 1, 1)) << "lower edge";
  EXPECT_FALSE(a.ContainsPoint(0, 0.5f, 1, 1)) << "upper edge";
  EXPECT_TRUE(a.ContainsPoint(0.9f, 0.4f, 1, 1));
  // Half the length shrinks from 1 to 0.5, which leaves 0.9 outside.
  EXPECT_FALSE(a.ContainsPoint(0.9f, 0.4f, 0.5f, 1)) << "shrunk along";

  // A body without length or width gets no outline, and no scale factor brings it back. It shares
  // its centre with the crossed body, so distance cannot be the reason for the false answers.
  for (auto [length, width] : {std::pair{0.0f, 1.0f}, std::pair{2.0f, 0.0f}}) {
    const CLEDModule empty = Rect(length, width, FPOINT(0, 0), 0.3);
    EXPECT_EQ(empty.Outline.GetCount(), 0);
    EXPECT_FALSE(empty.Overlaps(crossed, 1, 1));
    EXPECT_FALSE(crossed.Overlaps(empty, 1, 1));
    EXPECT_FALSE(empty.Overlaps(crossed, 2, 2));
    EXPECT_FALSE(empty.ContainsPoint(0, 0, 1, 1));
  }
}

// A drawn module's sides and bounds are where it shows on the layout (here
// 10 units right of its letter's own coordinates); overlap is still judged
// between the bodies where the letter holds them.
TEST(LEDModuleGeometryTest, OverlapOfADrawnAndAPlacedModuleIsInTheLettersUnits) {
  CGraphic letter;
  letter.Create(nullptr, nullptr, false);
  letter.Org = FPOINT(10, 0);
  // After the draw the sides span x from 9 to 11. The third placement lies right over them and
  // must still give false, while the first meets the body at -1 to 1 in the letter's units.
  const struct {
    FPOINT placedAt;
    bool overlaps;
  } cases[] = {{FPOINT(0.5f, 0.3f), true}, {FPOINT(5, 0), false}, {FPOINT(10.5f, 0.3f), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placedAt.x);
    CLEDModule drawn = Rect(2, 1, FPOINT(0, 0), 0);
    drawn.FillBody(&letter, 1.0f);
    // -1 + 10 = 9. Without this precondition the comparisons below would prove nothing about
    // converting back.
    ASSERT_NEAR(drawn.Sides[0].start.x, 9, 1e-5) << "the draw leaves layout sides";
    const CLEDModule placed = Rect(2, 1, c.placedAt, 0.4);
    EXPECT_EQ(drawn.Overlaps(placed, 1, 1), c.overlaps);
    EXPECT_EQ(placed.Overlaps(drawn, 1, 1), c.overlaps);
  }
}

TEST(LEDModuleGeometryTest, HaloAndGeometryRefresh) {
  CLEDModule m;
  m.Length = 2;
  m.Width = 1;
  m.Max_Center_To_Center = 4;
  m.Wire[LEDMODULE_WIRE_VALID] = 1;
  // The position is written directly, so the outline is out of step until UpdateGeometry rebuilds
  // it: the left side moves to -1 + 1 = 0. The refresh also drops the wire marked valid above and
  // resets what was remembered of the last draw.
  m.x = 1;
  m.UpdateGeometry(1.0f);
  EXPECT_EQ(m.Outline.GetCount(), 5);
  ExpectPoint(m.Outline[0].end, 0, -0.5f);
  EXPECT_EQ(m.Wire[LEDMODULE_WIRE_VALID], 0);
  EXPECT_EQ(m.DrawnForwardAngle, LEDMODULE_STALE_ANGLE);
  EXPECT_EQ(m.DrawnWindowPos.x, LEDMODULE_NOT_DRAWN);
}

TEST(LEDModuleGeometryTest, RunSearchesAndSegmentCrossing) {
  CLEDRuns runs;
  CLEDRun& first = runs.AddRun(std::make_unique<CLEDRun>(FPOINT(0, 0), nullptr));
  CLEDRun& second = runs.AddRun(std::make_unique<CLEDRun>(FPOINT(0, 10), nullptr));
  first.AddModule(Rect(2, 1, FPOINT(0, 0), 0));
  second.AddModule(Rect(2, 1, FPOINT(0, 10), 0));
  second.AddModule(Rect(2, 1, FPOINT(3, 10), 0));

  // Stands exactly on the second run's module 1 but turned by 90 degrees, so that their sides
  // cross.
  const CLEDModule probe = Rect(2, 1, FPOINT(3, 10), kHalfPi);
  CLEDModule found;
  EXPECT_TRUE(runs.AnyModuleOverlaps(probe, nullptr, &found));
  EXPECT_FLOAT_EQ(found.x, 3);
  // Exclusion goes by the module's address. The other module of this run ends at x = 1, short of
  // the probe's left side at 2.5.
  EXPECT_FALSE(runs.AnyModuleOverlaps(probe, second.GetModule(1), nullptr)) << "excluded";
  // With module 1 excluded, the nearest centre is (0, 10), at distance 3: nearer than 3.5, but not
  // nearer than 3.0.
  EXPECT_TRUE(runs.AnyModuleNearer(probe, 3.5f, second.GetModule(1), &found));
  EXPECT_FLOAT_EQ(found.x, 0);
  EXPECT_FALSE(runs.AnyModuleNearer(probe, 3.0f, second.GetModule(1), nullptr)) << "strictly";

  // A run of one point crosses nothing; a path with a loop jump skips it.
  RunSegmentQuery query;
  // No path point lies at (-1, -1), so nothing is ignored until IgnoreA is changed below.
  query.IgnoreA = query.IgnoreB = FPOINT(-1, -1);
  query.Segment.InitPoints(FPOINT(1, -5), FPOINT(1, 5));
  FPOINT crossing;
  query.Crossing = &crossing;
  EXPECT_FALSE(first.CrossesSegment(query));
  first.AddPoint(FPOINT(0, 0), 0);
  first.AddPoint(FPOINT(4, 0), 0);
  EXPECT_TRUE(runs.AnyRunCrossesSegment(query));
  ExpectPoint(crossing, 1, 0);
  // Ignoring an end point drops the whole path segment that ends there, even though the crossing
  // at (1, 0) is far from it.
  query.IgnoreA = FPOINT(4, 0);
  EXPECT_FALSE(first.CrossesSegment(query)) << "a segment ending on an ignored point";
  // Reset first, so that only the jump flag can explain the next false.
  query.IgnoreA = FPOINT(-1, -1);
  CLEDRun jump(FPOINT(0, 0), nullptr);
  jump.AddPoint(FPOINT(4, 0), 0x1);
  EXPECT_FALSE(jump.CrossesSegment(query)) << "a jump to a new loop";
}

// An editor showing layout 0..10 at 20 pixels a unit on a DIB section.
class MarksHost : public CGraphicHost {
 public:
  explicit MarksHost(HDC dc) {
    REALWNDSETUP setup;
    setup.dc = dc;
    // World y runs upwards and device y downwards, so layout y = 10 is pixel row 0 and (5, 5)
    // falls on pixel (100, 100).
    setup.world.InitLBRT(0, 0, 10, 10);
    setup.device = RECT{0, 0, 200, 200};
    window.Setup(setup);
  }
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return 0x102; }
  CRealWnd window;
};

TEST(LEDModuleGeometryTest, MarksDrawnTwiceLeaveTheSurfaceUnchanged) {
  GdiTestSurface surface(200, 200);
  // A pattern underneath, so that the inversion shows on every colour.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) SetPixel(surface.dc(), x, y, RGB(x, y, (x * y) & 0xFF));
  const std::vector<std::uint32_t> before = surface.Snapshot();
  MarksHost host(surface.dc());
  CGraphic graphic;
  graphic.Create(nullptr, &host, false);
  graphic.Editor = &host;

  CLEDModule m;
  m.Length = 4;
  m.Width = 2;
  m.SetPlacement(FPOINT(5, 5), 1.0f, 0.4, 0, nullptr);
  // Exclusive-or inverts what is underneath, and inverting twice restores it, so marks can be
  // removed without repainting the layout.
  m.DrawMarks(&graphic);
  const std::vector<std::uint32_t> once = surface.Snapshot();
  // Changed pixels lie on the outline only: within a pixel of the body's
  // sides, never deep inside or outside.
  int changed = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      if (once[y * 200 + x] == before[y * 200 + x]) continue;
      ++changed;
      const FPOINT p = host.window.WindowToReal(x, y);
      // The factors scale the half sizes 2 and 1, so the width needs twice the tolerance: 2 * 0.1
      // and 1 * 0.2 both allow 0.2 units on either side of the outline.
      const float tol = 0.1f;  // two pixels
      EXPECT_TRUE(m.ContainsPoint(p.x, p.y, 1 + tol, 1 + 2 * tol) &&
                  !m.ContainsPoint(p.x, p.y, 1 - tol, 1 - 2 * tol))
          << x << "," << y;
    }
  // A slanted one-pixel line sets one pixel per step of its longer axis, so at 0.4 radians about
  // 240 * cos(0.4) = 221 pixels change, not 240.
  EXPECT_GT(changed, 200) << "the outline is about 12 units (240 pixels) around";
  m.DrawMarks(&graphic);
  EXPECT_EQ(surface.Snapshot(), before) << "the second drawing erases the first";

  // A module with a drawing marks its back and front with black squares.
  CLEDModuleDrawing drawing;
  // Wire points are relative to the module's centre and unturned; GetBackPoint and GetFrontPoint
  // give them at the module's position and angle.
  drawing.WireIn = FPOINT(-2, 0);
  drawing.WireOut = FPOINT(2, 0);
  // The module only borrows the drawing, which has to outlive every use through this pointer.
  m.ModuleDrawing = &drawing;
  m.DrawMarks(&graphic);
  const POINT back = host.window.RealToWindow(m.GetBackPoint());
  const POINT front = host.window.RealToWindow(m.GetFrontPoint());
  EXPECT_EQ(surface.Rgb(back.x, back.y), 0u);
  EXPECT_EQ(surface.Rgb(front.x, front.y), 0u);
  EXPECT_EQ(surface.Rgb(100, 100), before[100 * 200 + 100] & 0xFFFFFF) << "the centre";

  // The filled body: the module's colour when the editor draws in colour.
  m.Color = RGB(0, 0, 255);
  host.window.m_ViewFlags = 0x2;
  m.FillBody(&graphic, 1.0f);
  EXPECT_EQ(surface.Rgb(100, 100), 0x0000FFu) << "0xAARRGGBB of blue";
  host.window.m_ViewFlags = 0;
  m.FillBody(&graphic, 1.0f);
  EXPECT_EQ(surface.Rgb(100, 100), 0xFFFFFFu);

  // The outline drawn over with a pen: red for a powered module when asked.
  auto count = [&](std::uint32_t rgb) {
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) n += surface.Rgb(x, y) == rgb;
    return n;
  };
  // Starts from plain white, so the counts below see only what the pen drew.
  surface.Fill(0xFFFFFFFFu);
  m.ModuleDrawing = nullptr;
  m.PowerSupply.Watts = 10;
  m.DrawOutlinePen(&graphic, RGB(0, 255, 0), PS_SOLID, 1, 0, true);
  EXPECT_GT(count(0xFF0000u), 200);
  EXPECT_EQ(count(0x00FF00u), 0);
  m.DrawOutlinePen(&graphic, RGB(0, 255, 0), PS_SOLID, 1, 0, false);
  EXPECT_GT(count(0x00FF00u), 200) << "drawn over in the given colour";
  EXPECT_LT(count(0xFF0000u), 20);
  m.PowerSupply.Watts = 0;

  EXPECT_TRUE(m.HasLayoutPosMoved(&graphic)) << "never drawn";
  // Set by hand, because neither DrawMarks nor FillBody above recorded a drawn position.
  m.DrawnPoint = FPOINT(5, 5);
  EXPECT_FALSE(m.HasLayoutPosMoved(&graphic));
}

// Clipper's intersection area of two module bodies, in square units.
double IntersectionArea(const CLEDModule& a, const CLEDModule& b) {
  // Clipper works on integers, so coordinates are scaled to millionths of a unit and the area is
  // divided by the scale squared.
  constexpr double kScale = 1e6;
  auto path = [&](const CLEDModule& m) {
    ClipperLib::Path p;
    // The sides join end to start, so their start points alone are the four corners in order.
    for (const LINESEG& side : m.Sides)
      p.emplace_back(static_cast<ClipperLib::cInt>(std::llround(side.start.x * kScale)),
                     static_cast<ClipperLib::cInt>(std::llround(side.start.y * kScale)));
    return p;
  };
  ClipperLib::Clipper c;
  c.AddPath(path(a), ClipperLib::ptSubject, true);
  c.AddPath(path(b), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0;
  // Clipper's area is signed by the direction of the path, hence the absolute value.
  for (const ClipperLib::Path& p : out) area += std::fabs(ClipperLib::Area(p));
  return area / (kScale * kScale);
}

TEST(LEDModuleGeometryTest, OverlapAgreesWithPolygonIntersection) {
  // The fixed seed repeats the same pairs on each run of one build. Another standard library may
  // give different pairs, as the distributions' results and the order of evaluating arguments are
  // not fixed by the language.
  std::mt19937 random(62);
  std::uniform_real_distribution<float> position(-3, 3), size(0.2f, 3), angle(0, 6.2831853f);
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 10000; ++i) {
    const CLEDModule a =
        Rect(size(random), size(random), FPOINT(position(random), position(random)), angle(random));
    const CLEDModule b =
        Rect(size(random), size(random), FPOINT(position(random), position(random)), angle(random));
    const double area = IntersectionArea(a, b);
    // Touching bodies are left out: only clear answers are compared.
    if (area > 0 && area < 1e-4) continue;
    // Crossing sides, or one body holding the other's centre.
    const bool ours = a.Overlaps(b, 1, 1) || b.Overlaps(a, 1, 1) ||
                      a.ContainsPoint(b.x, b.y, 1, 1) || b.ContainsPoint(a.x, a.y, 1, 1);
    ASSERT_EQ(ours, area > 0) << "pair " << i << " area " << area;
    EXPECT_EQ(a.Overlaps(b, 1, 1), b.Overlaps(a, 1, 1)) << "pair " << i;
    (area > 0 ? overlapping : apart)++;
  }
  // Guards against a run in which nearly all pairs fall on one side and the comparison shows
  // little.
  EXPECT_GT(overlapping, 1000);
  EXPECT_GT(apart, 1000);
}

}  // namespace
