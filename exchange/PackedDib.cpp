/*
 * Converts an image into a packed Windows bitmap held in one movable memory block, checks how such
 * a block is laid out, and writes it to disk behind a 14-byte file header. A block from
 * BitmapToDIB can go straight to WriteDIBFile, which relies on DibBitsOffset both to turn away
 * blocks with another header size and to fill in where the rows start. DibRowsFit begins with the
 * same offset check and adds the bounds of the pixel rows. Header numbers pass through the Put and
 * Get helpers, which fix the byte order as low byte first.
 */
#include "exchange/PackedDib.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/images/ImageBitmap.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint16_t kBmSignature = 19778;  // "BM"
// The largest picture made: far beyond any snapshot.
constexpr std::size_t kMaxDibBytes = std::size_t{256} << 20;

void Put16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Get32(const std::uint8_t* at) {
  // Each byte is widened to unsigned before the shift; a promoted signed int would run into its
  // sign bit for a top byte of 128 or more.
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t Get16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

struct Rgb {
  std::uint8_t r, g, b;
};

// The colour tables of the small depths.
std::vector<Rgb> ColorTable(int bits) {
  std::vector<Rgb> table;
  if (bits == 1) return {{0, 0, 0}, {255, 255, 255}};
  if (bits == 4) {
    const std::uint8_t half = 128, full = 255, light = 192;
    return {{0, 0, 0},          {half, 0, 0},    {0, half, 0},    {half, half, 0},
            {0, 0, half},       {half, 0, half}, {0, half, half}, {light, light, light},
            {half, half, half}, {full, 0, 0},    {0, full, 0},    {full, full, 0},
            {0, 0, full},       {full, 0, full}, {0, full, full}, {full, full, full}};
  }
  // Red and blue take six levels in steps of 51; green takes seven, cut by integer division to 0,
  // 42, 85, 127, 170, 212 and 255. The nesting puts a colour at index r * 42 + g * 6 + b, and the
  // 252 cube entries plus four greys fill exactly 256.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 7; ++g)
      for (int b = 0; b < 6; ++b)
        table.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 255 / 6),
                         static_cast<std::uint8_t>(b * 51)});
  for (int grey : {64, 128, 160, 224})
    table.push_back({static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(grey),
                     static_cast<std::uint8_t>(grey)});
  return table;
}

// The nearest entry of the table.
unsigned Nearest(const std::vector<Rgb>& table, int r, int g, int b) {
  unsigned best = 0;
  // A negative distance means nothing has been measured yet, so entry 0 is taken first; on a tie
  // the lower index stays. In the black and white table grey 127 goes to index 0 and grey 128 to
  // index 1.
  long bestDistance = -1;
  for (unsigned i = 0; i < table.size(); ++i) {
    const long dr = r - table[i].r, dg = g - table[i].g, db = b - table[i].b;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) bestDistance = distance, best = i;
  }
  return best;
}

}  // namespace

HGLOBAL BitmapToDIB(const ImageBitmap& pixels, int bitsPerPixel) {
  const int width = pixels.Width(), height = pixels.Height();
  if (!pixels.IsAllocated() || width <= 0 || height <= 0) return nullptr;
  // Rounds the request up to a depth built here: 2 gives 4, 5 gives 8, 16 and 32 give 24, and zero
  // or less gives 1.
  const int bits = bitsPerPixel <= 1 ? 1 : bitsPerPixel <= 4 ? 4 : bitsPerPixel <= 8 ? 8 : 24;
  const std::vector<Rgb> table = bits == 24 ? std::vector<Rgb>() : ColorTable(bits);
  // 256 entries at 8 bits, as the header's colour count 0 says.
  const std::size_t entries = bits == 24 ? 0 : std::size_t{1} << bits;
  // Rows fill whole 32-bit words: 5 pixels at 24 bits are 120 bits, and (120 + 31) / 32 = 4 words,
  // or 16 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(bits) * width + 31) / 32) * 4;
  // Dividing the limit avoids a product that could overflow before it is tested; the height is
  // known to be positive here.
  if (stride > kMaxDibBytes / static_cast<std::size_t>(height)) return nullptr;
  const std::size_t imageSize = stride * static_cast<std::size_t>(height);
  const std::size_t headerSize = kInfoHeaderSize + 4 * entries;
  // GHND also zero-fills the block, and the code below depends on it: header fields left
  // unwritten, the fourth byte of each colour entry, the row padding and the bytes that small
  // pixels are ORed into must all start at 0.
  HGLOBAL block = GlobalAlloc(GHND, headerSize + imageSize);
  if (!block) return nullptr;
  auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
  Put32(bytes, kInfoHeaderSize);
  Put32(bytes + 4, static_cast<std::uint32_t>(width));
  Put32(bytes + 8, static_cast<std::uint32_t>(height));
  Put16(bytes + 12, 1);
  Put16(bytes + 14, static_cast<std::uint16_t>(bits));
  Put32(bytes + 16, 0);  // no compression
  Put32(bytes + 20, static_cast<std::uint32_t>(imageSize));
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::uint8_t* entry = bytes + kInfoHeaderSize + 4 * i;
    entry[0] = table[i].b, entry[1] = table[i].g, entry[2] = table[i].r;
  }
  std::uint8_t* rows = bytes + headerSize;
  for (int y = 0; y < height; ++y) {
    // A positive height in the header means bottom-up rows, so image row 0 lands in the last
    // stored row.
    std::uint8_t* row = rows + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const unsigned argb = pixels.GetPixel(x, y);
      const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
      if (bits == 24) {
        row[3 * x] = static_cast<std::uint8_t>(b);
        row[3 * x + 1] = static_cast<std::uint8_t>(g);
        row[3 * x + 2] = static_cast<std::uint8_t>(r);
        continue;
      }
      const unsigned index = Nearest(table, r, g, b);
      if (bits == 8) {
        row[x] = static_cast<std::uint8_t>(index);
      } else {
        const int perByte = 8 / bits;
        // The leftmost pixel takes the highest bits: at 4 bits x = 0 shifts by 4 and x = 1 by 0;
        // at 1 bit x = 0 shifts by 7 and x = 7 by 0.
        const int shift = 8 - bits * (x % perByte + 1);
        row[x / perByte] |= static_cast<std::uint8_t>(index << shift);
      }
    }
  }
  GlobalUnlock(block);
  return block;
}

