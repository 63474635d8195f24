// Imaging-library bitmaps as TIFF files, through libtiff: 8-bit RGBA, one
// strip per row, LZW compressed. Saving writes "<path>.tmp" and renames it
// over the path, so a failed save leaves the file that was there.
#pragma once

#include <cstdint>
#include <string>

class ImageBitmap;

// The most pixels a TIFF file read may have: 400 million, 1.6 GB at 32 bits.
constexpr std::uint64_t kMaxTiffPixels = 400'000'000;

// False, with libtiff's or the system's reason in error when given, when
// the bitmap holds no pixels or the file cannot be written.
bool SaveTiffFile(const ImageBitmap& bitmap, const std::string& path, std::string* error = nullptr);
// The file's pixels as a 32-bit bitmap; false, the bitmap unchanged, for a
// missing or damaged file: one larger than 32768 pixels either way or than
// kMaxTiffPixels in all, or whose strips or tiles lie
// outside the file or hold too few bytes for the pixels its header
// promises, even at the most its compression scheme can pack into a byte.
// The pixels are read a strip or a row of tiles at a time, and the bitmap
// is made only once the first of them has read. A file of the form
// SaveTiffFile writes gives back exactly the pixels saved, colour and
// alpha; other forms come through libtiff's RGBA reading.
bool LoadTiffFile(const std::string& path, ImageBitmap& bitmap, std::string* error = nullptr);
// Writes the ICC profile bytes into the first image of the TIFF file
// (replacing any profile there); false, with the reason in error when
// given, when the file is no TIFF file or cannot be rewritten.
bool EmbedTiffIccProfile(const std::string& path, const std::string& profile,
                         std::string* error = nullptr);
// The ICC profile embedded in the first image of the TIFF file; empty for
// none or a file that cannot be read.
std::string ReadTiffIccProfile(const std::string& path);
