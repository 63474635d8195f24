// The pixels of an imaging-library bitmap: an image of a width, a height and
// a depth (1, 8, 24 or 32 bits per pixel), or no pixels at all. Copies share
// the pixel memory until one of them changes it, so duplicating a bitmap is
// cheap and never fails once the source is allocated.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

// Rotate flag: the image grows to hold the turned image.
constexpr int IMAGE_ROTATE_RESIZE = 0x1;

// Result codes of the imaging calls: 1 for success, negative for errors.
constexpr int IMAGE_SUCCESS = 1;
constexpr int IMAGE_ERROR_NO_MEMORY = -1;
constexpr int IMAGE_ERROR_NO_BITMAP = -2;
constexpr int IMAGE_ERROR_FILE_FORMAT = -9;
constexpr int IMAGE_ERROR_INV_PARAMETER = -13;
constexpr int IMAGE_ERROR_USER_ABORT = -21;
constexpr int IMAGE_ERROR_FILE_WRITE = -23;

// ColorLevel flag: the master channel (red, green and blue alike).
constexpr int IMAGE_LEVELS_MASTER = 4096;

// A levels adjustment: the input range [InputLow, InputHigh] is stretched
// to the output range [OutputLow, OutputHigh] through a gamma in
// hundredths (100 neutral, above 100 lightens the middle tones).
struct ImageLevels {
  int InputLow = 0;
  int InputHigh = 255;
  int OutputLow = 0;
  int OutputHigh = 255;
  int Gamma = 100;
};

// Colour orders: which colour byte comes first in memory.
constexpr int IMAGE_ORDER_RGB = 0;
constexpr int IMAGE_ORDER_BGR = 1;
// View perspectives: where the first row in memory lies on the image.
constexpr int IMAGE_TOP_LEFT = 1;
constexpr int IMAGE_BOTTOM_LEFT = 4;
// Memory types: pixels owned by the bitmap, or the caller's pixels, which
// the bitmap then reads and changes in place and never frees.
constexpr int IMAGE_MEMORY_OWNED = 1;
constexpr int IMAGE_MEMORY_USER = 2;

class ImageBitmap {
 public:
  ImageBitmap();
  ImageBitmap(const ImageBitmap& other);
  ImageBitmap& operator=(const ImageBitmap& other);
  ~ImageBitmap();

  // Pixels of the size and depth, cleared to 0 (left as the memory holds
  // them without `cleared`, for a caller that writes every row at once).
  // Answers false, holding no pixels, for a non-positive size, a depth
  // other than 1, 8, 24 or 32, or memory that cannot be had.
  bool Allocate(int width, int height, int bitsPerPixel, bool cleared = true);
  // Drops the pixels (the caller's memory stays as it is) and the header.
  void Free();

  // Pixels of the size, depth (8, 24 or 32 bits) and colour order, rows
  // of GetBytesPerLine bytes (a multiple of 4) in memory order, the first
  // memory row lying where the view perspective says. Memory type
  // IMAGE_MEMORY_OWNED: new pixels cleared to 0 (data is ignored);
  // IMAGE_MEMORY_USER: the data pointer's size bytes become the pixels
  // without a copy. IMAGE_SUCCESS, or an error holding no pixels.
  int Create(int width, int height, int bitsPerPixel, int colorOrder, int viewPerspective,
             int memoryType, unsigned char* data, std::size_t size);
  // A header without pixels: size and depth are answered, IsAllocated is
  // false. IMAGE_SUCCESS, or IMAGE_ERROR_INV_PARAMETER.
  int Initialize(int width, int height, int bitsPerPixel);
  // A copy that owns its pixels (also of a bitmap over the caller's memory).
  int Copy(const ImageBitmap& source);

  // Row access in memory order: row 0 is the top row at IMAGE_TOP_LEFT.
  // Up to GetBytesPerLine bytes; the bytes moved, or an error for a row
  // outside the image or a bitmap without pixels.
  int GetRow(int row, unsigned char* buffer, std::size_t bytes) const;
  int PutRow(int row, const unsigned char* buffer, std::size_t bytes);
  // The row's bytes where the pixels hold them, for reading without a
  // copy: rows follow each other GetBytesPerLine bytes apart. Null for a
  // row outside the image or a bitmap without pixels; valid until the
  // pixels change.
  const unsigned char* RowBits(int row) const;
  // The same for writing in place (the pixels become this bitmap's own
  // first when a copy shares them).
  unsigned char* WritableRowBits(int row);
  int GetBytesPerLine() const;
  int GetColorOrder() const;
  int GetViewPerspective() const;
  // The perspective as recorded; the memory stays as it is.
  void SetViewPerspective(int viewPerspective);
  // Reorders the rows in memory so that the image stays the same under
  // the new perspective.
  int ChangeViewPerspective(int viewPerspective);
  // Dots per inch; 72 until set.
  int GetXResolution() const;
  int GetYResolution() const;
  void SetResolution(int x, int y);
  // Converts to 1, 4 (16 colours), 8, 16 (5-6-5), 24 or 32 bits, keeping
  // the colour order of 24 and 32 bits (a grey or bi-level image becomes
  // blue first).
  int ColorRes(int bitsPerPixel);
  // An 8-bit grey image of the alpha bytes (255 everywhere for depths
  // without alpha) into alpha; IMAGE_ERROR_NO_BITMAP without pixels.
  int CreateAlphaBitmap(ImageBitmap& alpha) const;
  // Takes the grey values of an 8-bit image of the same size as the alpha
  // bytes of this 32-bit image.
  int SetAlpha(const ImageBitmap& alpha);

