/*
 * Stores an image in a QImage behind a private record and creates, converts, resamples and edits
 * it. An object is empty, has only a header after Initialize, or has pixels; IsAllocated is true
 * for the last alone, and the operations on pixels test it first. The view perspective says
 * whether memory row 0 is the top or the bottom of the picture: GetPixel and SetPixel honour it,
 * while GetRow and PutRow count rows as stored. Operations that replace the QImage also clear
 * userMemory, since the new pixels no longer lie in the caller's buffer.
 */
#include "platform/gdi/ImageBitmap.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <numbers>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

// Copy assigns this record as a whole, so a new field is copied along unless Copy treats it
// separately, as it does pixels, userMemory and status.
struct ImageBitmap::Image {
  QImage pixels;
  // A header without pixels (Initialize).
  int headerWidth = 0;
  int headerHeight = 0;
  int headerBits = 0;
  int viewPerspective = IMAGE_TOP_LEFT;
  // Outlives the pixels: Free does not reset the resolution.
  int xResolution = 72;
  int yResolution = 72;
  // The pixels are the caller's memory.
  bool userMemory = false;
  // Belongs to the object and not to the picture: Copy keeps the target's callback, and Free
  // leaves it in place.
  ImageBitmap::StatusCallback status;
};

namespace {

// The image format that stores a depth; Invalid for one the layer cannot.
QImage::Format FormatFor(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      return QImage::Format_Mono;
    case 8:
      return QImage::Format_Indexed8;
    case 24:
      // Bytes in memory run blue, green, red, as in a DIB; Format_ARGB32 on a little-endian
      // machine has the same order followed by alpha.
      return QImage::Format_BGR888;
    case 32:
      return QImage::Format_ARGB32;
    default:
      return QImage::Format_Invalid;
  }
}

// The format of a depth in a colour order; Invalid for one the layer cannot.
QImage::Format FormatFor(int bitsPerPixel, int colorOrder) {
  // Only 24 and 32 bits have an RGB variant. Other depths fall through, so an 8-bit image asked
  // for in RGB order is simply indexed.
  if (colorOrder == IMAGE_ORDER_RGB) {
    if (bitsPerPixel == 24) return QImage::Format_RGB888;
    if (bitsPerPixel == 32) return QImage::Format_RGBA8888;
  }
  return FormatFor(bitsPerPixel);
}

bool IsRgbOrder(QImage::Format format) {
  return format == QImage::Format_RGB888 || format == QImage::Format_RGBA8888 ||
         format == QImage::Format_RGBX8888;
}

// Rows aligned to 4 bytes, as device-independent bitmaps keep them.
int AlignedBytesPerLine(int width, int bitsPerPixel) {
  // Rounds the row's bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) /
  // 32 = 4 words, 16 bytes. The product is formed in long long so that a wide image does not
  // overflow int.
  return static_cast<int>((static_cast<long long>(width) * bitsPerPixel + 31) / 32 * 4);
}