std::size_t DibBitsOffset(const std::uint8_t* dib, std::size_t size) {
  if (!dib || size < kInfoHeaderSize || Get32(dib) != kInfoHeaderSize) return 0;
  const std::uint16_t bits = Get16(dib + 14);
  std::uint32_t colors = Get32(dib + 32);
  // A count of 0 stands for the full table at up to 8 bits, so 4 bits give 16 entries and an
  // offset of 40 + 64 = 104. At greater depths 0 means no table.
  if (colors == 0 && bits <= 8) colors = 1u << bits;
  if (colors > 256) return 0;
  const std::size_t offset = kInfoHeaderSize + 4 * static_cast<std::size_t>(colors);
  return offset <= size ? offset : 0;
}

bool DibRowsFit(const std::uint8_t* dib, std::size_t size) {
  const std::size_t offset = DibBitsOffset(dib, size);
  if (!offset) return false;
  const std::uint32_t compression = Get32(dib + 16);
  if (compression != 0 && compression != 3) return true;
  const std::int64_t width = static_cast<std::int32_t>(Get32(dib + 4));
  std::int64_t height = static_cast<std::int32_t>(Get32(dib + 8));
  // A negative height marks top-down rows and only its size matters here. The 64-bit type lets
  // even the smallest 32-bit value be negated.
  if (height < 0) height = -height;
  const std::uint16_t bits = Get16(dib + 14);
  if (width <= 0 || height == 0 || bits == 0 || bits > 32) return false;
  // The three colour masks of BI_BITFIELDS follow the 40-byte header.
  const std::size_t masks = compression == 3 ? 12 : 0;
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  // This cannot wrap: the width is below 2^31 and the depth at most 32, so the stride stays below
  // 2^33, and the height is at most 2^31.
  const std::uint64_t rows = stride * static_cast<std::uint64_t>(height);
  // The first test protects the unsigned subtraction in the second, which would otherwise wrap to
  // a huge size.
  return offset + masks <= size && rows <= size - offset - masks;
}

int WriteDIBFile(const std::string& path, HGLOBAL dib, bool append, std::int64_t* size) {
  if (!dib) return 0;
  const std::size_t blockSize = GlobalSize(dib);
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(dib));
  const std::size_t bitsOffset = DibBitsOffset(bytes, blockSize);
  if (!bitsOffset || blockSize > 0xFFFFFFFFu - kFileHeaderSize) {
    GlobalUnlock(dib);
    return 0;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(path.c_str(), append ? "ab" : "wb"), &std::fclose);
  if (!file) {
    GlobalUnlock(dib);
    return 0;
  }
  // In append mode the position right after opening depends on the C library, so the seek makes
  // ftell report the existing length. From here failures are gathered in ok while the steps run
  // on, so a result of 0 can come with some bytes already written.
  bool ok = std::fseek(file.get(), 0, SEEK_END) == 0;
  const long start = std::ftell(file.get());
  ok &= start >= 0 && static_cast<unsigned long>(start) <= 0xFFFFFFFFul;
  std::uint8_t header[kFileHeaderSize] = {};
  Put16(header, kBmSignature);
  Put32(header + 2, static_cast<std::uint32_t>(blockSize + kFileHeaderSize));
  Put32(header + 10, static_cast<std::uint32_t>(bitsOffset + kFileHeaderSize));
  ok &= std::fwrite(header, 1, sizeof header, file.get()) == sizeof header;
  ok &= std::fwrite(bytes, 1, blockSize, file.get()) == blockSize;
  GlobalUnlock(dib);
  if (append) {
    std::uint8_t offset[4];
    Put32(offset, static_cast<std::uint32_t>(start));
    ok &= std::fwrite(offset, 1, sizeof offset, file.get()) == sizeof offset;
    ok &= std::fwrite(kSnapshotMarker, 1, kSnapshotMarkerSize, file.get()) == kSnapshotMarkerSize;
  }
  ok &= std::fflush(file.get()) == 0;
  if (ok && size) *size = std::ftell(file.get());
  // Closing can still fail while buffered data is flushed, so the file is released from its owner
  // and closed here, where the result counts.
  ok &= std::fclose(file.release()) == 0;
  return ok ? 1 : 0;
}