  // The status callback of long operations: called with a percentage,
  // the operation goes on while it answers 1 and stops with
  // IMAGE_ERROR_USER_ABORT otherwise. Empty: no calls.
  using StatusCallback = std::function<int(int percent)>;
  void SetStatusCallback(StatusCallback callback);
  // Calls the callback; 1 without one.
  int ReportStatus(int percent) const;

  // The pixels at another depth (1, 8, 24 or 32 bits); false, unchanged,
  // without pixels or for another depth.
  bool ConvertDepth(int bitsPerPixel);
  // The pixel as 0xAARRGGBB (opaque for depths without alpha); 0 outside
  // the image. SetPixel does nothing outside it.
  unsigned GetPixel(int x, int y) const;
  void SetPixel(int x, int y, unsigned argb);

  // Turns the image by hundredths of a degree, positive clockwise as the
  // image is seen (rows top-down), resampled smoothly. With
  // IMAGE_ROTATE_RESIZE the image grows to hold all of the turned one;
  // without it the turned image is centred in the old size. Uncovered
  // pixels take the fill colour (0x00BBGGRR; -1: transparent). The image
  // becomes 32 bits deep. False without pixels.
  bool Rotate(int hundredths, int flags, int fillColor);
  // Slants the image by hundredths of a degree (at most 45 degrees either
  // way), resampled smoothly, the image growing to hold it. Horizontal:
  // a positive angle moves the top row to the right of the bottom row;
  // vertical: a positive angle moves the right column up. Fill as Rotate.
  bool Shear(int hundredths, bool horizontal, int fillColor);

  // Takes 32-bit pixels (bytes blue, green, red, alpha) of the size, the
  // first row top-most and each next row strideBytes further on (negative
  // for bottom-up memory); the image becomes 32 bits deep and opaque.
  // False, holding no pixels, for a null pointer or a non-positive size.
  bool LoadBgra32(const unsigned char* topRow, int width, int height, long strideBytes);
  // Resamples the image smoothly to the size, keeping its depth; false,
  // unchanged, without pixels or for a non-positive size.
  bool Resize(int width, int height);

  // ---- Processing in place. Size, depth and
  // colour order stay, pixels over the caller's memory are changed where
  // they lie, and the alpha bytes are never touched. A palette image
  // changes its palette, except that the grey images this layer makes
  // (palette entry i the grey i) change their grey values. Each answers
  // IMAGE_SUCCESS, or IMAGE_ERROR_NO_BITMAP without pixels.
  // Mirrors left to right; turns upside down.
  int Reverse();
  int Flip();
  // Every colour byte c becomes 255 - c.
  int Invert();
  // Brightness: the change in tenths of a per cent (-1000 to 1000) of 255
  // is added to every colour byte.
  int ChangeIntensity(int change);
  // Contrast about the middle grey 128, the change in tenths of a per cent
  // (-1000 to 1000): below 0 each byte's distance from 128 shrinks by the
  // factor (1000 + change) / 1000 (-1000 gives plain grey), above 0 it
  // grows by 1000 / (1000 - change) (999 and more give two levels).
  int ChangeContrast(int change);
  // Saturation, the change in tenths of a per cent (-1000 to 1000): each
  // colour byte's distance from the pixel's luma (0.299 R + 0.587 G +
  // 0.114 B) is scaled by (1000 + change) / 1000 (-1000 gives grey).
  int ChangeSaturation(int change);
  // Turns every colour's hue by the angle in degrees (positive from red
  // toward green), keeping its saturation and value.
  int ChangeHue(int degrees);
  // Levels through the record (see ImageLevels), on red, green and blue
  // (IMAGE_LEVELS_MASTER); IMAGE_ERROR_INV_PARAMETER for a gamma below 1
  // or other flags.
  int ColorLevel(const ImageLevels& levels, int flags);
  // Every colour byte the mean of the size x size square of pixels about
  // it (the square cut at the image's edges); sizes below 2 change nothing.
  int AverageFilter(int size);
  // The image as grey values (0.299 R + 0.587 G + 0.114 B) at 8 bits, its
  // palette entry i the grey i; the alpha bytes are lost. Other depths
  // IMAGE_ERROR_INV_PARAMETER.
  int GrayScale(int bitsPerPixel);
  // The number of different colours (alpha not counted); 0 without pixels.
  int GetColorCount() const;
  // Replaces the pixels by the picture on the desktop's clipboard: 32 bits
  // when it has alpha, else 24, blue first, top-left. IMAGE_ERROR_NO_BITMAP,
  // unchanged, when the clipboard holds no picture.
  int CopyFromClipboard();

  bool IsAllocated() const;
  // 0 while neither pixels nor a header are held.
  int Width() const;
  int Height() const;
  int BitsPerPixel() const;

 private:
  // The colour bytes changed through a table of 256 entries (per channel
  // alike) or a function of red, green and blue (colour-table images
  // change their table).
  int MapChannels(const unsigned char* table);
  template <class Map>
  int MapColors(Map map);

  struct Image;
  std::unique_ptr<Image> image_;
};
