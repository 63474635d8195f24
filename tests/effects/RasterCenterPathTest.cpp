// The raster centre-line analysis: the map and chords of its log, the
// centre points of a uniform stroke, the chord walk leaving the bitmap and
// the pixel map's border.
#include "effects/RasterCenterPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/ProgressSink.h"
#include "core/logs/LogFile.h"
#include "tests/app/UserFoldersForTest.h"

namespace {

class RasterCenterPathTest : public ::testing::Test {
 protected:
  std::string RunOn(std::vector<std::uint32_t>& pixels, int width, int height) {
    std::string path;
    {
      CLogFile log("raster-center-path.log", "wt");
      path = log.GetPath();
      EXPECT_EQ(RasterCenterPath(pixels.data(), width, height, log, SilentProgress(), 1.0),
                height);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  UserFoldersForTest folders_;
};

TEST_F(RasterCenterPathTest, AWhiteBitmapWritesTheMapAndNoChord) {
  std::vector<std::uint32_t> pixels(12 * 3, kCenterPathWhite);
  const std::string log = RunOn(pixels, 12, 3);
  EXPECT_NE(log.find("    012345678901\n00:             \n01:"), std::string::npos) << log;
  EXPECT_EQ(log.find("Shortest"), std::string::npos);
  for (std::uint32_t p : pixels) EXPECT_EQ(p, kCenterPathWhite);
}

// A horizontal bar 9 pixels high across a white bitmap: its top and bottom
// rows become the boundary, and the chords across it put green centre
// points on its middle row, nowhere else.
TEST_F(RasterCenterPathTest, AUniformStrokeGetsItsCentrePointsMidwayAcrossIt) {
  const int width = 60, height = 40, top = 15, bottom = 23;
  std::vector<std::uint32_t> pixels(width * height, kCenterPathWhite);
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < width; ++x) pixels[y * width + x] = kCenterPathBlack;
  const std::string log = RunOn(pixels, width, height);
  EXPECT_NE(log.find(std::string("15: ") + std::string(width, 'E')), std::string::npos);
  EXPECT_NE(log.find(std::string("19: E") + std::string(width - 2, '#') + "E"),
            std::string::npos);
  EXPECT_NE(log.find("Shortest ("), std::string::npos);
  int greens = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels[y * width + x] == kCenterPathGreen) {
        ++greens;
        EXPECT_EQ(y, (top + bottom) / 2) << x;
      }
  EXPECT_GT(greens, width / 2);
}

TEST_F(RasterCenterPathTest, ReadsAndWritesOutsideTheBitmapFailWithoutEffect) {
  std::vector<std::uint32_t> pixels(4 * 3, kCenterPathBlack);
  PixelMap map(pixels.data(), 4, 3, 1.0, nullptr);
  const int outside[][2] = {{-1, 1}, {4, 1}, {1, -1}, {1, 3}};
  for (const auto& at : outside) {
    SCOPED_TRACE(testing::Message() << at[0] << "," << at[1]);
    EXPECT_EQ(map.GetPixel(at[0], at[1]), 0u);
    EXPECT_FALSE(map.SetPixel(at[0], at[1], kCenterPathRed));
    EXPECT_EQ(map.GetAngle(at[0], at[1]), -1.0f);
    EXPECT_EQ(map.calcAngleAt(at[0], at[1], false), -1.0);
  }
  for (std::uint32_t p : pixels) EXPECT_EQ(p, kCenterPathBlack);
  // The corners are inside.
  EXPECT_TRUE(map.SetPixel(0, 0, kCenterPathRed));
  EXPECT_TRUE(map.SetPixel(3, 2, kCenterPathRed));
  EXPECT_EQ(pixels[0], kCenterPathRed);
  EXPECT_EQ(pixels[11], kCenterPathRed);
}

TEST_F(RasterCenterPathTest, AChordLeavingTheBitmapEndsJustOutsideIt) {
  // Black everywhere: no boundary, so the walks run to the border.
  std::vector<std::uint32_t> pixels(5 * 5, kCenterPathBlack);
  PixelMap map(pixels.data(), 5, 5, 1.0, nullptr);
  const PixelChord chord = map.WalkChord(2, 2, 2, 1);
  // Two columns a row: 3,2 4,3 and out at 5,3; back 1,2 0,1 and out at -1,1.
  EXPECT_EQ(chord.foreX, 5);
  EXPECT_EQ(chord.foreY, 3);
  EXPECT_EQ(chord.backX, -1);
  EXPECT_EQ(chord.backY, 1);
  EXPECT_TRUE(chord.IsValid());

  // A red pixel beside the place the walk left stands in for it.
  pixels[3 * 5 + 4] = kCenterPathRed;
  const PixelChord toRed = map.WalkChord(2, 3, 1, 0);
  EXPECT_EQ(toRed.foreX, 4);
  EXPECT_EQ(toRed.foreY, 3);
}

// Two red neighbours give the direction from the first to the second; one
// gives none, so the chords ending there report the missing angle.
TEST_F(RasterCenterPathTest, TheEdgeAngleNeedsTwoRedNeighbours) {
  std::vector<std::uint32_t> pixels(5 * 5, kCenterPathWhite);
  PixelMap map(pixels.data(), 5, 5, 1.0, nullptr);
  map.SetPixel(1, 2, kCenterPathRed);
  EXPECT_EQ(map.calcAngleAt(2, 2, false), -1.0);
  EXPECT_EQ(map.GetAngle(2, 2), -1.0f);
  map.SetPixel(3, 2, kCenterPathRed);
  EXPECT_DOUBLE_EQ(map.calcAngleAt(2, 2, false), 0.0);
  EXPECT_EQ(map.GetAngle(2, 2), 0.0f);
}

}  // namespace
