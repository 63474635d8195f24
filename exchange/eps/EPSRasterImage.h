// EPSRasterImage: the image an EPS or Illustrator file carries inline as
// hexadecimal rows (an Illustrator raster block or a PostScript "image"
// with ASCIIHexDecode data), decoded row by row into a 24-bit bitmap.
//
// Every pixel is six hexadecimal digits (red, green, blue) and the rows
// may wrap over lines at any place. The record counts what it was given
// against the declared width and height: a block whose data ends short, runs
// long or holds other characters gives no bitmap (the reason is traced), and
// no byte is ever written past the declared size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGraphic;

class EPSRasterImage {
 public:
  // The largest side and the most pixels an inline image may declare.
  static constexpr int kMaxSide = 32768;
  static constexpr std::int64_t kMaxPixels = 16ll * 1024 * 1024;

  // Placement: a is the size of one pixel in points (the image's width),
  // b the vertical pixel size of a PostScript image; tx and ty the image's
  // position in points.
  float a = 0, b = 0, c = 0, d = 0;
  float tx = 0, ty = 0;
  float bounds[4] = {};
  float width = 0, height = 0;
  int bits = 0, imageType = 0;
  bool hexData = false;
  float further[4] = {};
  bool flip = false;  // the rows run bottom to top

  // Clears every field and forgets the pixels.
  void Reset();
  // Makes the pixel store of width x height (once per image); false, with a
  // trace, when the size is not a sensible image size.
  bool CreateBitmap();
  bool HasBitmap() const { return created_; }
  // Offers a line of the text while the image is read: false (not taken)
  // for "%AI5_EndRaster", once every row is in, or for a line that is not
  // hexadecimal data; the data end marker ">" ends the data.
  bool AddHexLine(const char* line);
  // Whether every declared row arrived, and nothing more.
  bool IsComplete() const;
  // The pixels as the graphic's bitmap (rows top first); false, with a
  // trace naming what was wrong, when the data did not fit the declared
  // size. The record forgets the pixels either way.
  bool TakeBitmap(CGraphic& graphic);
  // Releases the pixel store.
  void FreeBuffer();

  int Rows() const { return row_; }
  int Columns() const { return pixelWidth_; }

 private:
  void AddNibble(int value);

  bool created_ = false;
  bool overrun_ = false;
  bool ended_ = false;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  std::vector<std::uint8_t> pixels_;  // BGRA, the complete rows in file order
  std::vector<std::uint8_t> rowBuffer_;
  int column_ = 0;
  int row_ = 0;
  int nibbles_ = 0;  // nibbles of the pixel being read
  std::uint32_t pixel_ = 0;
};
