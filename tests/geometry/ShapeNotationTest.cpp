// The shape notation of the tests, and the list comparison that prints it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "geometry/curves/bez.h"
#include "geometry/veclist.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/VecListCompare.h"

namespace {

TEST(ShapeNotation, BuildsTheSameElementsAsTheBuilders) {
  VECLIST byText;
  // An A item gives end, centre and sweep, a B item both control points and then the end, and
  // +0x80 adds VT_NEWPOLY to its element. AddLoop sets the end mark itself, where the text needs
  // E.
  AddShape(byText, "S 0,0 L 2,0 A 2,2 1,1 -1.57 B 1.5,3 0.5,3 0,2 L 0,0 E S 5,5 L 6,5 +0x80 E");
  VECLIST byHand;
  AddLoop(byHand, FPOINT(0, 0),
          {Line(2, 0), ArcTo(2, 2, 1, 1, -1.57), BezTo(FPOINT(1.5f, 3), FPOINT(0.5f, 3), FPOINT(0, 2)),
           Line(0, 0)});
  AddLoop(byHand, FPOINT(5, 5), {Line(6, 5, VT_NEWPOLY)});
  EXPECT_TRUE(SameVectors(byText, byHand));
}

TEST(ShapeNotation, WritesBackWhatItReads) {
  const char* text = "S 0,0 L 2,0 A 2,2 1,1 -1.57 B 1.5,3 0.5,3 0,2 E S 5,5 L 6,5 +0x80 E";
  VECLIST list;
  AddShape(list, text);
  EXPECT_EQ(ShapeText(list), text);
  VECLIST again;
  AddShape(again, ShapeText(list));
  EXPECT_TRUE(SameVectors(list, again));
}

TEST(ShapeNotation, RefusesTextOutsideTheNotation) {
  // In turn: half a point, an unknown letter, an end before any start, a start closed with no
  // segment, an arc without its sweep, and extra flags that are not a number.
  for (const char* bad : {"S 0", "S 0,0 X 1,1", "E", "S 0,0 E", "S 0,0 A 1,1 0,0", "S 0,0 L 1,1 +z"}) {
    VECLIST list;
    EXPECT_THROW(AddShape(list, bad), std::invalid_argument) << bad;
  }
}

TEST(VecListCompare, NamesTheDifferenceAndPrintsBothLists) {
  VECLIST a, b;
  AddShape(a, "S 0,0 L 1,0 L 1,1 E");
  AddShape(b, "S 0,0 L 1,0 L 1,1.0001 E");
  ::testing::AssertionResult same = SameVectors(a, b);
  EXPECT_FALSE(same);
  // Indexes count from 0 with the start included, so the last line is element 2. Its y differs by
  // 0.0001, inside the 0.001 that NearVectors allows below.
  EXPECT_NE(std::string(same.message()).find("index 2"), std::string::npos) << same.message();
  EXPECT_NE(std::string(same.message()).find("L 1,1.0001 E"), std::string::npos) << same.message();
  EXPECT_TRUE(NearVectors(a, b, 0.001));
  EXPECT_EQ(::testing::PrintToString(a), "\"S 0,0 L 1,0 L 1,1 E\"");
}

}  // namespace
