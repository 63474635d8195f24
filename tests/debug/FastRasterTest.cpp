// The fast page raster: the scanline conversion of its rows, and a file
// that a TIFF reader accepts at the size and resolution asked for.
#include "debug/FastRaster.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/editor/BareLayoutEditor.h"

// Tests the raster export at two levels: the conversion of single pixel rows, with bytes worked
// out by hand, and a whole page written to disk. The row tests cover swapping the first and third
// channels, multiplying colours by alpha, and packing to three bytes. The page test has the
// tiffinfo tool read the file, so the result is judged by an independent reader.
TEST(ConvertOutputScanlineTest, SwapsAndPremultipliesPerPixel) {
  // With premultiplication each colour becomes colour times alpha over 255: 200 at alpha 128 gives
  // 100.4, stored as 100, and 50 gives 25. The alpha byte itself is kept.
  const struct {
    const char* what;
    std::array<unsigned char, 4> in;
    bool swap, premultiply;
    std::array<unsigned char, 4> out;
  } cases[] = {
      {"opaque is unchanged", {10, 20, 30, 255}, false, true, {10, 20, 30, 255}},
      {"swap exchanges blue and red", {10, 20, 30, 255}, true, true, {30, 20, 10, 255}},
      {"alpha 0 gives black", {10, 20, 30, 0}, true, true, {0, 0, 0, 0}},
      {"half alpha halves", {200, 100, 50, 128}, false, true, {100, 50, 25, 128}},
      {"no premultiplication", {200, 100, 50, 128}, false, false, {200, 100, 50, 128}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<unsigned char, 4> out{};
    EXPECT_EQ(ConvertOutputScanline(out.data(), c.in.data(), 0, 32, c.swap, 1, 4, c.premultiply),
              1);
    EXPECT_EQ(out, c.out);
  }
  // At 24 bits the alpha byte is dropped, so two pixels of four bytes shrink to six bytes. With
  // the swap, 1 2 3 is written as 3 2 1.
  const unsigned char two[8] = {1, 2, 3, 255, 4, 5, 6, 255};
  unsigned char packed[8] = {};
  ConvertOutputScanline(packed, two, 0, 24, true, 2, 8, false);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(packed), 6), std::string("\3\2\1\6\5\4", 6));
}

class FastRasterTest : public BareLayoutEditorTest {};

TEST_F(FastRasterTest, WritesATiffAtTheResolutionAsked) {
  Square("panel", 2, 2, 4);
  const std::string path = FastRasterizeToTIFF(editor, 5);
  ASSERT_FALSE(path.empty());
  // The temporary name must be gone once the finished file is in place.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  // The tool's error output is merged into the pipe, so the search for "Error" below sees it too.
  // The deleter closes the pipe even when an assertion leaves the test early.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("tiffinfo '" + path + "' 2>&1").c_str(), "r"),
                                             pclose);
  ASSERT_TRUE(pipe);
  std::string info;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe.get())) info += buffer;
  // 100 by 50 pixels at 5 pixels per inch correspond to a page of 20 by 10 inches.
  EXPECT_NE(info.find("Image Width: 100 Image Length: 50"), std::string::npos) << info;
  EXPECT_NE(info.find("Resolution: 5, 5 pixels/inch"), std::string::npos) << info;
  EXPECT_NE(info.find("Samples/Pixel: 4"), std::string::npos) << info;
  EXPECT_EQ(info.find("Error"), std::string::npos) << info;
  std::filesystem::remove(path);
}
