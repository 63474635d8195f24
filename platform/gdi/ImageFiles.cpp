#include "platform/gdi/ImageFiles.h"

#include <QBuffer>
#include <QFile>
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

// Whether every chunk of a PNG image fits in the bytes that follow it. The
// PNG decoder allocates a chunk's declared length before it reads the
// chunk, so a damaged or hostile length would take gigabytes for a file of
// a few bytes; such a file is refused first. Other formats pass.
bool PngChunksFit(const unsigned char* data, std::size_t size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return true;
  std::size_t at = 8;
  while (size - at >= 12) {
    const std::uint32_t length = (std::uint32_t{data[at]} << 24) |
                                 (std::uint32_t{data[at + 1]} << 16) |
                                 (std::uint32_t{data[at + 2]} << 8) | data[at + 3];
    if (length > size - at - 12) return false;
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
    at += 12 + static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace

HBITMAP LoadImageFileBitmap(const char* path, std::string* error) {
  QFile file(QString::fromUtf8(path ? path : ""));
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString().toStdString();
    return nullptr;
  }
  const QByteArray bytes = file.readAll();
  if (!PngChunksFit(reinterpret_cast<const unsigned char*>(bytes.constData()),
                    static_cast<std::size_t>(bytes.size()))) {
    if (error) *error = "the image is damaged";
    return nullptr;
  }
  // Decoded from the bytes already read, so that the file is read once.
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  // The file's suffix stays the first guess of the format, as it is when
  // the reader opens the file itself.
  QImageReader reader(&buffer, file.fileName().section('.', -1).toLatin1());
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
      !PngChunksFit(data, size) || !image.loadFromData(data, static_cast<int>(size))) {
    if (error) *error = "not an image";
    return nullptr;
  }
  return BitmapOfImage(std::move(image), error);
}
