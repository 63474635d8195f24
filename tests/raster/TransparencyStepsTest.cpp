// The transparency steps of the fill sources and their set-up from a
// graphic's transparency settings, and the clip-mask step.
#include <gtest/gtest.h>

#include <cstring>

#include "raster/AGGEngine2.h"
#include "raster/fills/ClipMaskStep.h"
#include "raster/MaskBuffer.h"
#include "raster/fills/TransparencyParams.h"

namespace {

// Arguments run blue, green, red, alpha. Braces reject narrowing from int, hence the casts; they
// wrap modulo 256, so callers keep to 0..255.
EnginePixel Px(int b, int g, int r, int a) {
  return EnginePixel{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g),
                     static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(a)};
}

bool Same(EnginePixel x, EnginePixel y) { return std::memcmp(&x, &y, 4) == 0; }

TransparencySettings Settings(int type, float start, float strength, bool reverse = false) {
  TransparencySettings s;
  s.type = type;
  s.start = start;
  s.strength = strength;
  s.reverse = reverse;
  return s;
}

}  // namespace

// Both values are clamped bytes, but halves differ: a start of 0.5 gives a peak of 128, a strength
// of 0.5 an opacity of 127. A negative strength counts by its size, so -0.5 gives 127 too.
TEST(TransparencySetUp, PeakAndOpacityFromTheSettings) {
  const struct {
    float start;
    int peak;
  } peaks[] = {{0.0f, 255}, {0.5f, 128}, {1.0f, 0}, {-0.5f, 255}, {1.5f, 0}};
  for (const auto& c : peaks) EXPECT_EQ(TransparencyPeak(c.start), c.peak) << c.start;
  const struct {
    float strength;
    int opacity;
  } opacities[] = {{-0.5f, 127}, {2.0f, 255}, {0.0f, 0}, {1.0f, 255}};
  for (const auto& c : opacities) EXPECT_EQ(TransparencyOpacity(c.strength), c.opacity);
}

TEST(TransparencySetUp, LinearRampDirectionsAndEnds) {
  const TransparencySettings s = Settings(2, 0, 1);
  {
    SCOPED_TRACE("left to right");
    const LinearTransparency t = SetUpLinearTransparency(s, FPOINT(10, 50), FPOINT(110, 50), 0);
    // kx and ky are the ramp's unit direction in 16.16 fixed point, 65536 being 1. s is where P1
    // lies along it and L the distance from P1 to P2.
    EXPECT_EQ(t.kx, 65536);
    EXPECT_EQ(t.ky, 0);
    EXPECT_EQ(t.s, 10);
    EXPECT_EQ(t.L, 100);
    EXPECT_EQ(t.Factor(10, 7), 0);  // at P1
    EXPECT_EQ(t.Factor(0, 7), 0);   // before the start
    // At P2 the top as the 16.16 scale gives it: trunc(255 / 100 x 65536)
    // brings 100 to 254.
    EXPECT_EQ(t.Factor(110, 7), 254);
    // Distances past P2 are held at L, so column 500 gives (100 x 167116) >> 16 = 254, as P2 does.
    EXPECT_EQ(t.Factor(500, 7), (t.L * t.k) >> 16);
  }
  {
    SCOPED_TRACE("bottom to top of the screen");
    const LinearTransparency t = SetUpLinearTransparency(s, FPOINT(50, 110), FPOINT(50, 10), 0);
    EXPECT_EQ(t.kx, 0);
    // ky is positive although the ramp climbs towards smaller rows, so rows enter the projection
    // with their sign turned.
    EXPECT_EQ(t.ky, 65536);
    EXPECT_EQ(t.Factor(3, 110), 0);
    EXPECT_EQ(t.Factor(3, 10), 254);
  }
  {
    SCOPED_TRACE("the band offset turns band rows into device rows");
    const LinearTransparency t = SetUpLinearTransparency(s, FPOINT(50, 110), FPOINT(50, 10), 40);
    EXPECT_EQ(t.Factor(3, 70), 0);
    EXPECT_EQ(t.Factor(3, -30), 254);
  }
  {
    SCOPED_TRACE("reversed, half strength");
    const LinearTransparency t =
        SetUpLinearTransparency(Settings(2, 0, 0.5f, true), FPOINT(10, 50), FPOINT(110, 50), 0);
    EXPECT_EQ(t.o, 127);
    // Reversal turns a ramp value v into 255 - v, and a lower strength pulls the factor towards
    // 255. At P1, 0 becomes 255, (1 x 127) >> 8 is 0 and the factor is 255. At P2, 254 becomes 1,
    // (255 x 127) >> 8 is 126 and the factor is 129.
    EXPECT_EQ(t.Factor(10, 0), 255 - (((256 - 255) * 127) >> 8));
    EXPECT_EQ(t.Factor(110, 0), 255 - (((256 - (255 - 254)) * 127) >> 8));
  }
}

