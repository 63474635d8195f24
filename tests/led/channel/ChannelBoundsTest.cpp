// The inside of a channel letter: a counter is outside whichever way its
// loop runs, and a module fits when its body (less its ends, where asked)
// lies between the walls.
#include "led/channel/ChannelBounds.h"

#include <gtest/gtest.h>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/modules/LEDModule.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// A 10 x 10 square letter whose 6 x 6 counter runs the same way as its
// outside, so that only an even-odd fill makes it a hole: a channel 2 wide.
class ChannelBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    letter_.Vecs = new VECLIST("VEC");
    AddSquare(*letter_.Vecs, 0, 0, 10);
    AddSquare(*letter_.Vecs, 2, 2, 6);
    letter_.Update(0, 0);
  }
  // A module 3 long and 1 wide, centred at (x, y), along x.
  static CLEDModule Module(float x, float y) {
    CLEDModule m;
    m.Length = 3;
    m.Width = 1;
    m.x = x;
    m.y = y;
    m.forward_angle = 0;
    m.UpdateGeometry(1);
    return m;
  }
  CGraphic letter_;
};

TEST_F(ChannelBoundsTest, ACounterIsOutsideAndTheWallIsInside) {
  const CChannelBounds bounds(&letter_);
  ASSERT_FALSE(bounds.IsEmpty());
  struct Case {
    FPOINT at;
    bool inside;
  } const cases[] = {
      {FPOINT(1, 5), true},   // in the left wall's channel
      {FPOINT(5, 1), true},   // in the bottom one
      {FPOINT(5, 5), false},  // in the counter
      {FPOINT(11, 5), false}, // beyond the letter
  };
  for (const Case& c : cases)
    EXPECT_EQ(bounds.ContainsPoint(c.at), c.inside) << c.at.x << "," << c.at.y;
}

TEST_F(ChannelBoundsTest, AModuleWhoseEndsAloneCrossTheWallFitsLessItsEnds) {
  const CChannelBounds bounds(&letter_);
  // Along the bottom channel, its right end 0.4 into the right wall's
  // outside: only its ends cross.
  const CLEDModule overEnd = Module(8.9f, 1);
  EXPECT_FALSE(bounds.ContainsModule(overEnd, &letter_, 0.0f));
  EXPECT_TRUE(bounds.ContainsModule(overEnd, &letter_, 0.0f, 0.5f));
  // Its side over the counter's wall: no set-in of its ends makes it fit.
  const CLEDModule overSide = Module(5, 1.8f);
  EXPECT_FALSE(bounds.ContainsModule(overSide, &letter_, 0.0f, 0.5f));
  // Well inside, it fits with a clearance too.
  EXPECT_TRUE(bounds.ContainsModule(Module(5, 1), &letter_, 0.2f));
}

}  // namespace
