/*
 * Holds one picture as a QImage beside its header, row order and resolution, and creates,
 * converts, turns, filters and recolours it. Row access works on rows as they lie in memory, while
 * GetPixel and SetPixel take the row order into account. Most colour changes build a 256-entry
 * table for MapChannels or a function for MapColors, which write into the existing pixels where
 * the format allows, so that a bitmap over the caller's memory shows the result there. Operations
 * that need another size or format put a new QImage in place and clear userMemory. Copies share
 * pixels until one is written, which QImage's scanLine takes care of by detaching.
 */
#include "platform/gdi/images/ImageBitmap.h"

#include <QClipboard>
#include <QColorSpace>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <numbers>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

// Either pixels is set, or it is null and the header fields may describe a size without memory.
// The methods that fill the bitmap call Free first, so a header does not linger beside new pixels.
struct ImageBitmap::Image {
  QImage pixels;
  // A header without pixels (Initialize).
  int headerWidth = 0;
  int headerHeight = 0;
  int headerBits = 0;
  // Says whether the first row in memory is the top or the bottom of the picture. It is a label
  // beside the QImage, which knows nothing of it.
  int viewPerspective = IMAGE_TOP_LEFT;
  int xResolution = 72;
  int yResolution = 72;
  // The pixels are the caller's memory.
  bool userMemory = false;
  // 4 while the 8-bit pixels index the 16-colour palette of a 4-bit image.
  int paletteBits = 0;
  // Belongs to this object rather than to the picture: Copy keeps the target's own callback, and
  // Free leaves it set.
  ImageBitmap::StatusCallback status;
};

