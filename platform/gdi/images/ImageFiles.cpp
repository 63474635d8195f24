/*
 * Decodes image files into 32-bit bitmaps and encodes bitmaps into image files or byte strings,
 * mostly through QImage. The loaders run PngChunksFit over the raw bytes before any Qt decoder
 * sees them; BitmapOfImage then copies the decoded rows into a new HBITMAP, while
 * LoadImageBitmapBytes fills an ImageBitmap and sends TIFF data to libtiff. The encoders go the
 * other way: ImageOfBitmap builds a QImage with or without alpha, and the format code picks the
 * writer. SaveImageFileWithRowFeed gathers its rows in a bitmap first and then saves like the
 * rest. Failures come back as a result value, with text in error when the caller gave one.
 */
#include "platform/gdi/images/ImageFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/files/PlatformFiles.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/MagickImageFile.h"
#include "platform/gdi/images/TiffFile.h"

namespace {

// Works on its own QImage, so the conversion leaves the caller's picture alone. Format_ARGB32
// holds straight alpha and fixes every pixel at four bytes, which the row copy below relies on.
HBITMAP BitmapOfImage(QImage image, std::string* error) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection32(image.width(), image.height(), &bits);
  if (!bitmap || !bits) {
    if (error) *error = "not enough memory";
    return nullptr;
  }
  // The section's rows lie width * 4 bytes apart with no padding: 32-bit pixels always end on a
  // four-byte boundary. Row y therefore starts at row * y, with the top row first.
  const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(static_cast<unsigned char*>(bits) + row * y, image.constScanLine(y), row);
  return bitmap;
}

}  // namespace

bool PngChunksFit(const unsigned char* data, std::size_t size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Data without the PNG signature is no concern of this check and passes, also when it is shorter
  // than the signature.
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return true;
  std::size_t at = 8;
  // A chunk takes 12 bytes besides its data: length, type and checksum, four each. The loop keeps
  // at <= size, so size - at cannot wrap around. A tail of fewer than 12 bytes ends the walk and
  // is left to the decoder.
  while (size - at >= 12) {
    // The length is stored with its high byte first: 00 00 00 0D gives 13.
    const std::uint32_t length = (std::uint32_t{data[at]} << 24) |
                                 (std::uint32_t{data[at + 1]} << 16) |
                                 (std::uint32_t{data[at + 2]} << 8) | data[at + 3];
    // Subtracting on the right side avoids a sum that could overflow. With at = 8 in a file of 33
    // bytes, 33 - 8 - 12 leaves 13 bytes of data: a length of 13 passes and moves at to 33, a
    // length of 14 is refused.
    if (length > size - at - 12) return false;
    // IEND is the last chunk, so bytes after it are not looked at.
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
    at += 12 + static_cast<std::size_t>(length);
  }
  return true;
}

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
  // The data has to be set before the buffer is opened, since QBuffer ignores setData while it is
  // open.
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
  // The order of the tests matters: null and empty data are turned away before PngChunksFit reads
  // them, and the size limit keeps the cast to int below from overflowing.
  if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX) ||
      !PngChunksFit(data, size) || !image.loadFromData(data, static_cast<int>(size))) {
    if (error) *error = "not an image";
    return nullptr;
  }
  return BitmapOfImage(std::move(image), error);
}

namespace {

// The bitmap's pixels as a 32-bit image, with or without its alpha.
QImage ImageOfBitmap(const ImageBitmap& bitmap, bool alpha) {
  // Format_RGB32 makes Qt treat every pixel as opaque, whatever the top byte of the stored word
  // holds.
  QImage image(bitmap.Width(), bitmap.Height(),
               alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // QImage reports a failed allocation by being null; scanLine must not be used then, so the null
  // image goes back as it is.
  if (image.isNull()) return image;
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap.Width(); ++x) row[x] = bitmap.GetPixel(x, y);
  }
  return image;
}

}  // namespace

