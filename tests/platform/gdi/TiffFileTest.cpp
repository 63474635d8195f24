// Reading TIFF files: the common forms (strips and tiles, LZW, Deflate,
// PackBits, fax, JPEG, palette, a file stored bottom row first) give the
// picture an independent writer put in them, and files whose header
// promises more pixels than their strips or tiles hold, or more than the
// reader takes at all, are refused as damaged before any pixel memory is
// taken.
#include "platform/gdi/images/TiffFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestPaths.h"

namespace {

ImageBitmap Png(const std::string& name) {
  ImageBitmap picture;
  std::string error;
  EXPECT_TRUE(LoadImageBitmapBytes(ReadFixture("tiff/" + name), picture, &error)) << error;
  return picture;
}

// The mean difference of the colour channels (and alpha when asked) of two
// pictures of one size; the second read upside down when flipped.
double MeanDifference(const ImageBitmap& a, const ImageBitmap& b, bool alpha, bool flipped) {
  double sum = 0;
  int channels = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const unsigned p = a.GetPixel(x, y);
      const unsigned q = b.GetPixel(x, flipped ? b.Height() - 1 - y : y);
      for (int shift = 0; shift < (alpha ? 32 : 24); shift += 8, ++channels)
        sum += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
    }
  return channels ? sum / channels : 0;
}

TEST(TiffFileTest, CommonFormsGiveThePictureTheirWriterStored) {
  struct Case {
    const char* tiff;
    const char* png;
    bool alpha;
    bool flipped;
    double most;  // the mean difference allowed: JPEG loses a little
  } cases[] = {
      {"strips-lzw.tif", "picture.png", true, false, 0},
      {"tiles-deflate.tif", "picture.png", false, false, 0},
      {"gray-packbits.tif", "gray.png", false, false, 0},
      {"bilevel-g4.tif", "bilevel.png", false, false, 0},
      // The palette keeps 16 bits a colour, which round to 8 bits either way.
      {"palette.tif", "palette.png", false, false, 1},
      {"rgb-jpeg.tif", "picture.png", false, false, 6},
      // Stored bottom row first: the picture comes out turned the right way.
      {"bottom-left.tif", "picture.png", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tiff);
    const ImageBitmap expected = Png(c.png);
    ImageBitmap read;
    std::string error;
    ASSERT_TRUE(LoadTiffFile(FixturesFolder() + "/tiff/" + c.tiff, read, &error)) << error;
    ASSERT_EQ(read.Width(), expected.Width());
    ASSERT_EQ(read.Height(), expected.Height());
    EXPECT_EQ(read.BitsPerPixel(), 32);
    EXPECT_LE(MeanDifference(read, expected, c.alpha, c.flipped), c.most);
  }
}

// A little-endian TIFF file of one image: the tags (each SHORT or LONG
// values) and the strip bytes, which begin at offset 8.
struct Tag {
  std::uint16_t id;
  std::uint16_t type;  // 3 SHORT, 4 LONG
  std::vector<std::uint32_t> values;
};

void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

std::string TiffBytes(const std::vector<Tag>& tags, const std::string& data) {
  std::string out("II*\0", 4);
  const std::uint32_t ifd = static_cast<std::uint32_t>(8 + data.size() + (data.size() & 1));
  Put(out, ifd, 4);
  out += data;
  if (data.size() & 1) out.push_back('\0');
  // Values that do not fit an entry follow the directory.
  std::uint32_t extra = ifd + 2 + 12 * static_cast<std::uint32_t>(tags.size()) + 4;
  std::string directory, values;
  Put(directory, static_cast<std::uint32_t>(tags.size()), 2);
  for (const Tag& tag : tags) {
    const int size = tag.type == 3 ? 2 : 4;
    Put(directory, tag.id, 2);
    Put(directory, tag.type, 2);
    Put(directory, static_cast<std::uint32_t>(tag.values.size()), 4);
    std::string bytes;
    for (std::uint32_t v : tag.values) Put(bytes, v, size);
    if (bytes.size() <= 4) {
      bytes.resize(4, '\0');
      directory += bytes;
    } else {
      Put(directory, extra + static_cast<std::uint32_t>(values.size()), 4);
      values += bytes;
    }
  }
  Put(directory, 0, 4);
  return out + directory + values;
}