// The uncovered pixels' colour: transparent for -1, else the screen
// colour (0x00BBGGRR) made opaque.
QColor FillFor(int fillColor) {
  if (fillColor == -1) return QColor(0, 0, 0, 0);
  const unsigned c = static_cast<unsigned>(fillColor);
  // The three-argument QColor is opaque, and the top byte of the value is ignored.
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// The image mapped through the transform, smoothly, into the box that holds
// it (or, with `keepSize`, into the source's size, centred), the uncovered
// pixels in the fill colour, as 32-bit ARGB.
QImage Transformed(const QImage& source, const QTransform& transform, bool keepSize,
                   int fillColor) {
  // Premultiplied, so that smoothing weights colours by their alpha and transparent pixels do not
  // tint the edges.
  QImage turned = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                      .transformed(transform, Qt::SmoothTransformation);
  QImage out(keepSize ? source.size() : turned.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(FillFor(fillColor));
  QPainter painter(&out);
  // Centres the result. Offsets turn negative when it is larger than the target: 140 pixels in 100
  // start at -20 and lose 20 on either side. Without keepSize both offsets are 0.
  painter.drawImage((out.width() - turned.width()) / 2, (out.height() - turned.height()) / 2,
                    turned);
  // Painting has to be finished before the image it draws on is converted and returned.
  painter.end();
  return out.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

ImageBitmap::ImageBitmap() : image_(std::make_unique<Image>()) {}

ImageBitmap::ImageBitmap(const ImageBitmap& other) : image_(std::make_unique<Image>()) {
  Copy(other);
}

ImageBitmap& ImageBitmap::operator=(const ImageBitmap& other) {
  if (this != &other) Copy(other);
  return *this;
}

int ImageBitmap::Copy(const ImageBitmap& source) {
  if (this == &source) return IMAGE_SUCCESS;
  const Image& from = *source.image_;
  // Pixels over the caller's memory are copied out, so the copy never
  // outlives or changes that memory; owned pixels are shared until written.
  QImage pixels = from.userMemory ? from.pixels.copy() : from.pixels;
  // Tested before anything is assigned, so a failed copy leaves the target as it was.
  if (from.userMemory && !from.pixels.isNull() && pixels.isNull()) return IMAGE_ERROR_NO_MEMORY;
  // The assignment of the whole record below would replace the target's callback by the source's,
  // so it is put aside and restored.
  StatusCallback status = image_->status;
  *image_ = from;
  image_->pixels = std::move(pixels);
  image_->userMemory = false;
  image_->status = std::move(status);
  return IMAGE_SUCCESS;
}

// Defined here because unique_ptr needs the complete Image type to delete it. A caller's buffer is
// not freed with it.
ImageBitmap::~ImageBitmap() = default;

bool ImageBitmap::Allocate(int width, int height, int bitsPerPixel) {
  // The old image goes first, so a refused size or depth leaves the object empty, not unchanged.
  Free();
  const QImage::Format format = FormatFor(bitsPerPixel);
  if (width <= 0 || height <= 0 || format == QImage::Format_Invalid) return false;
  QImage pixels(width, height, format);
  // A size the memory cannot hold leaves a null image.
  if (pixels.isNull()) return false;
  if (format == QImage::Format_Indexed8) {
    // Entry i is grey i, so a stored byte is its own brightness; SetPixel depends on this.
    pixels.setColorCount(256);
    for (int i = 0; i < 256; ++i) pixels.setColor(i, qRgb(i, i, i));
  }
  pixels.fill(0);
  image_->pixels = std::move(pixels);
  return true;
}

// Also returns the object from the header-only state to empty. Memory of the caller is let go, not
// released.
void ImageBitmap::Free() {
  image_->pixels = QImage();
  image_->headerWidth = image_->headerHeight = image_->headerBits = 0;
  image_->viewPerspective = IMAGE_TOP_LEFT;
  image_->userMemory = false;
}

int ImageBitmap::Create(int width, int height, int bitsPerPixel, int colorOrder,
                        int viewPerspective, int memoryType, unsigned char* data,
                        std::size_t size) {
  Free();
  const QImage::Format format = FormatFor(bitsPerPixel, colorOrder);
  // Depths below 8 are refused here, although Allocate and Initialize accept 1 bit.
  if (width <= 0 || height <= 0 || bitsPerPixel < 8 || format == QImage::Format_Invalid ||
      (viewPerspective != IMAGE_TOP_LEFT && viewPerspective != IMAGE_BOTTOM_LEFT))
    return IMAGE_ERROR_INV_PARAMETER;
  const int stride = AlignedBytesPerLine(width, bitsPerPixel);
  QImage pixels;
  if (memoryType == IMAGE_MEMORY_USER) {
    // The buffer must hold the padded rows: 5 x 10 pixels of 24 bits need 16 * 10 = 160 bytes, not
    // 150.
    if (!data || size < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height))
      return IMAGE_ERROR_INV_PARAMETER;
    // Wraps the buffer without copying or clearing it. The caller must keep it alive until this
    // object drops or replaces its pixels.
    pixels = QImage(data, width, height, stride, format);
  } else if (memoryType == IMAGE_MEMORY_OWNED) {
    pixels = QImage(width, height, format);
    if (!pixels.isNull()) pixels.fill(0);
  } else {
    return IMAGE_ERROR_INV_PARAMETER;
  }
  if (pixels.isNull()) return IMAGE_ERROR_NO_MEMORY;
  if (format == QImage::Format_Indexed8) {
    pixels.setColorCount(256);
    for (int i = 0; i < 256; ++i) pixels.setColor(i, qRgb(i, i, i));
  }
  image_->pixels = std::move(pixels);
  image_->userMemory = memoryType == IMAGE_MEMORY_USER;
  image_->viewPerspective = viewPerspective;
  return IMAGE_SUCCESS;
}

// Records dimensions without allocating. The size and depth getters then answer from the header,
// while calls that need pixels still fail.
int ImageBitmap::Initialize(int width, int height, int bitsPerPixel) {
  Free();
  if (width <= 0 || height <= 0 || FormatFor(bitsPerPixel) == QImage::Format_Invalid)
    return IMAGE_ERROR_INV_PARAMETER;
  image_->headerWidth = width;
  image_->headerHeight = height;
  image_->headerBits = bitsPerPixel;
  return IMAGE_SUCCESS;
}

int ImageBitmap::GetRow(int row, unsigned char* buffer, std::size_t bytes) const {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  if (!buffer || row < 0 || row >= image_->pixels.height()) return IMAGE_ERROR_INV_PARAMETER;
  // The row's length includes its padding, so a 100-byte buffer receives 16 bytes for 5 pixels of
  // 24 bits. The return value is the count really copied.
  const std::size_t n = std::min(bytes, static_cast<std::size_t>(image_->pixels.bytesPerLine()));
  std::memcpy(buffer, image_->pixels.constScanLine(row), n);
  return static_cast<int>(n);
}

int ImageBitmap::PutRow(int row, const unsigned char* buffer, std::size_t bytes) {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  if (!buffer || row < 0 || row >= image_->pixels.height()) return IMAGE_ERROR_INV_PARAMETER;
  const std::size_t n = std::min(bytes, static_cast<std::size_t>(image_->pixels.bytesPerLine()));
  // The non-const scanLine gives this object its own pixels first if they are shared with a copy,
  // so the other image does not change. GetRow uses constScanLine and avoids that duplication.
  std::memcpy(image_->pixels.scanLine(row), buffer, n);
  return static_cast<int>(n);
}

int ImageBitmap::GetBytesPerLine() const {
  if (IsAllocated()) return static_cast<int>(image_->pixels.bytesPerLine());
  // A header-only image reports the padded row length that Create would use, and an empty one 0.
  return image_->headerBits ? AlignedBytesPerLine(image_->headerWidth, image_->headerBits) : 0;
}

int ImageBitmap::GetColorOrder() const {
  // Derived from the pixel format and not stored, so 8-bit, 1-bit and empty images report BGR.
  return IsRgbOrder(image_->pixels.format()) ? IMAGE_ORDER_RGB : IMAGE_ORDER_BGR;
}

int ImageBitmap::GetViewPerspective() const { return image_->viewPerspective; }

// Changes the label alone and moves no rows, so the picture is seen upside down compared with
// before. ChangeViewPerspective reorders the rows as well and keeps the picture. Other values are
// ignored.
void ImageBitmap::SetViewPerspective(int viewPerspective) {
  if (viewPerspective == IMAGE_TOP_LEFT || viewPerspective == IMAGE_BOTTOM_LEFT)
    image_->viewPerspective = viewPerspective;
}

int ImageBitmap::ChangeViewPerspective(int viewPerspective) {
  if (viewPerspective != IMAGE_TOP_LEFT && viewPerspective != IMAGE_BOTTOM_LEFT)
    return IMAGE_ERROR_INV_PARAMETER;
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  if (viewPerspective == image_->viewPerspective) return IMAGE_SUCCESS;
  QImage& pixels = image_->pixels;
  std::vector<unsigned char> swap(static_cast<std::size_t>(pixels.bytesPerLine()));
  // Swaps rows from both ends towards the middle: with 5 rows 0 and 4, then 1 and 3, while row 2
  // stays.
  for (int top = 0, bottom = pixels.height() - 1; top < bottom; ++top, --bottom) {
    std::memcpy(swap.data(), pixels.scanLine(top), swap.size());
    std::memcpy(pixels.scanLine(top), pixels.scanLine(bottom), swap.size());
    std::memcpy(pixels.scanLine(bottom), swap.data(), swap.size());
  }
  image_->viewPerspective = viewPerspective;
  return IMAGE_SUCCESS;
}

int ImageBitmap::GetXResolution() const { return image_->xResolution; }
int ImageBitmap::GetYResolution() const { return image_->yResolution; }

void ImageBitmap::SetResolution(int x, int y) {
  // Each axis is checked on its own, so a value of zero or less keeps that axis as it was.
  if (x > 0) image_->xResolution = x;
  if (y > 0) image_->yResolution = y;
}

int ImageBitmap::ColorRes(int bitsPerPixel) {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  // An abort at this point leaves the image untouched.
  if (ReportStatus(0) != IMAGE_SUCCESS) return IMAGE_ERROR_USER_ABORT;
  const QImage::Format current = image_->pixels.format();
  // The colour order is kept across the change: an RGB image going from 32 to 24 bits becomes
  // RGB888, not BGR888.
  const int order = IsRgbOrder(current) ? IMAGE_ORDER_RGB : IMAGE_ORDER_BGR;
  const QImage::Format format = FormatFor(bitsPerPixel, order);
  if (format == QImage::Format_Invalid) return IMAGE_ERROR_INV_PARAMETER;
  if (format != current) {
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
      if (!ConvertDepth(bitsPerPixel)) return IMAGE_ERROR_NO_MEMORY;
    } else {
      QImage converted = image_->pixels.convertToFormat(format);
      if (converted.isNull()) return IMAGE_ERROR_NO_MEMORY;
      image_->pixels = std::move(converted);
      image_->userMemory = false;
    }
  }
  // The conversion is already in place here, so an abort at 100 changes the return value but does
  // not bring the old depth back.
  return ReportStatus(100) == IMAGE_SUCCESS ? IMAGE_SUCCESS : IMAGE_ERROR_USER_ABORT;
}

int ImageBitmap::CreateAlphaBitmap(ImageBitmap& alpha) const {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  const QImage& pixels = image_->pixels;
  // Drops whatever alpha held, so it must be a different object from this one.
  if (!alpha.Allocate(pixels.width(), pixels.height(), 8)) return IMAGE_ERROR_NO_MEMORY;
  QImage& out = alpha.image_->pixels;
  // In both formats alpha is the fourth byte of a pixel on a little-endian machine, so it can be
  // read directly: pixel 2 has it at byte 4 * 2 + 3 = 11.
  const bool bytes32 =
      pixels.format() == QImage::Format_ARGB32 || pixels.format() == QImage::Format_RGBA8888;
  for (int y = 0; y < pixels.height(); ++y) {
    uchar* to = out.scanLine(y);
    if (bytes32) {
      const uchar* from = pixels.constScanLine(y);
      for (int x = 0; x < pixels.width(); ++x) to[x] = from[4 * x + 3];
    } else if (pixels.hasAlphaChannel()) {
      for (int x = 0; x < pixels.width(); ++x)
        to[x] = static_cast<uchar>(qAlpha(pixels.pixel(x, y)));
    } else {
      // Without an alpha channel every pixel counts as opaque.
      std::memset(to, 255, static_cast<std::size_t>(pixels.width()));
    }
  }
  // The rows were copied in memory order, so the mask needs the same perspective to line up with
  // the picture.
  alpha.image_->viewPerspective = image_->viewPerspective;
  return IMAGE_SUCCESS;
}

int ImageBitmap::SetAlpha(const ImageBitmap& alpha) {
  if (!IsAllocated() || !alpha.IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  QImage& pixels = image_->pixels;
  const QImage& mask = alpha.image_->pixels;
  // The mask must be 8-bit and of equal size, since its index bytes are taken as alpha values.
  // Rows pair up in memory order, which suits a mask from CreateAlphaBitmap.
  if ((pixels.format() != QImage::Format_ARGB32 && pixels.format() != QImage::Format_RGBA8888) ||
      mask.format() != QImage::Format_Indexed8 || mask.size() != pixels.size())
    return IMAGE_ERROR_INV_PARAMETER;
  for (int y = 0; y < pixels.height(); ++y) {
    uchar* to = pixels.scanLine(y);
    const uchar* from = mask.constScanLine(y);
    for (int x = 0; x < pixels.width(); ++x) to[4 * x + 3] = from[x];
  }
  return IMAGE_SUCCESS;
}

void ImageBitmap::SetStatusCallback(StatusCallback callback) {
  image_->status = std::move(callback);
}

int ImageBitmap::ReportStatus(int percent) const {
  // No callback means carry on; ColorRes takes any answer other than IMAGE_SUCCESS as an abort.
  return image_->status ? image_->status(percent) : IMAGE_SUCCESS;
}

bool ImageBitmap::IsAllocated() const { return !image_->pixels.isNull(); }

int ImageBitmap::Width() const {
  return IsAllocated() ? image_->pixels.width() : image_->headerWidth;
}

int ImageBitmap::Height() const {
  return IsAllocated() ? image_->pixels.height() : image_->headerHeight;
}

int ImageBitmap::BitsPerPixel() const {
  return IsAllocated() ? image_->pixels.depth() : image_->headerBits;
}

bool ImageBitmap::ConvertDepth(int bitsPerPixel) {
  const QImage::Format format = FormatFor(bitsPerPixel);
  if (!IsAllocated() || format == QImage::Format_Invalid) return false;
  // Only the depth is compared, so an RGB888 image asked for 24 bits stays RGB. A real conversion
  // ends in the BGR formats, unlike ColorRes, which keeps the order.
  if (image_->pixels.depth() == bitsPerPixel) return true;
  QImage converted = image_->pixels.convertToFormat(format);
  if (converted.isNull()) return false;
  image_->pixels = std::move(converted);
  image_->userMemory = false;
  return true;
}

unsigned ImageBitmap::GetPixel(int x, int y) const {
  // y counts from the top of the picture, so in a bottom-up image of 10 rows y = 0 reads memory
  // row 9. The result is 0xAARRGGBB, with palette colours looked up.
  if (image_->viewPerspective == IMAGE_BOTTOM_LEFT) y = image_->pixels.height() - 1 - y;
  if (!IsAllocated() || !image_->pixels.valid(x, y)) return 0;
  return image_->pixels.pixel(x, y);
}

void ImageBitmap::SetPixel(int x, int y, unsigned argb) {
  if (image_->viewPerspective == IMAGE_BOTTOM_LEFT) y = image_->pixels.height() - 1 - y;
  if (!IsAllocated() || !image_->pixels.valid(x, y)) return;
  // The grey palettes of the shallow depths take the pixel's grey.
  const int grey = qGray(static_cast<QRgb>(argb));
  // setPixel takes a palette index for the shallow formats, not a colour. For 8 bits the grey is
  // the index; for 1 bit, grey 128 and above gives 1.
  if (image_->pixels.format() == QImage::Format_Indexed8)
    image_->pixels.setPixel(x, y, static_cast<unsigned>(grey));
  else if (image_->pixels.format() == QImage::Format_Mono)
    image_->pixels.setPixel(x, y, grey > 127 ? 1u : 0u);
  else
    image_->pixels.setPixel(x, y, argb);
}

bool ImageBitmap::LoadBgra32(const unsigned char* topRow, int width, int height, long strideBytes) {
  Free();
  if (!topRow || width <= 0 || height <= 0) return false;
  QImage pixels(width, height, QImage::Format_RGB32);
  if (pixels.isNull()) return false;
  // Format_RGB32 holds each pixel as the word 0xffRRGGBB, which in memory
  // is blue, green, red, alpha: rows copy as they are.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // The stride may be negative for rows stored bottom-up, with topRow at the picture's top row: at
  // -16, row 2 is read from topRow - 32.
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.scanLine(y), topRow + static_cast<std::ptrdiff_t>(y) * strideBytes,
                rowBytes);
  // Makes every pixel opaque; the fourth byte of the source is not used as alpha.
  image_->pixels = pixels.convertToFormat(QImage::Format_ARGB32);
  return !image_->pixels.isNull();
}

bool ImageBitmap::Resize(int width, int height) {
  if (!IsAllocated() || width <= 0 || height <= 0) return false;
  if (width == image_->pixels.width() && height == image_->pixels.height()) return true;
  const QImage::Format format = image_->pixels.format();
  // Shallow images are resampled in colour and brought back to their depth.
  const bool deep = format == QImage::Format_ARGB32 || format == QImage::Format_BGR888;
  // Interpolating palette indices would give meaningless colours, so other formats take the way
  // through ARGB32.
  QImage source = deep ? image_->pixels : image_->pixels.convertToFormat(QImage::Format_ARGB32);
  QImage scaled = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (scaled.isNull()) return false;
  // Smooth scaling may return another format than it was given, so the original one is restored
  // for deep images too.
  if (scaled.format() != format) scaled = scaled.convertToFormat(format);
  if (scaled.isNull()) return false;
  image_->pixels = std::move(scaled);
  image_->userMemory = false;
  return true;
}

bool ImageBitmap::Rotate(int hundredths, int flags, int fillColor) {
  if (!IsAllocated()) return false;
  QTransform turn;
  turn.rotate(hundredths / 100.0);
  // 4500 is 45 degrees; positive angles turn clockwise as the rows are stored. Without
  // IMAGE_ROTATE_RESIZE the size stays and turned corners are cut off. The result is 32-bit
  // whatever the depth was before.
  image_->pixels = Transformed(image_->pixels, turn, !(flags & IMAGE_ROTATE_RESIZE), fillColor);
  image_->userMemory = false;
  return !image_->pixels.isNull();
}

bool ImageBitmap::Shear(int hundredths, bool horizontal, int fillColor) {
  if (!IsAllocated()) return false;
  // Limits the tangent to the range -1 to 1, so a shear shifts by no more than the image's extent
  // across it.
  const double degrees = std::clamp(hundredths / 100.0, -45.0, 45.0);
  // 4500 gives t = 1: in a 100-row image the top row ends up 99 pixels further right than the
  // bottom one.
  const double t = std::tan(degrees * std::numbers::pi / 180.0);
  // Rows run top-down: moving the top to the right is x' = x - t * y.
  const QTransform slant =
      horizontal ? QTransform(1, 0, -t, 1, 0, 0) : QTransform(1, -t, 0, 1, 0, 0);
  // The vertical slant is y' = y - t * x, which lifts the right side for positive angles. The box
  // grows to hold the slanted image, and negative positions are shifted back into it.
  image_->pixels = Transformed(image_->pixels, slant, false, fillColor);
  image_->userMemory = false;
  return !image_->pixels.isNull();
}
