// Packed device-independent bitmaps and BMP files: a picture's pixels as a
// packed DIB (a 40-byte BITMAPINFOHEADER, the colour table, the rows
// bottom-up, each padded to 4 bytes) in a movable memory block, and that
// block written as a BMP file, alone or appended to a layout file as its
// trailing snapshot.
//
// BMP file: "BM", the file size (the DIB block's size + 14), two zero
// words, the offset of the rows (14 + header + colour table), then the
// block. Appended snapshot: the BMP file at the end of the file, the
// 32-bit offset at which it starts and the 29 bytes
// "KV_LAYOUT_5_SNAPSHOT_PRESENT" with its NUL.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/GlobalMemory.h"

class ImageBitmap;

// The trailing-snapshot marker, with its closing NUL.
constexpr char kSnapshotMarker[] = "KV_LAYOUT_5_SNAPSHOT_PRESENT";
constexpr std::size_t kSnapshotMarkerSize = sizeof kSnapshotMarker;  // 29

// The pixels as a packed DIB of the depth: 1, 4 and 8 bits (an 8-bit
// colour table of a 6 x 7 x 6 colour cube and four greys; 1 and 4 bits
// black and white or the sixteen standard colours), or 24 bits for deeper
// asks. Null without pixels or memory. The caller frees the block.
HGLOBAL BitmapToDIB(const ImageBitmap& pixels, int bitsPerPixel);

// Writes the DIB block as a BMP file: a new file, or appended to the end of
// the existing file with the offset and the marker behind it. 0 without a
// DIB, for a block that is no DIB or when the file cannot be written; else
// 1, with the file's length after writing in size when asked.
int WriteDIBFile(const std::string& path, HGLOBAL dib, bool append, std::int64_t* size);

// The size of the packed DIB's header and colour table: where its rows
// begin. 0 for a block that is no DIB.
std::size_t DibBitsOffset(const std::uint8_t* dib, std::size_t size);
// Whether the rows the header of an uncompressed DIB (BI_RGB, BI_BITFIELDS)
// names fit in the block behind the colour table; a compressed DIB is
// sized by its data and passes. False for a block that is no DIB.
bool DibRowsFit(const std::uint8_t* dib, std::size_t size);