bool EncodePngBytes(const ImageBitmap& bitmap, std::string& bytes, std::string* error) {
  bytes.clear();
  if (!bitmap.IsAllocated()) {
    if (error) *error = "the bitmap holds no pixels";
    return false;
  }
  // Only a 32-bit bitmap has alpha to keep; shallower ones are encoded as opaque.
  const QImage image = ImageOfBitmap(bitmap, bitmap.BitsPerPixel() == 32);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "PNG")) {
    if (error) *error = "the image could not be encoded";
    return false;
  }
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return true;
}

bool EncodeJpegBytes(const ImageBitmap& bitmap, int quality, std::string& bytes,
                     std::string* error) {
  bytes.clear();
  if (!bitmap.IsAllocated()) {
    if (error) *error = "the bitmap holds no pixels";
    return false;
  }
  const QImage image = ImageOfBitmap(bitmap, false);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  // The clamp also keeps a negative quality from reaching Qt, where -1 asks for the default: -1
  // becomes 0 and 150 becomes 100.
  if (image.isNull() || !image.save(&buffer, "JPEG", std::clamp(quality, 0, 100))) {
    if (error) *error = "the image could not be encoded as JPEG";
    return false;
  }
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return true;
}

bool SaveImageBitmapFile(const ImageBitmap& bitmap, const std::string& path, int format,
                         int quality, std::string* error) {
  if (!bitmap.IsAllocated()) {
    if (error) *error = "the bitmap holds no pixels";
    return false;
  }
  // TIFF and Photoshop files have writers of their own and return here; the codes left over go
  // through Qt.
  if (format == IMAGE_FORMAT_TIFF) return SaveTiffFile(bitmap, path, error);
  if (format == IMAGE_FORMAT_PSD)
    return WriteMagickImageFile(path, MagickImageFormat::kPhotoshop, ImageOfBitmap(bitmap, false),
                                bitmap.BitsPerPixel() <= 8 ? bitmap.BitsPerPixel() : 24,
                                static_cast<float>(bitmap.GetXResolution()), error);
  // Both BMP codes share one Qt writer. A code that matches nothing leaves kind null and is
  // refused before the pixels are copied.
  const char* kind = format == IMAGE_FORMAT_JPEG                                       ? "JPEG"
                     : format == IMAGE_FORMAT_PNG                                      ? "PNG"
                     : format == IMAGE_FORMAT_BMP || format == IMAGE_FORMAT_WINDOWS_BMP ? "BMP"
                                                                                       : nullptr;
  if (!kind) {
    if (error) *error = "unknown image format " + std::to_string(format);
    return false;
  }
  // Alpha is kept only for a 32-bit bitmap saved as PNG; JPEG and BMP get opaque pixels.
  const QImage image =
      ImageOfBitmap(bitmap, bitmap.BitsPerPixel() == 32 && format == IMAGE_FORMAT_PNG);
  if (image.isNull()) {
    if (error) *error = "not enough memory";
    return false;
  }
  if (!image.save(QString::fromStdString(path), kind, format == IMAGE_FORMAT_JPEG ? quality : -1)) {
    if (error) *error = "the image file could not be written";
    return false;
  }
  return true;
}

