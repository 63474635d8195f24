// The GP mode's command list replayed onto a window: fills and strokes in
// the current colour (opaque black until a colour command), Beziers from
// the current point, the path reset by a start command; an empty list
// leaves the surface as it was.
#include <gtest/gtest.h>

#include "geometry/device/RealWnd.h"
#include "graphics/devicedata/GPCommandList.h"
#include "tests/platform/gdi/GdiTestSurface.h"

namespace {

// A 100 x 100 surface showing the layout square 0..10 (y up).
class GPCommandListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REALWNDSETUP setup;
    setup.dc = surface_.dc();
    setup.world.InitLBRT(0, 0, 10, 10);
    setup.device = RECT{0, 0, 100, 100};
    window_.Setup(setup);
  }
  void Square(GPCommandList& list, float left, float bottom, float size) {
    list.Add(GPCOMMAND::kMoveTo, left, bottom);
    list.Add(GPCOMMAND::kLineTo, left + size, bottom);
    list.Add(GPCOMMAND::kLineTo, left + size, bottom + size);
    list.Add(GPCOMMAND::kLineTo, left, bottom + size);
    list.Add(GPCOMMAND::kClose);
  }
  GdiTestSurface surface_{100, 100};
  CRealWnd window_;
};

TEST_F(GPCommandListTest, FillsAndStrokesInTheCurrentColour) {
  const std::uint32_t before = surface_.Rgb(50, 50);
  GPCommandList list;
  list.Draw(surface_.dc(), window_);
  EXPECT_EQ(surface_.Rgb(50, 50), before) << "an empty list draws nothing";

  // A fill without a colour: black. The layout's (1, 1)..(3, 3) is the
  // pixels 10..30 across and 70..90 down.
  Square(list, 1, 1, 2);
  list.Add(GPCOMMAND::kFill);
  list.Add(GPCOMMAND::kStartPath);
  // A red square after a colour command.
  list.Add(GPCOMMAND::kColor, 255, 0, 0);
  Square(list, 6, 6, 2);
  list.Add(GPCOMMAND::kFill);
  list.Add(GPCOMMAND::kStartPath);
  // A blue stroke along a Bezier from (1, 5) to (9, 5), bulging upwards.
  list.Add(GPCOMMAND::kColor, 0, 0, 255);
  list.Add(GPCOMMAND::kMoveTo, 1, 5);
  list.Add(GPCOMMAND::kBezierControl1, 3, 6);
  list.Add(GPCOMMAND::kBezierControl2, 7, 6);
  list.Add(GPCOMMAND::kBezierEnd, 9, 5);
  list.Add(GPCOMMAND::kStroke);
  list.Draw(surface_.dc(), window_);

  EXPECT_EQ(surface_.Rgb(20, 80), 0x000000u);
  EXPECT_EQ(surface_.Rgb(70, 30), 0xFF0000u);
  // The curve's middle lies at y 5.75: pixel row 42 or 43 at x 50.
  const std::uint32_t curve = surface_.Rgb(50, 42) | surface_.Rgb(50, 43);
  EXPECT_NE(curve & 0x0000FFu, 0u);
  EXPECT_EQ(surface_.Rgb(50, 50), before) << "the stroke is not filled";
  // The black square was reset from the path: the red fill did not fill
  // it again in red.
  EXPECT_EQ(surface_.Rgb(20, 80), 0x000000u);
}

}  // namespace
