// CMyLFile: the program's image file writer, a thin class over the imaging
// layer's row writer (platform/gdi/images/ImageRowWriter.h). It takes the
// rows of a picture one at a time (32-bit words, bytes blue, green, red,
// alpha as render surfaces hold them) and saves them in the format of an
// export table row (BitmapExportFormats.h) at the depth that row stores:
// the three TIFF rows through libtiff with their compression, GIF, Windows
// Bitmap, JPEG (the quality factor turned into the encoder's quality) and
// PNG. The file goes to a temporary name beside the target and is renamed
// over it once whole, so a failed save leaves the old file. One writer
// lives for one save; user-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CProgressLink;
class ImageRowWriter;

class CMyLFile {
 public:
  // A writer of width x height pixels in the format code at the requested
  // depth (stored as the row's mask allows: 32 bits to JPEG gives 24).
  // The progress link, when given, moves to percent / 100 x progressScale
  // as the rows come in.
  CMyLFile(int width, int height, int formatCode, int bitsPerPixel,
           CProgressLink* progressLink = nullptr, int progressScale = 0);
  ~CMyLFile();
  CMyLFile(const CMyLFile&) = delete;
  CMyLFile& operator=(const CMyLFile&) = delete;

  // Checks the format and size and makes the rows' memory. False, with
  // the reason in error, for a code the program cannot write, a size of no
  // pixels or one over what a render surface can hold (nothing allocated),
  // or no memory.
  bool Open(std::string* error);
  // The depth the file will have.
  int GetBitsPerPixel() const { return bitsPerPixel_; }
  int GetFormat() const { return format_; }
  // Row y (0 the top) of the picture's width; also the status callback's
  // share of rows.
  void PutRow(int y, const std::uint32_t* bgra);
  // The status callback: moves the progress link to percent / 100 x the
  // progress scale; 1 (go on).
  int StatusCallBack(int percent);
  // Writes the file at the resolution (dots per inch) with the imaging
  // library's quality factor (2..255, smaller the better; 0 the default).
  // False with the reason in error, the target as it was.
  bool Save(const std::string& path, int qualityFactor, float dpi, std::string* error);

 private:
  int format_;
  int bitsPerPixel_;
  int height_;
  CProgressLink* progressLink_;
  int progressScale_;
  int currentRow_ = 0;
  std::unique_ptr<ImageRowWriter> writer_;
};
