#include "platform/gdi/ImageFiles.h"

#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/gdi/GdiBitmaps.h"

namespace {

HBITMAP BitmapOfImage(QImage image, std::string* error) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection32(image.width(), image.height(), &bits);
  if (!bitmap || !bits) {
    if (error) *error = "not enough memory";
    return nullptr;
  }
  const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(static_cast<unsigned char*>(bits) + row * y, image.constScanLine(y), row);
  return bitmap;
}

}  // namespace

HBITMAP LoadImageFileBitmap(const char* path, std::string* error) {
  QImageReader reader(QString::fromUtf8(path ? path : ""));
  QImage image = reader.read();
  if (image.isNull()) {
    if (error) *error = reader.errorString().toStdString();
    return nullptr;
  }
  return BitmapOfImage(std::move(image), error);
}

HBITMAP LoadImageBitmapFromMemory(const unsigned char* data, std::size_t size, std::string* error) {
  QImage image;
  if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX) ||
      !image.loadFromData(data, static_cast<int>(size))) {
    if (error) *error = "not an image";
    return nullptr;
  }
  return BitmapOfImage(std::move(image), error);
}