// With P1 equal to P2 there is no length to divide by, so L and R2 stay 0 and the steps must cope
// with that. P3 differs from P1 in the radial call, yet R2 depends on the first axis alone.
TEST(TransparencySetUp, CoincidentPointsLeaveTheColour) {
  const TransparencySettings s = Settings(3, 0, 1);
  const LinearTransparency linear = SetUpLinearTransparency(s, FPOINT(20, 20), FPOINT(20, 20), 0);
  EXPECT_EQ(linear.L, 0);
  for (int x : {-100, 0, 20, 300}) EXPECT_EQ(linear.Factor(x, 20), 0);
  const RadialTransparency radial =
      SetUpRadialTransparency(s, FPOINT(20, 20), FPOINT(20, 20), FPOINT(20, 30), nullptr);
  EXPECT_EQ(radial.R2, 0);
  EnginePixel c = Px(10, 20, 30, 200);
  radial.Apply(c, 20, 20);
  EXPECT_TRUE(Same(c, Px(10, 20, 30, 200)));
}

TEST(TransparencySetUp, RadialCentreEdgeAndEllipseAspect) {
  const RadialTransparency circle = SetUpRadialTransparency(
      Settings(3, 0, 1), FPOINT(50, 50), FPOINT(60, 50), FPOINT(50, 40), nullptr);
  EXPECT_EQ(circle.R2, 100);
  EXPECT_EQ(circle.Factor(50, 50), 255);
  EXPECT_EQ(circle.Factor(60, 50), 0);
  EXPECT_EQ(circle.Factor(50, 65), 0);
  // The factor falls with the squared distance: 5 pixels out leaves 100 - 25 of 100, which gives
  // 191. Beyond the edge it is held at 0.
  EXPECT_EQ(circle.Factor(55, 50), 255 * 75 / 100);
  // The first axis to the right: P3 on one side of it or the other gives q
  // of either sign, and the second semi-axis is |q| times the first.
  const RadialTransparency below = SetUpRadialTransparency(Settings(4, 0, 1), FPOINT(10, 10),
                                                           FPOINT(30, 10), FPOINT(10, 15), nullptr);
  EXPECT_TRUE(below.rotated);
  EXPECT_FLOAT_EQ(below.q, 0.25f);
  const RadialTransparency above = SetUpRadialTransparency(Settings(4, 0, 1), FPOINT(10, 10),
                                                           FPOINT(30, 10), FPOINT(10, 5), nullptr);
  EXPECT_FLOAT_EQ(above.q, -0.25f);
  EXPECT_EQ(below.Factor(10, 10), 255);
  EXPECT_EQ(below.Factor(30, 10), 0);
  EXPECT_EQ(below.Factor(10, 15), 0);
  // An offset along the second axis is divided by q before squaring: 3 / 0.25 = 12, squared 144,
  // against R2 = 400. The factor is cut to 163.
  EXPECT_EQ(below.Factor(10, 13), 255 * (400 - 144) / 400);
  // The first axis straight down the screen: P3 beyond it gives a negative q.
  const RadialTransparency down = SetUpRadialTransparency(Settings(4, 0, 1), FPOINT(10, 10),
                                                          FPOINT(10, 30), FPOINT(15, 10), nullptr);
  EXPECT_LT(down.q, 0);
}

// The offset is read from the engine at each query, so a change after set-up takes effect: row 20
// + 30 is the centre row, and row 50 becomes 80, outside the radius of 10. The engine must outlive
// the step.
TEST(TransparencySteps, RadialFollowsTheEngineBandOffset) {
  CAGGEngine2 engine;
  const RadialTransparency t = SetUpRadialTransparency(Settings(3, 0, 1), FPOINT(50, 50),
                                                       FPOINT(60, 50), FPOINT(50, 40), &engine);
  EXPECT_EQ(t.Factor(50, 50), 255);
  engine.state.bandOffset = 30;
  EXPECT_EQ(t.Factor(50, 20), 255);
  EXPECT_EQ(t.Factor(50, 50), 0);
}

