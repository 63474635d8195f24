// Reading an image file a band of rows at a time: PNG, JPEG, BMP, GIF and
// the other formats of Qt's image readers (TGA and WebP through the extra
// image-format plugins), TIFF through libtiff. The header is read and
// checked before any pixel memory is taken, and the rows are handed to a
// sink as 32-bit pixels (bytes blue, green, red, alpha; straight alpha, 255
// where the file has none), so that the caller fills its own surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// What the reader knows of an image before its pixels are decoded.
struct ImageFileInfo {
  int format = 0;        // IMAGE_FORMAT_* code of ImageFiles.h (0: another format)
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;  // as stored: 1, 8, 16, 24, 32, 48, 64
  int xResolution = 0;   // dots per inch; 0 when the file gives none
  int yResolution = 0;
  int pages = 1;         // images in the file (TIFF pages, animation frames)
};

// Formats beyond those of ImageFiles.h, by the same codes.
constexpr int IMAGE_FORMAT_GIF = 2;
constexpr int IMAGE_FORMAT_TGA = 4;
constexpr int IMAGE_FORMAT_WEBP = 0x4E;

// Whether an image reader of this installation reads the format of that
// file extension ("pcx", "psd", letter case ignored): the formats Qt and
// its installed image-format plugins read, and TIFF through libtiff.
bool CanReadImageFormat(const std::string& extension);

class ImageFileReader {
 public:
  // Rows firstRow to firstRow + rowCount - 1 (top row 0), stride bytes
  // apart; 1 to go on, anything else stops the read.
  using RowSink = std::function<int(int firstRow, int rowCount, const unsigned char* rows,
                                    std::size_t stride)>;
  // The share read, 0 to 100; 1 to go on, anything else stops the read.
  using StatusSink = std::function<int(int percent)>;

  // The results of Decode.
  static constexpr int kRead = 1;
  static constexpr int kStopped = 2;
  static constexpr int kFailed = 0;

  // A file on disk; or bytes held in memory, copied (a TIFF image among
  // them goes through a temporary file, which libtiff reads).
  explicit ImageFileReader(std::string path);
  static ImageFileReader FromBytes(const std::string& bytes);
  ~ImageFileReader();
  ImageFileReader(ImageFileReader&& other) noexcept;
  ImageFileReader(const ImageFileReader&) = delete;
  ImageFileReader& operator=(const ImageFileReader&) = delete;

  // The header of page (0 the first). False with the reader's reason in
  // error when the file is missing, no image, or has no such page.
  bool ReadInfo(int page, ImageFileInfo& info, std::string* error);
  // Decodes the page into the sink; info is filled (with the resolution,
  // which some readers know only after decoding) before the first row.
  // The header is checked first: an image with more than maxPixels pixels
  // is refused before any decoding. kRead; kStopped when a sink stopped
  // it; kFailed with the reason in error (a cut or damaged file: the
  // reader's own text).
  int Decode(int page, std::uint64_t maxPixels, ImageFileInfo& info, const RowSink& rows,
             const StatusSink& status, std::string* error);
  // The ICC profile the decoded page carried; empty for none.
  const std::string& IccProfile() const { return iccProfile_; }

 private:
  ImageFileReader() = default;
  bool IsTiff();
  bool LoadBytes(std::string* error);
  int DecodeTiff(int page, std::uint64_t maxPixels, ImageFileInfo& info, const RowSink& rows,
                 const StatusSink& status, std::string* error);

  std::string path_;
  std::string bytes_;
  bool loaded_ = false;  // bytes_ holds the file
  std::string temporary_;  // the TIFF bytes' file, removed with the reader
  std::string iccProfile_;
};