namespace {

// The image format that stores a depth; Invalid for one the layer cannot.
QImage::Format FormatFor(int bitsPerPixel) {
  // 4 and 16 bits have no entry, so bitmaps cannot be created at those depths; ColorRes handles
  // both itself.
  switch (bitsPerPixel) {
    case 1:
      return QImage::Format_Mono;
    case 8:
      return QImage::Format_Indexed8;
    case 24:
      return QImage::Format_BGR888;
    case 32:
      return QImage::Format_ARGB32;
    default:
      return QImage::Format_Invalid;
  }
}

// The format of a depth in a colour order; Invalid for one the layer cannot.
QImage::Format FormatFor(int bitsPerPixel, int colorOrder) {
  // The order matters at 24 and 32 bits only. The other depths, and any order value but
  // IMAGE_ORDER_RGB, fall through to the blue-first table.
  if (colorOrder == IMAGE_ORDER_RGB) {
    if (bitsPerPixel == 24) return QImage::Format_RGB888;
    if (bitsPerPixel == 32) return QImage::Format_RGBA8888;
  }
  return FormatFor(bitsPerPixel);
}

// The 16 colours of a 4-bit image: the standard colours of 16-colour
// displays.
const QList<QRgb>& SixteenColors() {
  static const QList<QRgb> table{
      qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  return table;
}

// The entry of the table nearest to the colour.
int NearestEntry(const QList<QRgb>& table, QRgb color) {
  int best = 0;
  long bestDistance = -1;
  // The -1 in bestDistance means that no entry has been looked at yet, so the first one is taken
  // whatever its distance.
  for (int i = 0; i < table.size(); ++i) {
    const long dr = qRed(table[i]) - qRed(color), dg = qGreen(table[i]) - qGreen(color),
               db = qBlue(table[i]) - qBlue(color);
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

bool IsRgbOrder(QImage::Format format) {
  return format == QImage::Format_RGB888 || format == QImage::Format_RGBA8888 ||
         format == QImage::Format_RGBX8888;
}

// Rows aligned to 4 bytes, as device-independent bitmaps keep them.
int AlignedBytesPerLine(int width, int bitsPerPixel) {
  // Rounds the bits up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 =
  // 4 units, 16 bytes. The product is taken in 64 bits so that a wide row does not overflow int.
  return static_cast<int>((static_cast<long long>(width) * bitsPerPixel + 31) / 32 * 4);
}

// The uncovered pixels' colour: transparent for -1, else the screen
// colour (0x00BBGGRR) made opaque.
QColor FillFor(int fillColor) {
  // White is 0x00FFFFFF, so it does not collide with the -1 that asks for transparency.
  if (fillColor == -1) return QColor(0, 0, 0, 0);
  const unsigned c = static_cast<unsigned>(fillColor);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// The image mapped through the transform, smoothly, into the box that holds
// it (or, with `keepSize`, into the source's size, centred), the uncovered
// pixels in the fill colour, as 32-bit ARGB.
QImage Transformed(const QImage& source, const QTransform& transform, bool keepSize,
                   int fillColor) {
  // Smoothing mixes neighbouring pixels. With premultiplied colours a transparent pixel adds no
  // colour of its own to the mix, which would otherwise show as a fringe along edges.
  const QImage turned = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            .transformed(transform, Qt::SmoothTransformation);
  // How much of each pixel the turned image covers: the fill shows only in
  // the rest, so that the image's own transparency is kept.
  QImage whole(source.size(), QImage::Format_ARGB32_Premultiplied);
  // An opaque white image put through the same transform ends up with alpha equal to coverage: 255
  // inside, 0 outside and values between along the slanted edges.
  whole.fill(Qt::white);
  const QImage cover = whole.transformed(transform, Qt::SmoothTransformation);
  // With keepSize a larger result is cropped: an image 140 wide placed in a width of 100 is drawn
  // at -20 and loses 20 columns on each side.
  const QSize size = keepSize ? source.size() : turned.size();
  const auto placed = [&](const QImage& image) {
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Source mode copies the pixels, alpha included, instead of blending them over the canvas.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((size.width() - image.width()) / 2, (size.height() - image.height()) / 2,
                      image);
    painter.end();
    return canvas;
  };
  QImage out = placed(turned);
  const QImage covered = placed(cover);
  // A null result here means that one of the canvases could not be allocated. The callers store it
  // and report failure.
  if (out.isNull() || covered.isNull()) return QImage();
  // The fill has to be premultiplied too, since it is added to premultiplied bytes below. A
  // transparent fill becomes four zeros and leaves the image as it is.
  const QRgb fill = qPremultiply(FillFor(fillColor).rgba());
  // The order is that of a 32-bit pixel in memory: blue, green, red, alpha.
  const unsigned fillBytes[4] = {qBlue(fill) * 1u, qGreen(fill) * 1u, qRed(fill) * 1u,
                                 qAlpha(fill) * 1u};
  for (int y = 0; y < out.height(); ++y) {
    uchar* p = out.scanLine(y);
    const uchar* c = covered.constScanLine(y);
    for (int x = 0; x < out.width(); ++x, p += 4) {
      // The share of the pixel the image leaves uncovered, from 0 to 255.
      const unsigned open = 255u - c[4 * x + 3];
      // Adds the fill in proportion to the uncovered share, where 127 rounds the division. With a
      // byte of 100, a fill of 200 and coverage 128, open is 127 and (200 * 127 + 127) / 255 = 100
      // is added, giving 200. The minimum stops rounding in the two terms from wrapping the byte
      // past 255.
      for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uchar>(std::min(255u, p[i] + (fillBytes[i] * open + 127u) / 255u));
    }
  }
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

// Replaces the picture, header, row order and resolution with those of the source but keeps this
// object's own status callback. When copying out the caller's memory fails, the target is still
// untouched.
int ImageBitmap::Copy(const ImageBitmap& source) {
  if (this == &source) return IMAGE_SUCCESS;
  const Image& from = *source.image_;
  // Pixels over the caller's memory are copied out, so the copy never
  // outlives or changes that memory; owned pixels are shared until written.
  QImage pixels = from.userMemory ? from.pixels.copy() : from.pixels;
  if (from.userMemory && !from.pixels.isNull() && pixels.isNull()) return IMAGE_ERROR_NO_MEMORY;
  // Taken out before the assignment below overwrites it with the source's callback.
  StatusCallback status = image_->status;
  *image_ = from;
  image_->pixels = std::move(pixels);
  image_->userMemory = false;
  image_->status = std::move(status);
  return IMAGE_SUCCESS;
}

ImageBitmap::~ImageBitmap() = default;

// The old picture is dropped before the arguments are checked, so a failed call leaves the bitmap
// empty.
bool ImageBitmap::Allocate(int width, int height, int bitsPerPixel, bool cleared) {
  Free();
  const QImage::Format format = FormatFor(bitsPerPixel);
  if (width <= 0 || height <= 0 || format == QImage::Format_Invalid) return false;
  QImage pixels(width, height, format);
  // A size the memory cannot hold leaves a null image.
  if (pixels.isNull()) return false;
  // An 8-bit image gets the grey ramp, where index i is grey i. MapChannels and SetPixel work with
  // the index as a grey value on that basis.
  if (format == QImage::Format_Indexed8) {
    pixels.setColorCount(256);
    for (int i = 0; i < 256; ++i) pixels.setColor(i, qRgb(i, i, i));
  }
  // Zero is black at 8 and 24 bits, and transparent black at 32. Without clearing, the pixels hold
  // whatever the memory held, so the caller has to write them all.
  if (cleared) pixels.fill(0);
  image_->pixels = std::move(pixels);
  return true;
}

// Drops the picture and the header but keeps the resolution and the status callback. Memory that
// belongs to the caller is let go of, not released.
void ImageBitmap::Free() {
  image_->pixels = QImage();
  image_->headerWidth = image_->headerHeight = image_->headerBits = 0;
  image_->viewPerspective = IMAGE_TOP_LEFT;
  image_->userMemory = false;
  image_->paletteBits = 0;
}

// Makes a bitmap over new zeroed memory or over the caller's own. As in Allocate, the old picture
// is gone even when the arguments are refused. Depths below 8 bits are not accepted here.
int ImageBitmap::Create(int width, int height, int bitsPerPixel, int colorOrder,
                        int viewPerspective, int memoryType, unsigned char* data,
                        std::size_t size) {
  Free();
  const QImage::Format format = FormatFor(bitsPerPixel, colorOrder);
  if (width <= 0 || height <= 0 || bitsPerPixel < 8 || format == QImage::Format_Invalid ||
      (viewPerspective != IMAGE_TOP_LEFT && viewPerspective != IMAGE_BOTTOM_LEFT))
    return IMAGE_ERROR_INV_PARAMETER;
  const int stride = AlignedBytesPerLine(width, bitsPerPixel);
  QImage pixels;
  if (memoryType == IMAGE_MEMORY_USER) {
    // The buffer must hold whole aligned rows, the last one's padding included: 5 x 2 pixels at 24
    // bits need 2 * 16 = 32 bytes, not 30.
    if (!data || size < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height))
      return IMAGE_ERROR_INV_PARAMETER;
    // Built on a non-const pointer, the QImage writes straight into the buffer and does not take
    // ownership. The buffer has to outlive this bitmap's use of it.
    pixels = QImage(data, width, height, stride, format);
  } else if (memoryType == IMAGE_MEMORY_OWNED) {
    pixels = QImage(width, height, format);
    if (!pixels.isNull()) pixels.fill(0);
  } else {
    return IMAGE_ERROR_INV_PARAMETER;
  }
  if (pixels.isNull()) return IMAGE_ERROR_NO_MEMORY;
  // The palette lives in the QImage, so setting it does not touch the caller's buffer.
  if (format == QImage::Format_Indexed8) {
    pixels.setColorCount(256);
    for (int i = 0; i < 256; ++i) pixels.setColor(i, qRgb(i, i, i));
  }
  // Moved rather than copied: a second QImage on the same data would make the next scanLine
  // detach, and writes would then no longer reach the caller's memory.
  image_->pixels = std::move(pixels);
  image_->userMemory = memoryType == IMAGE_MEMORY_USER;
  image_->viewPerspective = viewPerspective;
  return IMAGE_SUCCESS;
}

// Records a size and depth without allocating pixels. The size getters then answer from the
// header, while IsAllocated stays false and pixel operations report that there is no bitmap.
int ImageBitmap::Initialize(int width, int height, int bitsPerPixel) {
  Free();
  if (width <= 0 || height <= 0 || FormatFor(bitsPerPixel) == QImage::Format_Invalid)
    return IMAGE_ERROR_INV_PARAMETER;
  image_->headerWidth = width;
  image_->headerHeight = height;
  image_->headerBits = bitsPerPixel;
  return IMAGE_SUCCESS;
}

// Copies a row as it lies in memory, whatever the view perspective, and returns the number of
// bytes copied. The count is the smaller of the buffer and the aligned row, so a 16-byte row read
// into 15 bytes gives 15.
int ImageBitmap::GetRow(int row, unsigned char* buffer, std::size_t bytes) const {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  if (!buffer || row < 0 || row >= image_->pixels.height()) return IMAGE_ERROR_INV_PARAMETER;
  const std::size_t n = std::min(bytes, static_cast<std::size_t>(image_->pixels.bytesPerLine()));
  std::memcpy(buffer, image_->pixels.constScanLine(row), n);
  return static_cast<int>(n);
}

// The counterpart of GetRow. A buffer shorter than the row leaves the rest of the row as it was,
// and a longer one is cut at the row's end.
int ImageBitmap::PutRow(int row, const unsigned char* buffer, std::size_t bytes) {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  if (!buffer || row < 0 || row >= image_->pixels.height()) return IMAGE_ERROR_INV_PARAMETER;
  const std::size_t n = std::min(bytes, static_cast<std::size_t>(image_->pixels.bytesPerLine()));
  std::memcpy(image_->pixels.scanLine(row), buffer, n);
  return static_cast<int>(n);
}

// The pointer goes straight into the pixels, so it must not be used after a call that replaces or
// frees them.
const unsigned char* ImageBitmap::RowBits(int row) const {
  if (!IsAllocated() || row < 0 || row >= image_->pixels.height()) return nullptr;
  return image_->pixels.constScanLine(row);
}

// Asking for a writable row first gives this bitmap its own pixels if a copy shares them. A
// pointer taken earlier from RowBits may then refer to the other copy's memory, so fetch it again.
unsigned char* ImageBitmap::WritableRowBits(int row) {
  if (!IsAllocated() || row < 0 || row >= image_->pixels.height()) return nullptr;
  return image_->pixels.scanLine(row);
}

// Without pixels the answer is worked out from the header with the same 4-byte alignment, and is 0
// when there is no header either.
int ImageBitmap::GetBytesPerLine() const {
  if (IsAllocated()) return static_cast<int>(image_->pixels.bytesPerLine());
  return image_->headerBits ? AlignedBytesPerLine(image_->headerWidth, image_->headerBits) : 0;
}

// Palette images and empty bitmaps count as blue-first.
int ImageBitmap::GetColorOrder() const {
  return IsRgbOrder(image_->pixels.format()) ? IMAGE_ORDER_RGB : IMAGE_ORDER_BGR;
}

int ImageBitmap::GetViewPerspective() const { return image_->viewPerspective; }

// Changes the label only. The rows stay where they are, so the picture is read the other way up
// afterwards; values other than the two perspectives are ignored.
void ImageBitmap::SetViewPerspective(int viewPerspective) {
  if (viewPerspective == IMAGE_TOP_LEFT || viewPerspective == IMAGE_BOTTOM_LEFT)
    image_->viewPerspective = viewPerspective;
}

// Moves the rows as well as the label, so the picture looks the same and only its layout in memory
// changes.
int ImageBitmap::ChangeViewPerspective(int viewPerspective) {
  if (viewPerspective != IMAGE_TOP_LEFT && viewPerspective != IMAGE_BOTTOM_LEFT)
    return IMAGE_ERROR_INV_PARAMETER;
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  if (viewPerspective == image_->viewPerspective) return IMAGE_SUCCESS;
  QImage& pixels = image_->pixels;
  std::vector<unsigned char> swap(static_cast<std::size_t>(pixels.bytesPerLine()));
  // Swaps rows from both ends towards the middle, in place, so the caller's memory is reordered
  // too. With 5 rows, 0 and 4 then 1 and 3 change places, and row 2 stays.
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

// A zero or negative value leaves that axis as it was, so one axis can be set alone.
void ImageBitmap::SetResolution(int x, int y) {
  if (x > 0) image_->xResolution = x;
  if (y > 0) image_->yResolution = y;
}

// Changes the depth while keeping the colour order at 24 and 32 bits. The callback is asked at 0,
// where a refusal leaves the image untouched, and at 100, where the new depth is already in place
// even if the result says aborted.
int ImageBitmap::ColorRes(int bitsPerPixel) {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  if (ReportStatus(0) != IMAGE_SUCCESS) return IMAGE_ERROR_USER_ABORT;
  const QImage::Format current = image_->pixels.format();
  const int order = IsRgbOrder(current) ? IMAGE_ORDER_RGB : IMAGE_ORDER_BGR;
  if (bitsPerPixel == 4) {
    // 16 colours: each pixel the nearest of the palette, the error
    // diffused to its neighbours, held one byte a pixel.
    if (BitsPerPixel() != 4) {
      // Going through RGB32 drops any alpha first, so that the dithering sees colours alone.
      QImage source = image_->pixels.convertToFormat(QImage::Format_RGB32);
      QImage converted =
          source.convertToFormat(QImage::Format_Indexed8, SixteenColors(), Qt::DiffuseDither);
      if (converted.isNull()) return IMAGE_ERROR_NO_MEMORY;
      image_->pixels = std::move(converted);
      image_->userMemory = false;
      // Qt has no 4-bit format. This mark makes BitsPerPixel answer 4 for what is stored as 8-bit
      // indices.
      image_->paletteBits = 4;
    }
    return ReportStatus(100) == IMAGE_SUCCESS ? IMAGE_SUCCESS : IMAGE_ERROR_USER_ABORT;
  }
  // 16 bits: 5 of red, 6 of green and 5 of blue, as the conversion gives
  // them; bitmaps are made at the other depths only.
  const QImage::Format format =
      bitsPerPixel == 16 ? QImage::Format_RGB16 : FormatFor(bitsPerPixel, order);
  if (format == QImage::Format_Invalid) return IMAGE_ERROR_INV_PARAMETER;
  // From 4 to 8 bits the storage format is the same, so clearing the mark is the whole change: the
  // pixels keep their 16-colour palette.
  if (BitsPerPixel() == 4) image_->paletteBits = 0;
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
  return ReportStatus(100) == IMAGE_SUCCESS ? IMAGE_SUCCESS : IMAGE_ERROR_USER_ABORT;
}

// Writes this image's alpha into an 8-bit bitmap of the same size and row order, with 255
// throughout when there is no alpha. The target must be another object, because Allocate drops its
// old pixels before these are read.
int ImageBitmap::CreateAlphaBitmap(ImageBitmap& alpha) const {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  const QImage& pixels = image_->pixels;
  if (!alpha.Allocate(pixels.width(), pixels.height(), 8)) return IMAGE_ERROR_NO_MEMORY;
  QImage& out = alpha.image_->pixels;
  // Both formats keep alpha in the fourth byte of a pixel, whichever way round the colours are, so
  // it can be copied without decoding.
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
      std::memset(to, 255, static_cast<std::size_t>(pixels.width()));
    }
  }
  alpha.image_->viewPerspective = image_->viewPerspective;
  return IMAGE_SUCCESS;
}

// The mask's indices are used as alpha values directly, without a look at its palette. Rows are
// paired as they lie in memory, so both bitmaps should have the same view perspective. The colours
// need no change, since neither accepted format is premultiplied.
int ImageBitmap::SetAlpha(const ImageBitmap& alpha) {
  if (!IsAllocated() || !alpha.IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  QImage& pixels = image_->pixels;
  const QImage& mask = alpha.image_->pixels;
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

// Having no callback counts as consent to go on.
int ImageBitmap::ReportStatus(int percent) const {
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
  if (!IsAllocated()) return image_->headerBits;
  // The mark counts only while the pixels are still 8-bit indices, so one left over after a
  // conversion to another format has no effect.
  if (image_->paletteBits == 4 && image_->pixels.format() == QImage::Format_Indexed8) return 4;
  return image_->pixels.depth();
}

// Converts to this layer's blue-first format of the depth, unlike ColorRes, which keeps a
// red-first order. An image already at the depth is left alone whatever its order, and a failed
// conversion keeps the old pixels.
bool ImageBitmap::ConvertDepth(int bitsPerPixel) {
  const QImage::Format format = FormatFor(bitsPerPixel);
  if (!IsAllocated() || format == QImage::Format_Invalid) return false;
  if (BitsPerPixel() == bitsPerPixel) return true;
  QImage converted = image_->pixels.convertToFormat(format);
  if (converted.isNull()) return false;
  image_->pixels = std::move(converted);
  image_->userMemory = false;
  image_->paletteBits = 0;
  return true;
}

// Takes y from the top of the picture. With bottom-up rows of height 10, y = 0 reads stored row 9.
// A point outside gives 0, the same value as a transparent black pixel.
unsigned ImageBitmap::GetPixel(int x, int y) const {
  if (image_->viewPerspective == IMAGE_BOTTOM_LEFT) y = image_->pixels.height() - 1 - y;
  if (!IsAllocated() || !image_->pixels.valid(x, y)) return 0;
  return image_->pixels.pixel(x, y);
}

// Points outside the picture are ignored. At 1 bit the pixel's grey decides: pure green has a
// qGray of 127, which is not above the limit, and so gives 0.
void ImageBitmap::SetPixel(int x, int y, unsigned argb) {
  if (image_->viewPerspective == IMAGE_BOTTOM_LEFT) y = image_->pixels.height() - 1 - y;
  if (!IsAllocated() || !image_->pixels.valid(x, y)) return;
  // The grey palettes of the shallow depths take the pixel's grey.
  const int grey = qGray(static_cast<QRgb>(argb));
  // A short palette (16 colours, or the colours an image held) takes the
  // nearest of its entries.
  if (image_->pixels.format() == QImage::Format_Indexed8 && image_->pixels.colorCount() < 256)
    image_->pixels.setPixel(
        x, y, static_cast<unsigned>(NearestEntry(image_->pixels.colorTable(), argb)));
  else if (image_->pixels.format() == QImage::Format_Indexed8)
    image_->pixels.setPixel(x, y, static_cast<unsigned>(grey));
  else if (image_->pixels.format() == QImage::Format_Mono)
    image_->pixels.setPixel(x, y, grey > 127 ? 1u : 0u);
  else
    image_->pixels.setPixel(x, y, argb);
}

// Loads 32-bit rows starting from the top one. The stride may be negative for bottom-up sources:
// with -40, row 3 is read 120 bytes before topRow.
bool ImageBitmap::LoadBgra32(const unsigned char* topRow, int width, int height, long strideBytes) {
  Free();
  if (!topRow || width <= 0 || height <= 0) return false;
  QImage pixels(width, height, QImage::Format_RGB32);
  if (pixels.isNull()) return false;
  // Format_RGB32 holds each pixel as the word 0xffRRGGBB, which in memory
  // is blue, green, red, alpha: rows copy as they are.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.scanLine(y), topRow + static_cast<std::ptrdiff_t>(y) * strideBytes,
                rowBytes);
  // The conversion sets alpha to 255 everywhere, so the fourth byte of the source has no influence
  // on the result.
  image_->pixels = pixels.convertToFormat(QImage::Format_ARGB32);
  return !image_->pixels.isNull();
}

namespace {

// Up to this many target pixels a smooth scaling runs on the calling
// thread: below it, handing the rows to Qt's thread pool and waiting for it
// costs more than it gains.
constexpr qsizetype kOneThreadScalePixels = 512 * 512;
// Rows drawn per band: the raster engine splits a fill of more than about
// 96 rows over its thread pool.
constexpr int kScaleBandRows = 64;

// QImage::scaled's smooth result, the same pixels, on the calling thread.
// For a 32-bit image scaled by half or more on each axis Qt draws the
// source through a painter with a smooth transform; the same draw is made
// here band by band under a clip, which leaves every pixel as it is and
// keeps each fill below the size that goes to the pool. Other cases go to
// QImage::scaled.
QImage SmoothScaled(const QImage& source, int width, int height) {
  // Twice the target must reach the source on both axes: 300 pixels down to 150 still qualify,
  // down to 149 they do not.
  const bool painted = source.format() == QImage::Format_ARGB32 &&
                       source.devicePixelRatio() == 1.0 && 2 * width >= source.width() &&
                       2 * height >= source.height();
  // Widened before multiplying, so that a very large target does not overflow int and slip under
  // the limit.
  if (!painted || qsizetype(width) * height > kOneThreadScalePixels)
    return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage scaled(width, height, QImage::Format_ARGB32);
  if (scaled.isNull()) return scaled;
  // What QImage::scaled carries over besides the pixels.
  scaled.setDotsPerMeterX(source.dotsPerMeterX());
  scaled.setDotsPerMeterY(source.dotsPerMeterY());
  scaled.setOffset(source.offset());
  scaled.setColorSpace(source.colorSpace());
  for (const QString& key : source.textKeys()) scaled.setText(key, source.text(key));
  // The draws below blend over what is there, so the target has to start out transparent.
  scaled.fill(0);
  QPainter painter(&scaled);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QTransform scale =
      QTransform::fromScale(static_cast<double>(width) / source.width(),
                            static_cast<double>(height) / source.height());
  // A height of 150 is drawn as bands of 64, 64 and 22 rows. The whole source is drawn each time
  // and the clip picks out the band, so the sampling does not depend on where the bands meet.
  for (int top = 0; top < height; top += kScaleBandRows) {
    // The clip in target pixels, set before the scale.
    painter.resetTransform();
    // Without the reset above, the scale left from the previous band would apply to this rectangle
    // too.
    painter.setClipRect(QRect(0, top, width, std::min(kScaleBandRows, height - top)));
    painter.setTransform(scale);
    painter.drawImage(QPoint(0, 0), source);
  }
  return scaled;
}

}  // namespace

// Scales to exactly the size given, without keeping the proportions, and brings the result back to
// the format the image had. The old pixels stay until the new ones are complete, so a failure
// changes nothing.
bool ImageBitmap::Resize(int width, int height) {
  if (!IsAllocated() || width <= 0 || height <= 0) return false;
  if (width == image_->pixels.width() && height == image_->pixels.height()) return true;
  const QImage::Format format = image_->pixels.format();
  // Shallow images are resampled in colour and brought back to their depth.
  const bool deep = format == QImage::Format_ARGB32 || format == QImage::Format_BGR888;
  QImage source = deep ? image_->pixels : image_->pixels.convertToFormat(QImage::Format_ARGB32);
  QImage scaled = SmoothScaled(source, width, height);
  if (scaled.isNull()) return false;
  // The scaling may hand back another format than it was given, even for the deep ones.
  if (scaled.format() != format) scaled = scaled.convertToFormat(format);
  if (scaled.isNull()) return false;
  image_->pixels = std::move(scaled);
  image_->userMemory = false;
  return true;
}

// Turns by hundredths of a degree, clockwise as the stored rows run downwards: 9000 is a quarter
// turn. With IMAGE_ROTATE_RESIZE a 100 x 50 image becomes 50 x 100; without it the size stays and
// what falls outside is lost. The result is 32-bit ARGB whatever the depth was, and a failure
// leaves the bitmap empty.
bool ImageBitmap::Rotate(int hundredths, int flags, int fillColor) {
  if (!IsAllocated()) return false;
  QTransform turn;
  turn.rotate(hundredths / 100.0);
  image_->pixels = Transformed(image_->pixels, turn, !(flags & IMAGE_ROTATE_RESIZE), fillColor);
  image_->userMemory = false;
  return !image_->pixels.isNull();
}

// Slants by hundredths of a degree, limited to 45 degrees either way, and always grows to hold the
// result. At 4500 the tangent is 1, so a horizontal shear of a 100 x 50 image comes out about 150
// wide. The shift can be negative, but Qt's transformed moves the result back to the origin.
bool ImageBitmap::Shear(int hundredths, bool horizontal, int fillColor) {
  if (!IsAllocated()) return false;
  const double degrees = std::clamp(hundredths / 100.0, -45.0, 45.0);
  const double t = std::tan(degrees * std::numbers::pi / 180.0);
  // Rows run top-down: moving the top to the right is x' = x - t * y.
  const QTransform slant =
      horizontal ? QTransform(1, 0, -t, 1, 0, 0) : QTransform(1, -t, 0, 1, 0, 0);
  image_->pixels = Transformed(image_->pixels, slant, false, fillColor);
  image_->userMemory = false;
  return !image_->pixels.isNull();
}

// ---- Processing in place.

namespace {

// Where red, green and blue lie in a pixel of a format that keeps its
// colours in the pixels, and the pixel's size in bytes.
struct ChannelLayout {
  int red = 0;
  int green = 0;
  int blue = 0;
  int bytes = 0;
};

// False for the palette formats and those this layer does not make.
bool LayoutOf(QImage::Format format, ChannelLayout& out) {
  switch (format) {
    case QImage::Format_ARGB32:
    case QImage::Format_RGB32:
      // The word 0xAARRGGBB lies in memory as blue, green, red, alpha.
      out = {2, 1, 0, 4};
      return true;
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBX8888:
      out = {0, 1, 2, 4};
      return true;
    case QImage::Format_BGR888:
      out = {2, 1, 0, 3};
      return true;
    case QImage::Format_RGB888:
      out = {0, 1, 2, 3};
      return true;
    default:
      return false;
  }
}

// The 8-bit grey images of this layer: palette entry i is the grey i, so
// that the index is the grey value.
bool IsIndexGrey(const QImage& pixels) {
  if (pixels.format() != QImage::Format_Indexed8 || pixels.colorCount() != 256) return false;
  for (int i = 0; i < 256; ++i)
    if (pixels.color(i) != qRgb(i, i, i)) return false;
  return true;
}

unsigned char ToByte(double value) {
  // Written as a negated comparison so that a NaN also ends up as 0. In between, halves round up:
  // 127.5 gives 128.
  if (!(value > 0)) return 0;
  if (value >= 255) return 255;
  return static_cast<unsigned char>(std::lround(value));
}

// The rows of the source (same size and format) written into the target's
// own memory, which may be the caller's.
void CopyRowsInto(QImage& target, const QImage& source) {
  const std::size_t bytes =
      static_cast<std::size_t>(std::min(target.bytesPerLine(), source.bytesPerLine()));
  for (int y = 0; y < target.height(); ++y)
    std::memcpy(target.scanLine(y), source.constScanLine(y), bytes);
}

// Turns the hue of the colour by the angle in degrees.
void TurnHue(unsigned char& r, unsigned char& g, unsigned char& b, double degrees) {
  const double red = r, green = g, blue = b;
  const double high = std::max({red, green, blue});
  const double low = std::min({red, green, blue});
  const double chroma = high - low;
  // A grey has no hue.
  if (chroma == 0) return;
  double hue;
  if (high == red)
    hue = std::fmod((green - blue) / chroma + 6.0, 6.0);
  else if (high == green)
    hue = (blue - red) / chroma + 2.0;
  else
    hue = (red - green) / chroma + 4.0;
  hue = std::fmod(hue * 60.0 + degrees, 360.0);
  // fmod keeps the sign of its first argument: a hue of 10 turned by -30 gives -20, which is
  // brought to 340.
  if (hue < 0) hue += 360.0;
  const double sector = hue / 60.0;
  // The middle channel rises and falls between 0 and chroma as the hue crosses a sector.
  const double x = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
  double rr = 0, gg = 0, bb = 0;
  switch (static_cast<int>(sector)) {
    case 0:
      rr = chroma, gg = x;
      break;
    case 1:
      rr = x, gg = chroma;
      break;
    case 2:
      gg = chroma, bb = x;
      break;
    case 3:
      gg = x, bb = chroma;
      break;
    case 4:
      rr = x, bb = chroma;
      break;
    default:
      rr = chroma, bb = x;
      break;
  }
  r = ToByte(rr + low);
  g = ToByte(gg + low);
  b = ToByte(bb + low);
}

}  // namespace

// Applies map to the red, green and blue of the picture, passed by reference and changed in place;
// alpha is kept. Formats with a known layout are changed in their own bytes, and palette images
// through their palette.
template <class Map>
int ImageBitmap::MapColors(Map map) {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  QImage& pixels = image_->pixels;
  ChannelLayout layout;
  if (LayoutOf(pixels.format(), layout)) {
    for (int y = 0; y < pixels.height(); ++y) {
      uchar* p = pixels.scanLine(y);
      for (int x = 0; x < pixels.width(); ++x, p += layout.bytes)
        map(p[layout.red], p[layout.green], p[layout.blue]);
    }
    return IMAGE_SUCCESS;
  }
  if (pixels.colorCount() > 0) {
    // One call per entry recolours the whole picture, and the indices stay as they are.
    QList<QRgb> table = pixels.colorTable();
    for (QRgb& entry : table) {
      unsigned char r = static_cast<unsigned char>(qRed(entry));
      unsigned char g = static_cast<unsigned char>(qGreen(entry));
      unsigned char b = static_cast<unsigned char>(qBlue(entry));
      map(r, g, b);
      entry = qRgba(r, g, b, qAlpha(entry));
    }
    pixels.setColorTable(table);
    return IMAGE_SUCCESS;
  }
  // Another format (never the caller's memory, which is 32 bits): worked
  // on at 32 bits and brought back.
  const QImage::Format format = pixels.format();
  // A 16-bit image from ColorRes comes this way. Its pixels are replaced only once both
  // conversions have succeeded.
  QImage work = pixels.convertToFormat(QImage::Format_ARGB32);
  if (work.isNull()) return IMAGE_ERROR_NO_MEMORY;
  for (int y = 0; y < work.height(); ++y) {
    uchar* p = work.scanLine(y);
    for (int x = 0; x < work.width(); ++x, p += 4) map(p[2], p[1], p[0]);
  }
  QImage back = work.convertToFormat(format);
  if (back.isNull()) return IMAGE_ERROR_NO_MEMORY;
  pixels = std::move(back);
  image_->userMemory = false;
  return IMAGE_SUCCESS;
}

// Sends each channel through the table, which must have 256 entries.
int ImageBitmap::MapChannels(const unsigned char* table) {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  QImage& pixels = image_->pixels;
  // Grey images have their indices changed instead of their palette. The palette thus stays the
  // grey ramp that IsIndexGrey looks for and that SetPixel relies on for 256 entries.
  if (IsIndexGrey(pixels)) {
    for (int y = 0; y < pixels.height(); ++y) {
      uchar* p = pixels.scanLine(y);
      for (int x = 0; x < pixels.width(); ++x) p[x] = table[p[x]];
    }
    return IMAGE_SUCCESS;
  }
  return MapColors([table](unsigned char& r, unsigned char& g, unsigned char& b) {
    r = table[r];
    g = table[g];
    b = table[b];
  });
}

// Mirrors left to right. The result is copied back into the existing rows, so the caller's memory
// shows it.
int ImageBitmap::Reverse() {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  const QImage mirrored = image_->pixels.mirrored(true, false);
  if (mirrored.isNull()) return IMAGE_ERROR_NO_MEMORY;
  CopyRowsInto(image_->pixels, mirrored);
  return IMAGE_SUCCESS;
}

// Turns the picture upside down by reversing its rows. Unlike ChangeViewPerspective it leaves the
// label alone, so the visible picture changes.
int ImageBitmap::Flip() {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  const QImage flipped = image_->pixels.mirrored(false, true);
  if (flipped.isNull()) return IMAGE_ERROR_NO_MEMORY;
  CopyRowsInto(image_->pixels, flipped);
  return IMAGE_SUCCESS;
}

int ImageBitmap::Invert() {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  // A bi-level image keeps its black and white palette: its bits turn.
  if (image_->pixels.format() == QImage::Format_Mono) {
    image_->pixels.invertPixels();
    return IMAGE_SUCCESS;
  }
  unsigned char table[256];
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(255 - i);
  // A 4-bit image does not have the grey ramp, so it is its palette that gets inverted.
  return MapChannels(table);
}

// The change is in thousandths of the full range: 100 gives 25.5, rounded to 26, so 100 becomes
// 126 and 250 stops at 255. At 1000 the picture is white, at -1000 black.
int ImageBitmap::ChangeIntensity(int change) {
  const double shift = 255.0 * std::clamp(change, -1000, 1000) / 1000.0;
  unsigned char table[256];
  for (int i = 0; i < 256; ++i) table[i] = ToByte(i + std::round(shift));
  return MapChannels(table);
}

// Stretches or squeezes values around 128. A change of -500 halves the distance and 500 doubles
// it, so 100 becomes 128 - 56 = 72.
int ImageBitmap::ChangeContrast(int change) {
  change = std::clamp(change, -1000, 1000);
  // The lower bound of 1 avoids a division by zero at 1000. The factor is then 1000, which sends
  // 127 to 0 and 129 to 255, while 128 stays.
  const double factor =
      change <= 0 ? (1000.0 + change) / 1000.0 : 1000.0 / std::max(1000.0 - change, 1.0);
  unsigned char table[256];
  for (int i = 0; i < 256; ++i) table[i] = ToByte(128.0 + (i - 128.0) * factor);
  return MapChannels(table);
}

// Moves each channel away from or towards the pixel's luma, by a factor from 0 (grey) to 2. At
// 1000, (200, 100, 50) has luma 124.2 and becomes (255, 76, 0) after clamping. The luma differs
// per pixel, so a table per channel would not do.
int ImageBitmap::ChangeSaturation(int change) {
  const double factor = (1000.0 + std::clamp(change, -1000, 1000)) / 1000.0;
  return MapColors([factor](unsigned char& r, unsigned char& g, unsigned char& b) {
    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
    r = ToByte(luma + (r - luma) * factor);
    g = ToByte(luma + (g - luma) * factor);
    b = ToByte(luma + (b - luma) * factor);
  });
}

int ImageBitmap::ChangeHue(int degrees) {
  // Whole turns skip the work, and the rounding that goes with it, but still report a missing
  // bitmap.
  if (degrees % 360 == 0) return IsAllocated() ? IMAGE_SUCCESS : IMAGE_ERROR_NO_BITMAP;
  return MapColors([degrees](unsigned char& r, unsigned char& g, unsigned char& b) {
    TurnHue(r, g, b, degrees);
  });
}

// Maps the input range to the output range with a gamma in hundredths. With input 50 to 200,
// output 0 to 255 and gamma 100, the value 125 lies at 0.5 and becomes 128. Gamma 200 gives the
// exponent 0.5, which lifts 0.25 to 0.5. Refusing a gamma below 1 also keeps the division from
// meeting zero.
int ImageBitmap::ColorLevel(const ImageLevels& levels, int flags) {
  if (flags != IMAGE_LEVELS_MASTER || levels.Gamma < 1) return IMAGE_ERROR_INV_PARAMETER;
  const double low = levels.InputLow, high = levels.InputHigh;
  const double exponent = 100.0 / levels.Gamma;
  unsigned char table[256];
  for (int i = 0; i < 256; ++i) {
    // An empty input range is a threshold at its low end.
    double x = high > low ? (i - low) / (high - low) : (i >= low ? 1.0 : 0.0);
    x = std::clamp(x, 0.0, 1.0);
    table[i] =
        ToByte(levels.OutputLow + (levels.OutputHigh - levels.OutputLow) * std::pow(x, exponent));
  }
  return MapChannels(table);
}

// Replaces each pixel's colours by the mean of a square of size x size pixels around it; alpha is
// not averaged. Running sums make the cost independent of the size.
int ImageBitmap::AverageFilter(int size) {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  if (size < 2) return IMAGE_SUCCESS;
  QImage& pixels = image_->pixels;
  const QImage::Format format = pixels.format();
  ChannelLayout layout;
  const bool direct = LayoutOf(format, layout);
  // Palette images are worked on at 32 bits and brought back.
  QImage work = direct ? QImage() : pixels.convertToFormat(QImage::Format_ARGB32);
  if (!direct && work.isNull()) return IMAGE_ERROR_NO_MEMORY;
  QImage& image = direct ? pixels : work;
  if (!direct) layout = {2, 1, 0, 4};
  const int width = image.width(), height = image.height();
  // An even size reaches one pixel further right and down: 4 takes 1 before and 2 after, 3 takes 1
  // on each side.
  const int before = (size - 1) / 2, after = size / 2;
  const int offsets[3] = {layout.red, layout.green, layout.blue};
  // Two passes of running sums: across each row, then down each column.
  std::vector<unsigned> sums(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const uchar* row = image.constScanLine(y);
    for (int c = 0; c < 3; ++c) {
      // prefix[i] is the sum of the first i values, so any window is one subtraction. For 10, 20,
      // 60 and size 3, the first pixel's window is cut at the edge to two values: 30 * 256 / 2 =
      // 3840, which stands for 15.
      std::vector<unsigned> prefix(static_cast<std::size_t>(width) + 1, 0);
      for (int x = 0; x < width; ++x)
        prefix[x + 1] = prefix[x] + row[x * layout.bytes + offsets[c]];
      for (int x = 0; x < width; ++x) {
        const int lo = std::max(0, x - before), hi = std::min(width, x + after + 1);
        sums[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
            (prefix[hi] - prefix[lo]) * 256 / static_cast<unsigned>(hi - lo);
      }
    }
  }
  // Wider than the row sums, because each row can add up to 255 * 256 = 65280 here.
  std::vector<unsigned long long> prefix(static_cast<std::size_t>(height) + 1);
  for (int x = 0; x < width; ++x) {
    for (int c = 0; c < 3; ++c) {
      prefix[0] = 0;
      for (int y = 0; y < height; ++y)
        prefix[y + 1] = prefix[y] + sums[(static_cast<std::size_t>(y) * width + x) * 3 + c];
      for (int y = 0; y < height; ++y) {
        const int lo = std::max(0, y - before), hi = std::min(height, y + after + 1);
        const unsigned long long mean = (prefix[hi] - prefix[lo]) / static_cast<unsigned>(hi - lo);
        // Writing into the image is possible here because the second pass reads from sums alone.
        // Adding 128 rounds the 256ths to the nearest whole value.
        image.scanLine(y)[x * layout.bytes + offsets[c]] =
            static_cast<uchar>(std::min<unsigned long long>(255, (mean + 128) / 256));
      }
    }
  }
  if (!direct) {
    // Must be asked before pixels is replaced below.
    const bool grey = IsIndexGrey(pixels);
    QImage back =
        grey ? work.convertToFormat(QImage::Format_Grayscale8) : work.convertToFormat(format);
    if (back.isNull()) return IMAGE_ERROR_NO_MEMORY;
    if (grey) {
      // Back onto the grey palette this layer keeps for 8 bits.
      QImage indexed(width, height, QImage::Format_Indexed8);
      if (indexed.isNull()) return IMAGE_ERROR_NO_MEMORY;
      indexed.setColorCount(256);
      for (int i = 0; i < 256; ++i) indexed.setColor(i, qRgb(i, i, i));
      for (int y = 0; y < height; ++y)
        std::memcpy(indexed.scanLine(y), back.constScanLine(y), static_cast<std::size_t>(width));
      back = std::move(indexed);
    }
    back.setDotsPerMeterX(pixels.dotsPerMeterX());
    back.setDotsPerMeterY(pixels.dotsPerMeterY());
    pixels = std::move(back);
    image_->userMemory = false;
  }
  return IMAGE_SUCCESS;
}

// Turns the picture into an 8-bit grey one in memory of its own; other depths are refused. Pure
// red becomes 0.299 * 255 = 76. The weights add up to 1, so the result stays within a byte.
// MapChannels can then work on the indices directly.
int ImageBitmap::GrayScale(int bitsPerPixel) {
  if (!IsAllocated()) return IMAGE_ERROR_NO_BITMAP;
  if (bitsPerPixel != 8) return IMAGE_ERROR_INV_PARAMETER;
  QImage& pixels = image_->pixels;
  if (IsIndexGrey(pixels)) return IMAGE_SUCCESS;
  const int width = pixels.width(), height = pixels.height();
  QImage grey(width, height, QImage::Format_Indexed8);
  if (grey.isNull()) return IMAGE_ERROR_NO_MEMORY;
  grey.setColorCount(256);
  for (int i = 0; i < 256; ++i) grey.setColor(i, qRgb(i, i, i));
  for (int y = 0; y < height; ++y) {
    uchar* to = grey.scanLine(y);
    for (int x = 0; x < width; ++x) {
      // pixel() resolves palettes and channel orders, so any source format works here.
      const QRgb c = pixels.pixel(x, y);
      to[x] =
          static_cast<uchar>(std::lround(0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c)));
    }
  }
  grey.setDotsPerMeterX(pixels.dotsPerMeterX());
  grey.setDotsPerMeterY(pixels.dotsPerMeterY());
  pixels = std::move(grey);
  image_->userMemory = false;
  return IMAGE_SUCCESS;
}

// Counts the different colours in use, ignoring alpha. Two palette entries of the same colour
// count once, and entries without a pixel do not count.
int ImageBitmap::GetColorCount() const {
  if (!IsAllocated()) return 0;
  const QImage& pixels = image_->pixels;
  ChannelLayout layout;
  // One bit for each possible 24-bit colour, about 2 MB for the length of the call.
  std::vector<bool> seen(1u << 24);
  int count = 0;
  const auto note = [&](unsigned rgb) {
    if (!seen[rgb]) seen[rgb] = true, ++count;
  };
  if (LayoutOf(pixels.format(), layout)) {
    for (int y = 0; y < pixels.height(); ++y) {
      const uchar* p = pixels.constScanLine(y);
      for (int x = 0; x < pixels.width(); ++x, p += layout.bytes)
        note(static_cast<unsigned>(p[layout.red]) << 16 |
             static_cast<unsigned>(p[layout.green]) << 8 | p[layout.blue]);
    }
  } else {
    for (int y = 0; y < pixels.height(); ++y)
      for (int x = 0; x < pixels.width(); ++x) note(pixels.pixel(x, y) & 0xFFFFFFu);
  }
  return count;
}

// Takes over the clipboard's picture, at 32 bits if it has alpha and at 24 otherwise. Without a
// running QGuiApplication there is no clipboard to ask, which counts as having no bitmap.
int ImageBitmap::CopyFromClipboard() {
  if (!QGuiApplication::instance()) return IMAGE_ERROR_NO_BITMAP;
  const QImage picture = QGuiApplication::clipboard()->image();
  if (picture.isNull()) return IMAGE_ERROR_NO_BITMAP;
  QImage pixels = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                    : QImage::Format_BGR888);
  if (pixels.isNull()) return IMAGE_ERROR_NO_MEMORY;
  // Called only after the conversion has succeeded, so a failure keeps the old picture. It also
  // sets the view back to top-left, which fits the top-down rows of a QImage.
  Free();
  image_->pixels = std::move(pixels);
  return IMAGE_SUCCESS;
}