// An 8-bit grey image of the size whose strips (of rowsPerStrip rows)
// have the offsets and byte counts given.
std::string GreyTiff(std::uint32_t width, std::uint32_t height, std::uint32_t compression,
                     std::uint32_t rowsPerStrip, const std::vector<std::uint32_t>& offsets,
                     const std::vector<std::uint32_t>& counts, const std::string& data) {
  return TiffBytes({{256, 4, {width}},
                    {257, 4, {height}},
                    {258, 3, {8}},
                    {259, 3, {compression}},
                    {262, 3, {1}},
                    {273, 4, offsets},
                    {277, 3, {1}},
                    {278, 4, {rowsPerStrip}},
                    {279, 4, counts}},
                   data);
}

TEST(TiffFileTest, HeadersThatPromiseMoreThanTheFileHoldsAreRefusedAsDamaged) {
  const std::string data(100, '\x40');
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      // The one strip is cut short: an uncompressed 64 x 64 image needs
      // 4096 bytes, the file has 100.
      {"truncated", GreyTiff(64, 64, 1, 64, {8}, {4096}, data)},
      {"strip of no bytes", GreyTiff(64, 64, 1, 64, {8}, {0}, data)},
      {"strip past the end", GreyTiff(8, 8, 1, 8, {4000}, {64}, data)},
      // Four strips of 16 rows needed, two given.
      {"too few strips", GreyTiff(16, 64, 1, 16, {8, 8}, {100, 100}, data)},
      // 100 bytes of LZW cannot unpack to 400 million.
      {"beyond the scheme", GreyTiff(20000, 20000, 5, 20000, {8}, {100}, data)},
      // 32768 x 16384 is more pixels than the reader takes.
      {"too many pixels", GreyTiff(32768, 16384, 5, 16384, {8}, {100}, data)},
  };
  const std::string path = TempPath("lying.tif");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTemp("lying.tif", c.bytes);
    ImageBitmap read;
    ASSERT_TRUE(read.Allocate(3, 2, 32));
    std::string error;
    EXPECT_FALSE(LoadTiffFile(path, read, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(read.Width(), 3) << "the bitmap stays as it was";
  }

  // The same layout with all its bytes reads.
  WriteTemp("whole.tif", GreyTiff(10, 10, 1, 5, {8, 58}, {50, 50}, data));
  ImageBitmap read;
  std::string error;
  ASSERT_TRUE(LoadTiffFile(TempPath("whole.tif"), read, &error)) << error;
  EXPECT_EQ(read.Height(), 10);
  EXPECT_EQ(read.GetPixel(9, 9), 0xFF404040u);
}

// The address space the process has mapped, in bytes.
std::uint64_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Files of a few hundred bytes whose headers ask for 400 million pixels and
// more are refused within 256 MB of memory: the header is checked against
// the data before any pixel memory is taken.
TEST(TiffFileTest, ALyingHeaderCostsNoPixelMemory) {
  const std::string data(100, '\x40');
  const std::string paths[] = {
      WriteTemp("lzw-claim.tif", GreyTiff(20000, 20000, 5, 20000, {8}, {100}, data)),
      WriteTemp("huge-claim.tif", GreyTiff(32768, 16384, 1, 16384, {8}, {100}, data)),
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit budget{};
      if (::getrlimit(RLIMIT_AS, &budget) != 0) ::_exit(10);
      budget.rlim_cur = std::min<rlim_t>(budget.rlim_max, MappedBytes() + (256ull << 20));
      if (::setrlimit(RLIMIT_AS, &budget) != 0) ::_exit(10);
      ImageBitmap read;
      std::string error;
      ::_exit(LoadTiffFile(path, read, &error) ? 11 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader ran out of memory";
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

}  // namespace
