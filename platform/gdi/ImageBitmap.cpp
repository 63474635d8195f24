#include "platform/gdi/ImageBitmap.h"

#include <QImage>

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
