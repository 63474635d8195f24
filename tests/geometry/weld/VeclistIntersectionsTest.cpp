// VECLIST::HasIntersections: crossings within a loop and between loops,
// arcs taken as chords, neighbours meeting at their shared node not
// counted.
#include <gtest/gtest.h>

#include <string>

#include "geometry/veclist.h"
#include "tests/support/ShapeNotation.h"

namespace {

TEST(VeclistIntersections, CrossingsWithinAndBetweenLoopsAreFound) {
  struct Case {
    const char* what;
    std::string shape;
    bool crosses;
  } cases[] = {
      {"a square", "S 0,0 L 2,0 L 2,2 L 0,2 L 0,0 E", false},
      {"a bow tie", "S 0,0 L 2,2 L 2,0 L 0,2 L 0,0 E", true},
      {"two squares apart", "S 0,0 L 1,0 L 1,1 L 0,1 L 0,0 E S 3,0 L 4,0 L 4,1 L 3,1 L 3,0 E",
       false},
      {"two squares overlapping", "S 0,0 L 2,0 L 2,2 L 0,2 L 0,0 E S 1,1 L 3,1 L 3,3 L 1,3 L 1,1 E",
       true},
      {"a ring of two circles",
       "S 2,0 A 0,0 1,0 3.14159265 A 2,0 1,0 3.14159265 E "
       "S 1.5,0 A 0.5,0 1,0 -3.14159265 A 1.5,0 1,0 -3.14159265 E",
       false},
      {"a circle through a bar",
       "S 2,0 A 0,0 1,0 3.14159265 A 2,0 1,0 3.14159265 E S 1,-0.2 L 3,-0.2 L 3,0.2 L 1,0.2 L "
       "1,-0.2 E",
       true},
  };
  for (const Case& c : cases) {
    VECLIST list;
    AddShape(list, c.shape);
    EXPECT_EQ(list.HasIntersections(0.017453292522222223), c.crosses) << c.what;
  }
  EXPECT_FALSE(VECLIST().HasIntersections(0.0174));
}

}  // namespace
