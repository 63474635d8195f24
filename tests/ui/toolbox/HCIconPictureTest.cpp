// A toolbox icon's picture at a device pixel ratio above 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/VectorIcons.h"
#include "ui/toolbox/HCIcon.h"
#include "ui/toolbox/HCIcons.h"

namespace {

constexpr unsigned kCommand = 57601;  // a command with a built-in SVG picture
constexpr int kSide = 30;

// The pixels are exactly what the program draws for this command, which is what lets SharpPicture
// accept the icon.
HCIcon BuiltInIcon() {
  HCIcon icon;
  icon.id = kCommand;
  icon.width = icon.height = kSide;
  icon.pixels = CHCIcons::PictureOfCommand(kCommand, kSide);
  return icon;
}

TEST(HCIconPictureTest, OnlyTheBuiltInPictureHasASharpCopy) {
  const HCIcon icon = BuiltInIcon();
  ASSERT_FALSE(icon.pixels.empty());
  IconImage sharp;
  int offset = -1;
  ASSERT_TRUE(icon.SharpPicture(2.0, sharp, &offset));
  EXPECT_EQ(sharp.width, 48);  // the picture's 24 pixels of 30, twice
  // The 24-pixel picture is centred in 30, leaving (30 - 24) / 2 = 3 on each side, or 6 at twice
  // the size.
  EXPECT_EQ(offset, 6);
  EXPECT_FALSE(icon.SharpPicture(1.0, sharp, &offset));
  HCIcon own = icon;  // an icon the user drew over
  // One flipped bit in the centre pixel is enough to make the picture the user's own.
  own.pixels[4 * (15 * kSide + 15)] ^= 0x40;
  EXPECT_FALSE(own.SharpPicture(2.0, sharp, &offset));
}

TEST(HCIconPictureTest, TheSharpCellKeepsWhatWasDrawnOverTheIcon) {
  const HCIcon icon = BuiltInIcon();
  IconImage sharp;
  int offset = 0;
  ASSERT_TRUE(icon.SharpPicture(2.0, sharp, &offset));
  const std::size_t cells = kSide * kSide;
  // Three stages of the same cell: the bare background, the icon blended on it, and the result
  // with later drawing on top.
  const std::vector<std::uint32_t> before(cells, 0xFFF0F0F0u);
  std::vector<std::uint32_t> after = before;
  HCIcon::Blend(reinterpret_cast<std::uint8_t*>(after.data()), icon.pixels.data(), kSide * kSide,
                false);
  std::vector<std::uint32_t> final = after;
  final[28 * kSide + 28] = 0xFF000000u;  // a fly-out corner's dot
  const std::vector<std::uint32_t> device =
      HCIcon::ComposeSharpCell(kSide, kSide, before, after, final, sharp, offset, 60, 60);
  ASSERT_EQ(device.size(), 3600u);
  // The dot at (28, 28) must fill the 2 x 2 device block from (56, 56); k / 2 picks the row and k
  // % 2 the column.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(device[(56 + k / 2) * 60 + 56 + k % 2], 0xFF000000u);
  EXPECT_EQ(device[0], 0xFFF0F0F0u);
  // Each 2 x 2 block averages to about the 1x pixel: the picture in place.
  double difference = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Shifts 0, 8 and 16 compare the colour channels and leave out alpha. The mean over 900 * 3
      // = 2700 values must stay under 6 of 255.
      for (int shift = 0; shift < 24; shift += 8) {
        int block = 0;
        for (int k = 0; k < 4; ++k)
          block += (device[(2 * y + k / 2) * 60 + 2 * x + k % 2] >> shift) & 0xFF;
        const int one = static_cast<int>((after[y * kSide + x] >> shift) & 0xFF);
        difference += std::abs(block / 4 - one);
      }
    }
  }
  EXPECT_LT(difference / (cells * 3), 6.0);
  // Without the final stage there is nothing to compose, and the result is empty.
  EXPECT_TRUE(HCIcon::ComposeSharpCell(kSide, kSide, before, after, {}, sharp, offset, 60, 60)
                  .empty());
}

}  // namespace
