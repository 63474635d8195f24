// The inside of a channel letter: a counter is outside whichever way its
// loop runs, and a module fits when its body, grown or shrunk by a
// clearance, lies between the walls.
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

TEST_F(ChannelBoundsTest, AModuleFitsBetweenTheWallsAsItsClearanceAsks) {
  const CChannelBounds bounds(&letter_);
  ASSERT_FALSE(bounds.IsEmpty());
  struct Case {
    const char* what;
    float x, y, clearance;
    bool inside;
  } const cases[] = {
      {"in the bottom channel", 5, 1, 0, true},
      {"there, with a clearance", 5, 1, 0.4f, true},
      {"with more clearance than the channel has", 5, 1, 0.6f, false},
      {"in the counter", 5, 5, 0, false},
      {"its end 0.1 over the outer wall", 8.6f, 1, 0, false},
      {"that end, touching the wall by a shrunk body", 8.6f, 1, -0.15f, true},
      {"its side over the counter's wall", 5, 1.8f, -0.15f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bounds.ContainsModule(Module(c.x, c.y), &letter_, c.clearance), c.inside) << c.what;
}

}  // namespace
