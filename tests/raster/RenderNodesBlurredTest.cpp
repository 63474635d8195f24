// Blurred node rendering: the radius from the blur size, the serial and
// the four-band forms giving the same bytes (with the "Parallel Shadow"
// trace only when run in bands), the blur of what a surface holds, the
// colour's bytes, the fill rule that keeps a letter's counter open, the
// blue-into-alpha channel set.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGGEngine2.h"
#include "raster/blur/RenderNodesBlurred.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "raster/blur/StackBlur.h"
#include "render/DIBRenderSurface.h"
#include "render/RenderSurface.h"
#include "tests/core/logs/TraceCapture.h"

namespace {

// SetUp leaves this trace tag alone; the band test turns it on, and TearDown turns it off again so
// that later tests don't inherit it.
constexpr int kParallelTag = 36;

// A closed square loop, clockwise on the screen (y down).
void Square(std::vector<PathNode>& nodes, double l, double t, double r, double b) {
  // NODE_START opens a new loop, so two calls on one vector give two separate loops; the last node
  // returns to this corner to close the loop.
  nodes.emplace_back(l, t, NODE_START);
  nodes.emplace_back(r, t, NODE_LINE);
  nodes.emplace_back(r, b, NODE_LINE);
  nodes.emplace_back(l, b, NODE_LINE);
  nodes.emplace_back(l, t, NODE_LINE);
}

class RenderNodesBlurredTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved whole and put back in TearDown, because the band test changes Globals.ParallelBlurs.
    saved_ = Globals;
    Square(square, 20, 20, 40, 40);
  }
  void TearDown() override {
    Globals = saved_;
    SetTraceTagEnabled(kParallelTag, false);
  }
  // RS_TOPDOWN puts row 0 first in GetBits(), so pixel (x, y) starts at byte 4 * (width * y + x).
  // The zero fill makes every byte that is not zero later the work of the call under test.
  static void Make(CDIBRenderSurface& s, int w = 60, int h = 60) {
    ASSERT_TRUE(s.Create(w, h, RS_TOPDOWN, nullptr));
    s.FillPixels(0);
  }
  // Compares all four channels, alpha included. The size comes from a alone, so b must have the
  // same dimensions.
  static bool Same(CDIBRenderSurface& a, CDIBRenderSurface& b) {
    return std::memcmp(a.GetBits(), b.GetBits(), 4 * a.GetWidth() * a.GetHeight()) == 0;
  }
  // The colour has red in its low byte, so an opaque, unblurred pixel reads back as 0xFFFF0000.
  // Without nodes the fixture's square is drawn.
  void Draw(CDIBRenderSurface& s, float blur, DWORD flags, const RECT* rect = nullptr,
            bool evenOdd = false, const std::vector<PathNode>* nodes = nullptr) {
    const std::vector<PathNode>& n = nodes ? *nodes : square;
    RenderNodesBlurred(n.data(), n.data() + n.size(), 0xFF0000FFu, s, blur, 0, nullptr, 1, rect,
                       flags | RNB_OWNJOIN, 0, 2, false, evenOdd);
  }

  GlobalSettingsRecord saved_;
  std::vector<PathNode> square;
};

}  // namespace

TEST_F(RenderNodesBlurredTest, TheRadiusIsTheBlurSizeRoundedHalfUpAndAtMost254) {
  CDIBRenderSurface sharp;
  Make(sharp);
  Draw(sharp, 0, RNB_NOBLUR);
  // The colour reference's red lands in the pixel's red byte.
  const BYTE* centre = reinterpret_cast<const BYTE*>(sharp.GetPixelPtr(30, 30));
  EXPECT_EQ(centre[0], 0);
  EXPECT_EQ(centre[2], 255);
  EXPECT_EQ(centre[3], 255);
  struct Case {
    float size;
    unsigned radius;
  };
  // Half is added and the fraction dropped: 0.4 gives 0, 0.5 gives 1, 7.49 gives 7 (from 7.99).
  // 300 is cut to 254.
  for (const Case c : {Case{0.4f, 0}, Case{0.5f, 1}, Case{7.49f, 7}, Case{300, 254}}) {
    SCOPED_TRACE(c.size);
    CDIBRenderSurface drawn, expected;
    Make(drawn);
    Make(expected);
    Draw(drawn, c.size, RNB_SERIAL);
    // The unblurred drawing is the starting point, so a difference from the expected bytes can
    // only come from the blur and its radius.
    std::memcpy(expected.GetBits(), sharp.GetBits(), 60 * 60 * 4);
    StackBlurSerial(MakeBlurView(expected, 0, 0, 60, 60), c.radius, c.radius);
    EXPECT_TRUE(Same(drawn, expected));
  }
}

