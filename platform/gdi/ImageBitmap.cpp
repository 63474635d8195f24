#include "platform/gdi/ImageBitmap.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <numbers>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

struct ImageBitmap::Image {
  QImage pixels;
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
      return QImage::Format_BGR888;
    case 32:
      return QImage::Format_ARGB32;
    default:
      return QImage::Format_Invalid;
  }
}

// The uncovered pixels' colour: transparent for -1, else the screen
// colour (0x00BBGGRR) made opaque.
QColor FillFor(int fillColor) {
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
  QImage turned = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                      .transformed(transform, Qt::SmoothTransformation);
  QImage out(keepSize ? source.size() : turned.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(FillFor(fillColor));
  QPainter painter(&out);
  painter.drawImage((out.width() - turned.width()) / 2, (out.height() - turned.height()) / 2,
                    turned);
  painter.end();
  return out.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

ImageBitmap::ImageBitmap() : image_(std::make_unique<Image>()) {}

ImageBitmap::ImageBitmap(const ImageBitmap& other)
    : image_(std::make_unique<Image>(*other.image_)) {}

ImageBitmap& ImageBitmap::operator=(const ImageBitmap& other) {
  if (this != &other) image_->pixels = other.image_->pixels;
  return *this;
}

ImageBitmap::~ImageBitmap() = default;

bool ImageBitmap::Allocate(int width, int height, int bitsPerPixel) {
  Free();
  const QImage::Format format = FormatFor(bitsPerPixel);
  if (width <= 0 || height <= 0 || format == QImage::Format_Invalid) return false;
  QImage pixels(width, height, format);
  // A size the memory cannot hold leaves a null image.
  if (pixels.isNull()) return false;
  if (format == QImage::Format_Indexed8) {
    pixels.setColorCount(256);
    for (int i = 0; i < 256; ++i) pixels.setColor(i, qRgb(i, i, i));
  }
  pixels.fill(0);
  image_->pixels = std::move(pixels);
  return true;
}

void ImageBitmap::Free() { image_->pixels = QImage(); }

bool ImageBitmap::IsAllocated() const { return !image_->pixels.isNull(); }

int ImageBitmap::Width() const { return IsAllocated() ? image_->pixels.width() : 0; }

int ImageBitmap::Height() const { return IsAllocated() ? image_->pixels.height() : 0; }

int ImageBitmap::BitsPerPixel() const { return IsAllocated() ? image_->pixels.depth() : 0; }

bool ImageBitmap::ConvertDepth(int bitsPerPixel) {
  const QImage::Format format = FormatFor(bitsPerPixel);
  if (!IsAllocated() || format == QImage::Format_Invalid) return false;
  if (image_->pixels.depth() == bitsPerPixel) return true;
  QImage converted = image_->pixels.convertToFormat(format);
  if (converted.isNull()) return false;
  image_->pixels = std::move(converted);
  return true;
}

unsigned ImageBitmap::GetPixel(int x, int y) const {
  if (!IsAllocated() || !image_->pixels.valid(x, y)) return 0;
  return image_->pixels.pixel(x, y);
}

void ImageBitmap::SetPixel(int x, int y, unsigned argb) {
  if (!IsAllocated() || !image_->pixels.valid(x, y)) return;
  // The grey palettes of the shallow depths take the pixel's grey.
  const int grey = qGray(static_cast<QRgb>(argb));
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
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.scanLine(y), topRow + static_cast<std::ptrdiff_t>(y) * strideBytes,
                rowBytes);
  image_->pixels = pixels.convertToFormat(QImage::Format_ARGB32);
  return !image_->pixels.isNull();
}

bool ImageBitmap::Resize(int width, int height) {
  if (!IsAllocated() || width <= 0 || height <= 0) return false;
  if (width == image_->pixels.width() && height == image_->pixels.height()) return true;
  const QImage::Format format = image_->pixels.format();
  // Shallow images are resampled in colour and brought back to their depth.
  const bool deep = format == QImage::Format_ARGB32 || format == QImage::Format_BGR888;
  QImage source = deep ? image_->pixels : image_->pixels.convertToFormat(QImage::Format_ARGB32);
  QImage scaled = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (scaled.isNull()) return false;
  if (scaled.format() != format) scaled = scaled.convertToFormat(format);
  if (scaled.isNull()) return false;
  image_->pixels = std::move(scaled);
  return true;
}

bool ImageBitmap::Rotate(int hundredths, int flags, int fillColor) {
  if (!IsAllocated()) return false;
  QTransform turn;
  turn.rotate(hundredths / 100.0);
  image_->pixels = Transformed(image_->pixels, turn, !(flags & IMAGE_ROTATE_RESIZE), fillColor);
  return !image_->pixels.isNull();
}

bool ImageBitmap::Shear(int hundredths, bool horizontal, int fillColor) {
  if (!IsAllocated()) return false;
  const double degrees = std::clamp(hundredths / 100.0, -45.0, 45.0);
  const double t = std::tan(degrees * std::numbers::pi / 180.0);
  // Rows run top-down: moving the top to the right is x' = x - t * y.
  const QTransform slant =
      horizontal ? QTransform(1, 0, -t, 1, 0, 0) : QTransform(1, -t, 0, 1, 0, 0);
  image_->pixels = Transformed(image_->pixels, slant, false, fillColor);
  return !image_->pixels.isNull();
}
