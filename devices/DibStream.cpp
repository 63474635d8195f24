/*
 * Works out the layout of a device-independent bitmap from its header bytes. ReadFields brings the
 * header kinds into one widened structure, from which the size and offset functions add up colour
 * table, masks, pixels and profile in 64 bits. DibCompleteHeader fills in a missing height in the
 * caller's buffer and then checks the result with the same size function. DibFillFileHeader uses
 * both sums, so it needs a header that is already complete.
 */
#include "devices/DibStream.h"

#include <algorithm>
#include <cstdlib>

namespace devices {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

std::uint32_t Read32(const unsigned char* p) {
  // The top byte is widened to unsigned before the shift; as an int, a value of 128 or more would
  // be shifted into the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Read16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void Write32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Write16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// The fields every kind of header has, widened.
struct Fields {
  int kind = 0;
  std::int64_t width = 0, height = 0;
  int bits = 0;
  std::uint32_t compression = kBiRgb, imageSize = 0, colorsUsed = 0;
  std::uint32_t profileOffset = 0, profileSize = 0;
};

// Every read below relies on DibHeaderKind having confirmed that the whole header lies within the
// available bytes. The 12-byte header has 16-bit unsigned dimensions and none of the later fields,
// which therefore keep their zero defaults.
bool ReadFields(const unsigned char* h, std::size_t available, Fields& f) {
  f.kind = DibHeaderKind(h, available);
  if (f.kind == 0) return false;
  if (f.kind == 12) {
    f.width = Read16(h + 4);
    f.height = Read16(h + 6);
    f.bits = Read16(h + 10);
    return true;
  }
  // Both dimensions go through a signed 32-bit type, so a top-down image keeps its negative height
  // after widening.
  f.width = static_cast<std::int32_t>(Read32(h + 4));
  f.height = static_cast<std::int32_t>(Read32(h + 8));
  f.bits = Read16(h + 14);
  f.compression = Read32(h + 16);
  f.imageSize = Read32(h + 20);
  f.colorsUsed = Read32(h + 32);
  if (f.kind == 124) {
    f.profileOffset = Read32(h + 112);
    f.profileSize = Read32(h + 116);
  }
  return true;
}

// Entries take 3 bytes after a 12-byte header and 4 after the others: at 8 bits that is 768 or
// 1024 bytes. A stated colour count takes precedence, even at depths above 8 bits, where the table
// is otherwise absent.
std::uint64_t ColorTable(const Fields& f) {
  if (f.kind == 12) return f.bits <= 8 ? 3ull << f.bits : 0;
  if (f.colorsUsed) return 4ull * f.colorsUsed;
  return f.bits <= 8 ? 4ull << f.bits : 0;
}

// Only the 40-byte header is followed by three separate 4-byte masks; the larger headers contain
// their masks, so adding them there would count them twice.
std::uint64_t Masks(const Fields& f) { return f.kind == 40 && f.compression == kBiBitfields ? 12 : 0; }

}  // namespace

int DibHeaderKind(const unsigned char* header, std::size_t available) {
  if (!header || available < 4) return 0;
  const std::uint32_t size = Read32(header);
  if (size != 12 && size != 40 && size != 108 && size != 124) return 0;
  return size <= available ? static_cast<int>(size) : 0;
}

// Three pixels of 24 bits are 72 bits: (72 + 31) / 32 gives 3 words, so 12 bytes. A width or depth
// that is not positive gives 0, which callers must test before dividing by the row size.
std::uint64_t DibRowBytes(std::int64_t width, int bitsPerPixel) {
  if (width <= 0 || bitsPerPixel <= 0) return 0;
  return ((static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitsPerPixel) + 31) / 32) * 4;
}