TEST_F(RenderNodesBlurredTest, BandsAndSerialGiveTheSameBytesAndOnlyBandsTraceParallelShadow) {
  SetTraceTagEnabled(kParallelTag, true);
  struct Case {
    DWORD flags;
    RECT rect;
  };
  // With radius 6 the square's pixels 20 to 39 spread to 14 to 45, which fits in the first
  // rectangle; the 3-column one cuts through the shape instead.
  const Case cases[] = {{RNB_ALPHA, {10, 12, 50, 47}},
                        {0, {10, 12, 50, 47}},
                        {RNB_FIRSTALPHA, {0, 0, 60, 60}},
                        {RNB_ALPHA, {28, 5, 31, 55}},  // 3 columns: the last band takes all
                        {RNB_MASK | RNB_ONECHANNEL, {5, 5, 55, 55}},
                        {RNB_ONECHANNEL, {5, 5, 55, 55}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    CDIBRenderSurface bands, serial, unset;
    Make(bands);
    Make(serial);
    Make(unset);
    // Bands need this setting and no RNB_SERIAL. The serial draw keeps the setting but passes the
    // flag; the unset draw leaves the flag out and clears the setting.
    Globals.ParallelBlurs = 1;
    TraceCapture capture;
    Draw(bands, 6, c.flags, &c.rect);
    EXPECT_NE(TraceCapture::Connection().find("Parallel Shadow (clip"), std::string::npos);
    // Drops the trace of the band draw, so the search further down sees only the two serial draws.
    TraceCapture::Clear();
    Draw(serial, 6, c.flags | RNB_SERIAL, &c.rect);
    Globals.ParallelBlurs = 0;
    Draw(unset, 6, c.flags, &c.rect);
    EXPECT_EQ(TraceCapture::Connection().find("Parallel Shadow"), std::string::npos);
    if (c.flags & RNB_MASK) {
      // The mask is the first byte.
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
          ASSERT_EQ(bands.GetBits()[4 * (60 * y + x)], serial.GetBits()[4 * (60 * y + x)]);
    } else {
      EXPECT_TRUE(Same(bands, serial));
    }
    EXPECT_TRUE(Same(serial, unset));
  }
}

TEST_F(RenderNodesBlurredTest, BlurOnlyBlursWhatTheSurfaceHoldsUnlessInMaskMode) {
  CDIBRenderSurface held, expected, masked;
  Make(held);
  std::mt19937 rng(3);
  // The fixed seed makes a failure repeatable, and noise in all four channels shows a channel that
  // is skipped or a shape that is drawn.
  for (int i = 0; i < 60 * 60 * 4; ++i) held.GetBits()[i] = static_cast<BYTE>(rng());
  Make(expected);
  Make(masked);
  std::memcpy(expected.GetBits(), held.GetBits(), 60 * 60 * 4);
  std::memcpy(masked.GetBits(), held.GetBits(), 60 * 60 * 4);
  Draw(held, 4, RNB_BLURONLY | RNB_SERIAL);
  StackBlurSerial(MakeBlurView(expected, 0, 0, 60, 60), 4, 4);
  EXPECT_TRUE(Same(held, expected));
  // 0x40 with 0x200 still draws the shape.
  Draw(masked, 0, RNB_MASK | RNB_BLURONLY | RNB_NOBLUR);
  // (30, 30) lies inside the square; without the drawing it would still hold noise.
  EXPECT_EQ(*masked.GetPixelPtr(30, 30), 0xFFFF0000u);
}

TEST_F(RenderNodesBlurredTest, TheEvenOddRuleKeepsALettersCounterOpen) {
  // An "O": the outer loop and its counter run the same way.
  std::vector<PathNode> o;
  Square(o, 10, 10, 50, 50);
  Square(o, 25, 25, 35, 35);
  for (const bool evenOdd : {true, false}) {
    SCOPED_TRACE(evenOdd);
    CDIBRenderSurface s;
    Make(s);
    Draw(s, 0, RNB_NOBLUR, nullptr, evenOdd, &o);
    EXPECT_EQ(*s.GetPixelPtr(15, 30), 0xFFFF0000u) << "the ring";
    // The counter lies inside both loops: two crossings are even, so even-odd leaves it empty,
    // while two turns the same way add up to a winding of 2 and fill it.
    EXPECT_EQ(*s.GetPixelPtr(30, 30), evenOdd ? 0u : 0xFFFF0000u) << "the counter";
  }
}

TEST_F(RenderNodesBlurredTest, BlueIntoAlphaLeavesTheColourAndBlursBlueIntoAlpha) {
  CDIBRenderSurface s;
  Make(s, 40, 30);
  std::mt19937 rng(5);
  for (int i = 0; i < 40 * 30 * 4; ++i) s.GetBits()[i] = static_cast<BYTE>(rng());
  std::vector<BYTE> before(s.GetBits(), s.GetBits() + 40 * 30 * 4);
  CDIBRenderSurface expected;
  Make(expected, 40, 30);
  // Only blue is copied, so the blurred blue can be read from byte 0 and compared with the alpha
  // that the call writes.
  for (int i = 0; i < 40 * 30; ++i) expected.GetBits()[4 * i] = before[4 * i];
  StackBlurSerial(MakeBlurView(expected, 0, 0, 40, 30), 5, 5, kBlurBlue);
  CDIBRenderSurface bands;
  Make(bands, 40, 30);
  // Both forms must start from the same noise, which is taken from the copy made before any blur.
  std::memcpy(bands.GetBits(), before.data(), before.size());
  StackBlurBlueIntoAlpha(MakeBlurView(s, 0, 0, 40, 30), 5, 5, false);
  StackBlurBlueIntoAlpha(MakeBlurView(bands, 0, 0, 40, 30), 5, 5, true);
  EXPECT_TRUE(Same(s, bands));
  for (int i = 0; i < 40 * 30; ++i) {
    ASSERT_EQ(s.GetBits()[4 * i], before[4 * i]);
    ASSERT_EQ(s.GetBits()[4 * i + 2], before[4 * i + 2]);
    ASSERT_EQ(s.GetBits()[4 * i + 3], expected.GetBits()[4 * i]);
  }
}