// With channels off, f scales alpha and leaves the colour; with it on, f scales blue, green and
// red and leaves alpha.
TEST(TransparencySteps, UniformAndRampModes) {
  const EnginePixel c0 = Px(40, 80, 120, 200);
  struct Case {
    int f;
    bool channels;
    EnginePixel want;
  } cases[] = {
      {255, false, c0},
      {255, true, c0},
      {0, false, Px(40, 80, 120, 0)},
      {0, true, Px(0, 0, 0, 200)},
      {128, false, Px(40, 80, 120, (201 * 128) >> 8)},
  };
  for (const Case& k : cases) {
    EnginePixel c = c0;
    UniformTransparency{k.f, k.channels}.Apply(c);
    EXPECT_TRUE(Same(c, k.want)) << k.f << " " << k.channels;
  }
  // Every alpha comes back from f = 255.
  for (int a = 0; a < 256; ++a) {
    // Scaling alpha + 1 makes 255 neutral: (201 x 255) >> 8 is 200 again, where 200 x 255 would
    // drop to 199.
    EnginePixel c = Px(1, 2, 3, a);
    UniformTransparency{255, false}.Apply(c);
    ASSERT_EQ(c.a, a);
  }
  // A ramp of strength 0 leaves every pixel as it was.
  LinearTransparency ramp =
      SetUpLinearTransparency(Settings(2, 0, 0), FPOINT(0, 0), FPOINT(100, 0), 0);
  // Strength 0 makes the factor 255 before, along and past the ramp.
  for (int x = -10; x < 120; x += 7) {
    EnginePixel c = c0;
    ramp.Apply(c, x, 0);
    ASSERT_TRUE(Same(c, c0)) << x;
  }
}

TEST(ClipMaskStep, ValuesRowsAndBottomUpMasks) {
  CMaskBuffer mask;
  ASSERT_EQ(MaskBuffer::Create(mask, RECT{0, 0, 4, 3}, 0, nullptr), 1);
  // Row 0 holds 0, row 1 holds 255, row 2 holds 100 (byte 0 of each pixel).
  const int values[3] = {0, 255, 100};
  for (int r = 0; r < 3; ++r)
    for (int x = 0; x < 4; ++x) *mask.GetPixelPtr(x, r) = 0xAABBCC00u | values[r];
  ClipMaskStep step{MakeMaskView(mask)};
  struct Case {
    int y;
    int multiplied;  // from alpha 200
    int copied;
  } cases[] = {{0, 0, 0}, {1, 200, 255}, {2, (201 * 100) >> 8, 100}, {-1, 200, 255}, {3, 200, 255}};
  // Rows -1 and 3 lie outside the mask and act as 255: Multiply keeps alpha 200, Copy writes 255.
  // On row 2 Multiply gives 78.
  for (const Case& k : cases) {
    EnginePixel c = Px(1, 2, 3, 200);
    step.Multiply(c, 2, k.y);
    EXPECT_EQ(c.a, k.multiplied) << k.y;
    c.a = 200;
    step.Copy(c, 2, k.y);
    EXPECT_EQ(c.a, k.copied) << k.y;
    EXPECT_EQ(c.b, 1);
  }

  // A surface with bottom-up rows: its origin row maps to its last memory
  // row, the row the surface shows at the top.
  CDIBRenderSurface bottomUp;
  ASSERT_TRUE(bottomUp.Create(2, 3, 0, nullptr));
  ASSERT_FALSE(bottomUp.IsTopDown());
  bottomUp.FillPixels(0);
  auto* memory = reinterpret_cast<DWORD*>(bottomUp.GetBits());
  memory[2 * 2] = 77;  // the last memory row, column 0
  // The last argument is the view row of the surface's top row. Three rows from 10 end at 12, so 9
  // and 13 make Value return false.
  const MaskView view = MakeMaskView(bottomUp, 0, 10);
  int v = -1;
  ASSERT_TRUE(view.Value(0, 10, v));
  EXPECT_EQ(v, 77);
  EXPECT_FALSE(view.Value(0, 9, v));
  EXPECT_FALSE(view.Value(0, 13, v));
}
