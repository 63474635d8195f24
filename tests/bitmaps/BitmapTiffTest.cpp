// TIFF files of bitmap graphics: what WriteTIFF writes is accepted by
// libtiff's own tiffinfo and reads back byte for byte (red first,
// premultiplied at 32 bits) with each compression, from the library form
// and from a surface; and the premultiply helpers lose nothing a second
// premultiply could tell.
#include "bitmaps/BitmapTiff.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/PixelRows.h"
#include "tests/support/TestFolder.h"

namespace {

// What a program's standard output said, and its exit code.
std::string RunProgram(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  *status = ::pclose(pipe);
  return out;
}

// The stored samples of every row.
std::vector<unsigned char> StoredRows(const std::string& path, int& samples, float& x, float& y) {
  std::vector<unsigned char> all;
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return all;
  uint32_t width = 0, height = 0;
  uint16_t s = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &s);
  TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x);
  TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y);
  samples = s;
  std::vector<unsigned char> row(static_cast<std::size_t>(TIFFScanlineSize(tif)));
  for (uint32_t r = 0; r < height; ++r) {
    TIFFReadScanline(tif, row.data(), r, 0);
    all.insert(all.end(), row.begin(), row.end());
  }
  TIFFClose(tif);
  return all;
}

TEST(BitmapTiffTest, WrittenFilesPassTiffinfoAndReadBackByteForByte) {
  const std::filesystem::path folder = FreshTestFolder("tiffwrite");
  // 0xAARRGGBB: opaque red, half-transparent white, transparent blue,
  // opaque grey.
  const unsigned pixels[4] = {0xFFFF0000u, 0x80FFFFFFu, 0x000000FFu, 0xFF404040u};
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(2, 2, 32), LEAD_SUCCESS);
  for (int i = 0; i < 4; ++i) bitmap.SetPixel(i % 2, i / 2, pixels[i]);
  bitmap.SetResolution(150, 300);
  // The same pixels in a main surface.
  CLeadBitmap surfaced;
  ASSERT_EQ(surfaced.Create(2, 2, 32), LEAD_SUCCESS);
  for (int i = 0; i < 4; ++i) surfaced.SetPixel(i % 2, i / 2, pixels[i]);
  surfaced.SetResolution(150, 150);
  ASSERT_EQ(surfaced.LoadSurface(false), LEAD_SUCCESS);
  surfaced.GetSurface()->m_nResolution = 150;

  const std::vector<unsigned char> rgb = {255, 0, 0, 255, 255, 255, 0, 0, 255, 64, 64, 64};
  const std::vector<unsigned char> rgba = {255, 0, 0, 255, 127, 127, 127, 128,
                                           0,   0, 0, 0,   64,  64,  64,  255};
  struct Case {
    int format;
    const char* scheme;  // as tiffinfo names it
  } cases[] = {{3, "None"}, {17, "LZW"}, {87, "PackBits"}};
  for (CLeadBitmap* source : {&bitmap, &surfaced})
    for (const Case& c : cases)
      for (int bits : {24, 32}) {
        SCOPED_TRACE(std::string(c.scheme) + " at " + std::to_string(bits) +
                     (source == &surfaced ? " from the surface" : " from the library form"));
        const std::string path = (folder / "out.tif").string();
        ASSERT_TRUE(WriteTIFF(*source, path.c_str(), bits, false, c.format));
        int status = -1;
        const std::string info = RunProgram("tiffinfo '" + path + "' 2>&1", &status);
        EXPECT_EQ(status, 0) << info;
        EXPECT_NE(info.find(std::string("Compression Scheme: ") + c.scheme), std::string::npos)
            << info;
        EXPECT_EQ(info.find("Warning"), std::string::npos) << info;
        int samples = 0;
        float x = 0, y = 0;
        EXPECT_EQ(StoredRows(path, samples, x, y), bits == 32 ? rgba : rgb);
        EXPECT_EQ(samples, bits / 8);
        EXPECT_EQ(x, 150);
        EXPECT_EQ(y, x) << "one resolution both ways";
      }
  EXPECT_EQ(bitmap.GetBitsPerPixel(), 32) << "the written bitmap stays as it was";
  // Eight bits ask for the 24-bit file.
  const std::string path = (folder / "eight.tif").string();
  ASSERT_TRUE(WriteTIFF(bitmap, path.c_str(), 8, false, 3));
  int samples = 0;
  float x = 0, y = 0;
  EXPECT_EQ(StoredRows(path, samples, x, y), rgb);
  std::filesystem::remove_all(folder);
}

TEST(BitmapTiffTest, PremultiplyingScalesTheColoursByAlpha) {
  // Blue, green, red, alpha: opaque, transparent, half and a quarter.
  unsigned char row[16] = {10, 20, 30, 255, 10, 20, 30, 0, 200, 7, 255, 128, 255, 100, 1, 64};
  PremultiplyRow32(row, 4);
  EXPECT_EQ(std::vector<unsigned char>(row, row + 16),
            (std::vector<unsigned char>{10, 20, 30, 255, 0, 0, 0, 0, 100, 3, 127, 128, 63, 25, 0,
                                        64}));
}

}  // namespace
