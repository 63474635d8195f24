#include "platform/system/ClipboardImages.h"

#include <QBuffer>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiTypes.h"

namespace {

constexpr DWORD kBiRgb = 0;
constexpr DWORD kBiBitfields = 3;

// The bytes before the rows: the header, the masks of a bit-field DIB (in
// a 40-byte header they follow it) and the colour table.
std::size_t PixelOffset(const BITMAPINFOHEADER& header) {
  std::size_t offset = header.biSize;
  if (header.biCompression == kBiBitfields && header.biSize == 40) offset += 12;
  std::size_t colours = header.biClrUsed;
  if (!colours && header.biBitCount <= 8) colours = std::size_t{1} << header.biBitCount;
  return offset + colours * 4;
}

// A DIB of 24 or 32 bits without compression, read directly: its rows are
// the last bytes of the block (some writers leave a colour slot between the
// header and the rows that the header does not count).
QImage DirectColourImage(const BITMAPINFOHEADER& header, const std::uint8_t* bytes,
                         std::size_t size) {
  const int width = header.biWidth;
  const bool topDown = header.biHeight < 0;
  const int height = topDown ? -header.biHeight : header.biHeight;
  const int step = header.biBitCount / 8;
  const std::size_t stride = (static_cast<std::size_t>(width) * header.biBitCount + 31) / 32 * 4;
  const std::size_t rows = stride * static_cast<std::size_t>(height);
  if (rows > size - header.biSize) return {};
  const std::uint8_t* first = bytes + (size - rows);
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row =
        first + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = row + static_cast<std::size_t>(x) * step;
      out[x] = qRgb(p[2], p[1], p[0]);
    }
  }
  return image;
}

}  // namespace

QImage ImageOfPackedDib(HGLOBAL dib) {
  if (!dib) return {};
  const std::size_t size = GlobalSize(dib);
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(dib));
  QImage image;
  BITMAPINFOHEADER header{};
  if (bytes && size >= sizeof header) {
    std::memcpy(&header, bytes, sizeof header);
    const std::size_t offset = PixelOffset(header);
    const bool sane = header.biSize >= 40 && header.biSize <= size && offset <= size &&
                      header.biWidth > 0 && header.biHeight != 0 && header.biWidth <= 65535 &&
                      header.biHeight >= -65535 && header.biHeight <= 65535;
    if (sane && header.biCompression == kBiRgb &&
        (header.biBitCount == 24 || header.biBitCount == 32)) {
      image = DirectColourImage(header, bytes, size);
    } else if (sane) {
      // Qt's BMP reader takes the DIB behind a file header that says where
      // the rows start; it checks the rows against the bytes given.
      QByteArray file;
      file.reserve(static_cast<qsizetype>(size + 14));
      const auto put32 = [&file](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file.append(static_cast<char>((v >> (8 * i)) & 0xFF));
      };
      file.append("BM", 2);
      put32(static_cast<std::uint32_t>(size + 14));
      put32(0);
      put32(static_cast<std::uint32_t>(offset + 14));
      file.append(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
      image = QImage::fromData(file, "BMP");
    }
  }
  if (bytes) GlobalUnlock(dib);
  return image;
}

HGLOBAL PackedDibOfImage(const QImage& source) {
  if (source.isNull()) return nullptr;
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int width = image.width();
  const int height = image.height();
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = kBiRgb;
  header.biSizeImage = static_cast<DWORD>(row * height);
  header.biXPelsPerMeter = image.dotsPerMeterX();
  header.biYPelsPerMeter = image.dotsPerMeterY();
  HGLOBAL block = GlobalAlloc(GHND, sizeof header + row * height);
  if (!block) return nullptr;
  auto* out = static_cast<std::uint8_t*>(GlobalLock(block));
  std::memcpy(out, &header, sizeof header);
  // ARGB32 is B, G, R, A in memory on a little-endian machine: the DIB's
  // order; the rows go bottom-up.
  for (int y = 0; y < height; ++y)
    std::memcpy(out + sizeof header + row * (height - 1 - y), image.constScanLine(y), row);
  GlobalUnlock(block);
  return block;
}

QByteArray EncodePackedDib(HGLOBAL dib, const char* format) {
  const QImage image = ImageOfPackedDib(dib);
  if (image.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) return {};
  return bytes;
}

QByteArray SvgOfMetafileBlock(HGLOBAL block) {
  if (!block) return {};
  const std::size_t size = GlobalSize(block);
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
  HENHMETAFILE metafile = bytes ? SetEnhMetaFileBits(size, bytes) : nullptr;
  GlobalUnlock(block);
  if (!metafile) return {};
  const std::string svg = EnhMetafileToSvg(metafile);
  DeleteEnhMetaFile(metafile);
  return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
}
