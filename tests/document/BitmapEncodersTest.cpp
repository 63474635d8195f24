// The bitmap encoder of XML layouts: the pixel bytes of a bitmap and the
// hexadecimal text with its line feeds.
#include "document/xmllayout/BitmapEncoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "core/ProgressSink.h"

namespace {

std::string Encoded(CBitmapEncoder& encoder, const std::vector<std::uint8_t>& in) {
  std::vector<std::uint8_t> out;
  EXPECT_TRUE(encoder.Encode(out, in));
  return std::string(out.begin(), out.end());
}

}  // namespace

TEST(BitmapEncodersTest, HexTextHasTwoDigitsAByteAndALineFeedEvery100Bytes) {
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(1, 1, 32), LEAD_SUCCESS);
  bitmap.SetPixel(0, 0, 0x80FF2001);
  CHexEncoder hex(&bitmap);
  EXPECT_EQ(hex.GetFilterName(), "ASCIIHexDecode");
  ASSERT_EQ(hex.GetBytes().size(), 4u);
  EXPECT_EQ(hex.EncodeBitmap(), "0120FF80") << "blue, green, red, alpha; no line feed";

  struct Case {
    std::size_t bytes;
    std::string text;
  } cases[] = {
      {0, ""},
      {100, std::string(200, '0') + "\n"},
      {101, std::string(200, '0') + "\n00"},
      {201, std::string(200, '0') + "\n" + std::string(200, '0') + "\n00"},
  };
  CHexEncoder encoder(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Encoded(encoder, std::vector<std::uint8_t>(c.bytes, 0)), c.text);
  }
}

TEST(BitmapEncodersTest, PixelBytesFollowTheDepth) {
  struct Case {
    int bpp;
    std::size_t bytes;
  } cases[] = {{8, 6}, {24, 18}, {32, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bpp);
    CLeadBitmap bitmap;
    ASSERT_EQ(bitmap.Create(3, 2, c.bpp), LEAD_SUCCESS);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(BitmapToBytes(bytes, bitmap), c.bytes);
  }
  CLeadBitmap none;
  std::vector<std::uint8_t> bytes{1};
  EXPECT_EQ(BitmapToBytes(bytes, none), 0u);
  EXPECT_TRUE(bytes.empty());
}

// Taking the pixels reports up to three quarters of the meter's current
// step, every tenth row; encoding the last quarter, each whole per cent
// once.
TEST(BitmapEncodersTest, EncodingReportsItsShareOfTheStep) {
  struct Recorder : CProgressSink {
    std::vector<double> shares;
    void SetSubPercent(double percent) override { shares.push_back(percent); }
  };
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(10, 20, 32), LEAD_SUCCESS);
  Recorder sink;
  CHexEncoder encoder(&bitmap, &sink);
  ASSERT_EQ(sink.shares, (std::vector<double>{0, 37.5}));
  encoder.EncodeBitmap();
  // 800 bytes: a report every 8 bytes, 75.25 … 100 by quarters.
  ASSERT_EQ(sink.shares.size(), 102u);
  EXPECT_DOUBLE_EQ(sink.shares[2], 75.25);
  EXPECT_DOUBLE_EQ(sink.shares.back(), 100);
  EXPECT_TRUE(std::is_sorted(sink.shares.begin(), sink.shares.end()));
  // Without a sink nothing is reported and nothing fails.
  CHexEncoder quiet(&bitmap);
  EXPECT_EQ(quiet.EncodeBitmap().size(), 10u * 20 * 4 * 2 + 8);
}

// With the raster engine the surface holds what the user sees: the bytes of
// a picture flipped there are the flipped picture's, whether the library
// copy was left as it was or let go.
TEST(BitmapEncodersTest, ASurfacePictureGivesTheBytesItShows) {
  const bool savedMode = IsSurfaceMode();
  SelectImageProcessor(true);
  for (bool libraryFreed : {false, true}) {
    SCOPED_TRACE(libraryFreed ? "library copy freed" : "library copy stale");
    CLeadBitmap bitmap;
    // One column, red above and blue below; the surface then flipped.
    ASSERT_EQ(bitmap.Create(1, 2, 24), LEAD_SUCCESS);
    bitmap.SetPixel(0, 0, 0xFFFF0000u);
    bitmap.SetPixel(0, 1, 0xFF0000FFu);
    ASSERT_EQ(bitmap.LoadSurface(libraryFreed), LEAD_SUCCESS);
    bitmap.GetSurface()->FlipVertical();
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(BitmapToBytes(bytes, bitmap, nullptr), 6u);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xFF, 0, 0, 0, 0, 0xFF})) << "blue, then red";
  }
  SelectImageProcessor(savedMode);
}
