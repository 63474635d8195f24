// Device-independent bitmaps as a device delivers them: the sizes a bitmap
// header announces, completing a header whose height or image size the
// device left open from the bytes that arrived, and the 14-byte file header
// that turns the bitmap into a BMP file. Headers are read as little-endian
// bytes from the buffer and never past the size given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// They live in the namespace devices: the packed DIBs of the clipboard and
// the layout snapshots have helpers of their own (exchange/PackedDib.h)
// that know only the 40-byte header.
namespace devices {

constexpr std::size_t kDibFileHeaderSize = 14;

// The header's size when it is a core (12), info (40), V4 (108) or V5 (124)
// header that fits in the bytes given, else 0.
int DibHeaderKind(const unsigned char* header, std::size_t available);
// Bytes per row of pixels, rounded up to whole 32-bit words.
std::uint64_t DibRowBytes(std::int64_t width, int bitsPerPixel);
// Header, colour table, masks, profile and pixel bytes; the pixel part is
// 0 when the header does not tell it (a compressed image without size).
std::uint64_t DibTotalSize(const unsigned char* header, std::size_t available);
// Where the pixels start, counted from the header's first byte.
std::uint64_t DibBitsOffset(const unsigned char* header, std::size_t available);
// Completes a header of height 0 from the bytes received (bufferSize from
// the header's first byte): the image size when 0, then the height,
// negative for rows top-down. False, with the reason in error, when the
// bytes are no bitmap header or the header then announces more bytes than
// arrived.
bool DibCompleteHeader(unsigned char* header, std::size_t bufferSize, bool topDown,
                       std::string* error);
// Fills the 14 bytes in front of the header: "BM", the file size, the
// pixels' offset.
void DibFillFileHeader(unsigned char* fileHeader, const unsigned char* header,
                       std::size_t available);

}  // namespace devices
