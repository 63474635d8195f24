/*
 * Checks how a packed bitmap, a header followed directly by its colour data and pixels, gets a
 * missing height and image size worked out from the number of bytes received, and when it is
 * refused. The helpers write header fields at fixed offsets into a byte vector, the Dib functions
 * complete that header in place, and Get32 reads the result back. A second test covers core
 * headers, the file header and row sizes.
 */
#include "devices/DibStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace devices;

// Lowest byte first. A negative height arrives as its two's complement, so -2 is stored as FE FF
// FF FF. Nothing checks bounds: at + 4 must not exceed the size of b.
void Put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(std::vector<unsigned char>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}
std::int32_t Get32(const std::vector<unsigned char>& b, std::size_t at) {
  // The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 would
  // not fit an int.
  return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                   (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

// An info-style header of the kind followed by extra bytes of data.
std::vector<unsigned char> InfoHeader(int kind, int width, int height, int bits,
                                      std::uint32_t compression, std::uint32_t imageSize,
                                      std::size_t extra) {
  std::vector<unsigned char> b(static_cast<std::size_t>(kind) + extra, 0);
  Put32(b, 0, static_cast<std::uint32_t>(kind));
  Put32(b, 4, static_cast<std::uint32_t>(width));
  Put32(b, 8, static_cast<std::uint32_t>(height));
  Put16(b, 12, 1);
  Put16(b, 14, static_cast<std::uint16_t>(bits));
  Put32(b, 16, compression);
  Put32(b, 20, imageSize);
  return b;
}

TEST(DibStreamTest, CompletesOpenHeadersFromTheBytesReceivedAndRefusesShortOnes) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool topDown;
    bool accepted;
    std::int32_t height;     // after completion
    std::uint32_t imageSize;  // after completion
  };
  // 3 pixels of 24 bits: 12 bytes a row.
  std::vector<unsigned char> masks = InfoHeader(40, 3, 0, 32, 3, 0, 12 + 2 * 12);
  std::vector<unsigned char> v5 = InfoHeader(124, 3, 0, 24, 0, 0, 8 + 2 * 12);
  // The offset counts from the start of the header: 124 + 24 = 148, and the 8 profile bytes end at
  // 156, the end of the buffer. Taken for pixels, they would make the image size 32 instead of 24.
  Put32(v5, 112, 124 + 24);  // profile after the pixels
  Put32(v5, 116, 8);
  const Case cases[] = {
      {"memory bitmap, height 0, top-down", InfoHeader(40, 3, 0, 24, 0, 0, 3 * 12), true, true,
       -3, 36},
      {"height 0 bottom-up", InfoHeader(40, 3, 0, 24, 0, 0, 2 * 12), false, true, 2, 24},
      {"partial last row is not a row", InfoHeader(40, 3, 0, 24, 0, 0, 2 * 12 + 5), true, true,
       -2, 29},
      {"image size given, height 0", InfoHeader(40, 3, 0, 24, 0, 24, 3 * 12), true, true, -2, 24},
      {"bit fields: masks are no pixels", masks, true, true, -2, 24},
      {"V5 with a profile", v5, true, true, -2, 24},
      {"V4 header", InfoHeader(108, 3, 0, 24, 0, 0, 12), true, true, -1, 12},
      {"header larger than its data", InfoHeader(40, 3, 4, 24, 0, 0, 2 * 12), true, false, 4, 0},
      {"image size beyond the data", InfoHeader(40, 3, 0, 24, 0, 48, 2 * 12), true, false, 0, 48},
      {"no pixels at all", InfoHeader(40, 3, 0, 24, 0, 0, 0), true, false, 0, 0},
      {"width 0", InfoHeader(40, 0, 0, 24, 0, 0, 24), true, false, 0, 0},
      {"not a header size", InfoHeader(41, 3, 0, 24, 0, 0, 24), true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> b = c.bytes;
    std::string error;
    EXPECT_EQ(DibCompleteHeader(b.data(), b.size(), c.topDown, &error), c.accepted);
    EXPECT_EQ(error.empty(), c.accepted) << error;
    // Refused headers keep their fields, so those cases list the input values. Size 41 is no
    // header kind, so its fields are not compared.
    if (DibHeaderKind(b.data(), b.size()) == 0) continue;
    EXPECT_EQ(Get32(b, 8), c.height);
    EXPECT_EQ(static_cast<std::uint32_t>(Get32(b, 20)), c.imageSize);
  }
  // Fewer bytes than the header itself: nothing is read past them.
  std::vector<unsigned char> cut = InfoHeader(40, 3, 0, 24, 0, 0, 0);
  std::string error;
  EXPECT_FALSE(DibCompleteHeader(cut.data(), 20, true, &error));
  EXPECT_EQ(DibHeaderKind(cut.data(), 20), 0);
}

TEST(DibStreamTest, CoreHeadersAndTheFileHeader) {
  // A core header of 8 bits: a colour table of 256 triples, 4-byte rows.
  std::vector<unsigned char> core(12 + 768 + 3 * 4, 0);
  Put32(core, 0, 12);
  Put16(core, 4, 4);
  Put16(core, 8, 1);
  Put16(core, 10, 8);
  std::string error;
  ASSERT_TRUE(DibCompleteHeader(core.data(), core.size(), true, &error)) << error;
  // The height of a core header is an unsigned 16-bit field, so it cannot be negated for top-down:
  // 12 pixel bytes in 4-byte rows give plain 3.
  EXPECT_EQ(core[6] | (core[7] << 8), 3);
  EXPECT_EQ(DibBitsOffset(core.data(), core.size()), 12u + 768u);
  EXPECT_EQ(DibTotalSize(core.data(), core.size()), core.size());

  std::vector<unsigned char> info = InfoHeader(40, 3, -2, 8, 0, 0, 1024 + 2 * 4);
  unsigned char file[kDibFileHeaderSize] = {};
  DibFillFileHeader(file, info.data(), info.size());
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  const std::vector<unsigned char> f(file, file + kDibFileHeaderSize);
  EXPECT_EQ(Get32(f, 2), static_cast<std::int32_t>(14 + info.size()));
  // The pixels start after the file header, the info header and 256 colours of 4 bytes: 1078.
  EXPECT_EQ(Get32(f, 10), 14 + 40 + 1024);
  // Rows are padded to whole 32-bit units: 72 bits become 96, and 33 become 64.
  EXPECT_EQ(DibRowBytes(3, 24), 12u);
  EXPECT_EQ(DibRowBytes(33, 1), 8u);
}

}  // namespace
