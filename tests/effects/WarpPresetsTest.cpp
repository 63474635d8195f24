// The warp presets file: a save read back to three decimals with the
// rectangle in its place, the version rule, damaged lines skipped, a
// missing file, and the names the list shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "effects/distort/WarpPresets.h"
#include "tests/support/FileBytes.h"

namespace {

// The points have more than three decimals, and one is negative, so that rounding shows in the
// file. The rectangle's four sides differ, so a swapped pair would be noticed.
WARPSHAPE Bent() {
  WARPSHAPE shape = WARPSHAPE::Default();
  shape.Edges[1].p1 = FPOINT(0.33333f, 1.66666f);
  shape.Edges[1].kind = 0;
  shape.Edges[3].p3 = FPOINT(-0.1254f, 0.0f);
  shape.Rect.left = 1;
  shape.Rect.bottom = 2;
  shape.Rect.right = 3;
  shape.Rect.top = 4;
  return shape;
}

}  // namespace

TEST(WarpPresetsTest, SavedPresetsReadBackToThreeDecimals) {
  const std::string path = TempPath("WARPS.DAT");
  const std::vector<WARPSHAPE> saved = {WARPSHAPE::Default(), Bent()};
  ASSERT_TRUE(SaveWarpPresets(path, saved));
  const std::string text = ReadBytes(path);
  EXPECT_EQ(text.substr(0, 2), "3\n");
  // The sides stand in the order left, bottom, right, top, and a blank line ends the record.
  EXPECT_NE(text.find("[1.000 2.000 3.000 4.000]\n\n"), std::string::npos) << text;
  std::vector<WARPSHAPE> read;
  ASSERT_TRUE(LoadWarpPresets(path, read));
  ASSERT_EQ(read.size(), 2u);
  const WARPSHAPE& back = read[1];
  for (int e = 0; e < 4; ++e) {
    EXPECT_EQ(back.Edges[e].kind, saved[1].Edges[e].kind);
    for (const auto& [a, b] : {std::pair{back.Edges[e].p0, saved[1].Edges[e].p0},
                               std::pair{back.Edges[e].p1, saved[1].Edges[e].p1},
                               std::pair{back.Edges[e].p2, saved[1].Edges[e].p2},
                               std::pair{back.Edges[e].p3, saved[1].Edges[e].p3}}) {
      // Rounding to three decimals moves a value by at most 0.0005: 1.66666 is written as 1.667,
      // off by 0.00034. Cutting it to 1.666 would be off by 0.00066 and fail.
      EXPECT_NEAR(a.x, b.x, 5e-4);
      EXPECT_NEAR(a.y, b.y, 5e-4);
    }
  }
  EXPECT_FLOAT_EQ(back.Rect.left, 1);
  EXPECT_FLOAT_EQ(back.Rect.bottom, 2);
  EXPECT_FLOAT_EQ(back.Rect.right, 3);
  EXPECT_FLOAT_EQ(back.Rect.top, 4);
  EXPECT_EQ(WarpPresetNames(read), (std::vector<std::string>{"Warp 0", "Warp 1"}));
}

TEST(WarpPresetsTest, OldVersionsDamagedLinesAndMissingFiles) {
  const std::string good = WarpPresetsText({Bent()});
  // This takes the whole record from its tag on, without the version line, so each case can put
  // its own version in front.
  const std::string line = good.substr(good.find("WARP:"));
  struct Case {
    std::string text;
    std::size_t presets;
  } cases[] = {
      {"2\n" + line, 0},
      {"3\n" + line + "WARP: 0, 1 2, 3\n\n" + line, 2},
      {"3\n" + line.substr(0, line.find('[')) + "\n" + line, 1},
      {"3\nnothing here\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The list starts with one preset to show that parsing replaces the contents: the second case
    // expects 2, where appending would give 3, and an old version leaves 0.
    std::vector<WARPSHAPE> list = {WARPSHAPE::Default()};
    ParseWarpPresets(c.text, list);
    EXPECT_EQ(list.size(), c.presets);
  }
  // Unlike a parse that finds nothing, a file that cannot be opened leaves the caller's list with
  // its one preset.
  std::vector<WARPSHAPE> kept = {WARPSHAPE::Default()};
  EXPECT_FALSE(LoadWarpPresets(TempPath("no-such-WARPS.DAT"), kept));
  EXPECT_EQ(kept.size(), 1u);
}