std::uint64_t DibTotalSize(const unsigned char* header, std::size_t available) {
  Fields f;
  if (!ReadFields(header, available, f)) return 0;
  std::uint64_t total = f.kind + ColorTable(f) + Masks(f);
  if (f.kind == 12) {
    total += DibRowBytes(f.width, f.bits) * static_cast<std::uint64_t>(f.height);
  } else if (f.imageSize) {
    total += f.imageSize;
  } else if (f.compression == kBiRgb || f.compression == kBiBitfields) {
    total += DibRowBytes(f.width, f.bits) * static_cast<std::uint64_t>(std::llabs(f.height));
  }
  // The profile offset counts from the start of the header. A profile placed beyond the pixels
  // raises the total to its offset first, so that the gap is included.
  if (f.kind == 124 && f.profileSize) {
    if (total < f.profileOffset) total = f.profileOffset;
    total += f.profileSize;
  }
  return total;
}

std::uint64_t DibBitsOffset(const unsigned char* header, std::size_t available) {
  Fields f;
  if (!ReadFields(header, available, f)) return 0;
  std::uint64_t offset = f.kind + ColorTable(f) + Masks(f);
  // A profile that starts no later than the end of the tables lies in front of the pixels and
  // pushes them back; one placed further on leaves the offset alone.
  if (f.kind == 124 && f.profileSize && f.profileOffset <= offset) offset += f.profileSize;
  return offset;
}

bool DibCompleteHeader(unsigned char* header, std::size_t bufferSize, bool topDown,
                       std::string* error) {
  Fields f;
  if (!ReadFields(header, bufferSize, f)) {
    if (error) *error = "The device sent no bitmap header.";
    return false;
  }
  // A refused header is given back as it came.
  const std::string original(reinterpret_cast<const char*>(header), static_cast<std::size_t>(f.kind));
  const std::uint64_t row = DibRowBytes(f.width, f.bits);
  // With a 40-byte header, 10 pixels of 24 bits and 680 bytes received, a row is 32 bytes, the
  // image size becomes 640 and the height 20, or -20 for top-down rows. A row size of 0 skips
  // this, as it could not be divided by.
  if (f.height == 0 && row != 0) {
    std::uint64_t before = f.kind + ColorTable(f);
    if (f.kind == 12) {
      const std::uint64_t height = bufferSize > before ? (bufferSize - before) / row : 0;
      // The height field of this header is 16 bits wide, so a larger count is capped instead of
      // wrapping.
      Write16(header + 6, static_cast<std::uint16_t>(height > 0xFFFF ? 0xFFFF : height));
    } else {
      before += Masks(f) + (f.kind == 124 ? f.profileSize : 0);
      std::uint64_t imageSize = f.imageSize;
      if (imageSize == 0) {
        imageSize = bufferSize > before ? bufferSize - before : 0;
        Write32(header + 20, static_cast<std::uint32_t>(imageSize > 0xFFFFFFFFu ? 0 : imageSize));
      }
      std::uint64_t height = imageSize / row;
      if (height > 0x7FFFFFFF) height = 0x7FFFFFFF;
      const std::int32_t signedHeight = static_cast<std::int32_t>(height);
      Write32(header + 8, static_cast<std::uint32_t>(topDown ? -signedHeight : signedHeight));
    }
  }
  const std::uint64_t total = DibTotalSize(header, bufferSize);
  Fields done;
  ReadFields(header, bufferSize, done);
  // A height still 0 means that not even one row arrived or that the row size is unknown. All
  // edits above stay within the header, so copying back its original bytes undoes them completely.
  if (done.height == 0 || total > bufferSize) {
    std::copy(original.begin(), original.end(), header);
    if (error)
      *error = "The image's header announces " + std::to_string(total) + " bytes, but " +
               std::to_string(bufferSize) + " arrived.";
    return false;
  }
  if (error) error->clear();
  return true;
}

void DibFillFileHeader(unsigned char* fileHeader, const unsigned char* header,
                       std::size_t available) {
  const std::uint64_t size = DibTotalSize(header, available) + kDibFileHeaderSize;
  const std::uint64_t offset = DibBitsOffset(header, available) + kDibFileHeaderSize;
  // Written low byte first, this value puts the letters B and M at the start of the file.
  Write16(fileHeader, 0x4D42);
  Write32(fileHeader + 2, static_cast<std::uint32_t>(size));
  Write16(fileHeader + 6, 0);
  Write16(fileHeader + 8, 0);
  Write32(fileHeader + 10, static_cast<std::uint32_t>(offset));
}

}  // namespace devices