int SaveImageFileWithRowFeed(const std::string& path, const ImageBitmap& header, int format,
                             int bitsPerPixel, int quality, const ImageRowFeed& feed,
                             std::string* error) {
  const int width = header.Width();
  const int height = header.Height();
  // The header gives the size and resolution and must itself be 32 bits deep, because the feed
  // writes rows of that depth even when the file is to have 24.
  if (width <= 0 || height <= 0 || header.BitsPerPixel() != 32 || !feed ||
      (bitsPerPixel != 24 && bitsPerPixel != 32)) {
    if (error) *error = "no 32-bit header or no row feed";
    return IMAGE_ERROR_INV_PARAMETER;
  }
  ImageBitmap pixels;
  if (pixels.Create(width, height, 32, IMAGE_ORDER_BGR, header.GetViewPerspective(),
                    IMAGE_MEMORY_OWNED, nullptr, 0) != IMAGE_SUCCESS) {
    if (error) *error = "not enough memory";
    return IMAGE_ERROR_NO_MEMORY;
  }
  pixels.SetResolution(header.GetXResolution(), header.GetYResolution());
  // The feed fills a band of rows at a time, as the library hands out its
  // strip buffer.
  constexpr int kBandRows = 16;
  const std::size_t stride = static_cast<std::size_t>(pixels.GetBytesPerLine());
  std::vector<unsigned char> band(stride * kBandRows);
  // The last band may be shorter: a height of 40 gives bands of 16, 16 and 8 rows, reported as 40,
  // 80 and 100 percent.
  for (int first = 0; first < height; first += kBandRows) {
    const int count = std::min(kBandRows, height - first);
    // The status callback is asked after the feed, and either can stop the save. No file has been
    // opened yet at this point, so stopping leaves nothing to remove. The LL constant keeps the
    // product from overflowing int on tall pictures.
    if (feed(band.data(), first, count) != 1 ||
        header.ReportStatus(static_cast<int>((first + count) * 100LL / height)) != IMAGE_SUCCESS) {
      if (error) *error = "the save was stopped";
      return IMAGE_ERROR_USER_ABORT;
    }
    for (int i = 0; i < count; ++i)
      pixels.PutRow(first + i, band.data() + stride * static_cast<std::size_t>(i), stride);
  }
  // The depth is reduced once, after all rows are in, since the bands arrive as 32-bit pixels.
  if (bitsPerPixel == 24 && !pixels.ConvertDepth(24)) {
    if (error) *error = "not enough memory";
    return IMAGE_ERROR_NO_MEMORY;
  }
  // Every failure of the save itself, an unknown format code among them, is returned as
  // IMAGE_ERROR_FILE_WRITE; error tells them apart.
  if (!SaveImageBitmapFile(pixels, path, format, quality, error)) return IMAGE_ERROR_FILE_WRITE;
  return IMAGE_SUCCESS;
}

bool LoadImageBitmapBytes(const std::string& bytes, ImageBitmap& bitmap, std::string* error) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  // The two TIFF signatures stand for the two byte orders, II for low byte first and MM for high
  // byte first.
  if (size >= 4 && (std::memcmp(data, "II*\0", 4) == 0 || std::memcmp(data, "MM\0*", 4) == 0)) {
    // libtiff reads files: the bytes go through a temporary one.
    const std::string path =
        PlatformCreateUniqueFile(std::filesystem::temp_directory_path().string(), "bm");
    if (path.empty()) {
      if (error) *error = "no temporary file";
      return false;
    }
    bool ok = false;
    {
      // The inner scope closes the file, which flushes Qt's buffer, before libtiff opens it by
      // name. A short write counts as a failure.
      QFile file(QString::fromStdString(path));
      ok = file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(size)) == static_cast<qint64>(size);
    }
    // The image is read into a local bitmap, so the caller's one changes only after the whole load
    // has succeeded.
    ImageBitmap read;
    ok = ok && LoadTiffFile(path, read, error);
    // Runs whether or not the load succeeded, so the temporary file does not stay behind.
    QFile::remove(QString::fromStdString(path));
    if (ok) bitmap = read;
    return ok;
  }
  QImage image;
  if (size == 0 || size > static_cast<std::size_t>(INT32_MAX) || !PngChunksFit(data, size) ||
      !image.loadFromData(data, static_cast<int>(size))) {
    if (error) *error = "not an image";
    return false;
  }
  ImageBitmap read;
  if (!read.Allocate(image.width(), image.height(), 32)) {
    if (error) *error = "not enough memory";
    return false;
  }
  // After the conversion each scan line is an array of QRgb words, whatever depth the decoder
  // produced, so the loop can read it directly.
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) read.SetPixel(x, y, row[x]);
  }
  bitmap = read;
  return true;
}
