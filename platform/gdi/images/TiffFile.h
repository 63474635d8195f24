// Imaging-library bitmaps as TIFF files, through libtiff: 8-bit RGBA, one
// strip per row, LZW compressed. Saving writes "<path>.tmp" and renames it
// over the path, so a failed save leaves the file that was there.
#pragma once

#include <cstdint>
#include <functional>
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
// What a TIFF reader knows of one page (image) of the file.
struct TiffImageInfo {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitsPerPixel = 0;  // bits per sample times samples per pixel
  int xResolution = 0;   // dots per inch; 0 when the file gives none
  int yResolution = 0;
  int pages = 0;  // images in the file
  bool reduced = false;  // the page is a reduced-resolution copy of another
  std::string iccProfile;  // the page's embedded profile; empty for none
};
// What a row sink answers: go on, stop (the user's cancel), or no memory.
enum class TiffRowResult { kGoOn, kStop, kNoMemory };
// One row of the page (its index, top row 0) as width ARGB words
// (0xAARRGGBB, straight alpha; 255 where the file has none). Rows come in
// an order of the file's own and each once.
using TiffRowSink = std::function<TiffRowResult(std::uint32_t row, const std::uint32_t* argb)>;
// ReadTiffImage's results.
constexpr int kTiffFailed = 0;
constexpr int kTiffRead = 1;
constexpr int kTiffStopped = 2;
// Reads page (0 the first) of the file: fills info, makes the checks of
// LoadTiffFile (size, strips or tiles inside the file, enough stored
// bytes), then hands the rows to the sink, a strip or a row of tiles at a
// time, with no buffer of the whole file or image. Without a sink only
// the header is read and checked. kTiffRead; kTiffStopped when the sink
// stopped; kTiffFailed with the reason in error.
int ReadTiffImage(const std::string& path, int page, TiffImageInfo& info, const TiffRowSink& sink,
                  std::string* error = nullptr);
// WriteTiffImage's results.
constexpr int kTiffNotOpened = 0;
constexpr int kTiffWritten = 1;
constexpr int kTiffWriteFailed = -1;
// The bytes of row y (0 the top), width x samples bytes, red first; null
// stops the write as failed.
using TiffRowFeed = std::function<const unsigned char*(std::uint32_t row)>;
// Writes an 8-bit-per-sample TIFF of 3 samples (RGB) or 4 (RGB with
// associated alpha: the feed's colours premultiplied), one row per strip,
// top-left, contiguous, at the resolution in dots per inch both ways, with
// the TIFF compression code (1 none, 5 LZW, 32773 PackBits); the tags
// BitsPerSample, ImageWidth, ImageLength, SamplesPerPixel, Orientation,
// PlanarConfiguration, RowsPerStrip, XResolution, YResolution,
// Compression, Photometric, ResolutionUnit and, at 4 samples,
// ExtraSamples are set in this order. kTiffNotOpened when the path cannot
// be created (nothing written); kTiffWriteFailed when a row could not be
// written (the file closed with the rows before it), the reason in error.
int WriteTiffImage(const std::string& path, std::uint32_t width, std::uint32_t height, int samples,
                   int compression, float resolution, const TiffRowFeed& feed,
                   const std::function<void(std::uint32_t row)>& progress,
                   std::string* error = nullptr);

// Writes a baseline TIFF of one sample per pixel: 1 bit (black and white,
// 0 black, the rows packed from the high bit) or 8 bits with the 256-entry
// colour map (red, green, blue bytes per entry), one row per strip,
// uncompressed, at the resolution in dots per inch. The feed gives row y
// (0 the top) as (width x bits + 7) / 8 bytes. The results are those of
// WriteTiffImage.
int WriteTiffIndexed(const std::string& path, std::uint32_t width, std::uint32_t height, int bits,
                     const unsigned char* palette, float resolution, const TiffRowFeed& feed,
                     std::string* error = nullptr);

// Where libtiff's warnings go, one line each (the program's trace); null,
// the start, drops them. They never become an error text or a message.
void SetTiffWarningSink(void (*sink)(const char* text));

// Writes the ICC profile bytes into the first image of the TIFF file
// (replacing any profile there); false, with the reason in error when
// given, when the file is no TIFF file or cannot be rewritten.
bool EmbedTiffIccProfile(const std::string& path, const std::string& profile,
                         std::string* error = nullptr);
