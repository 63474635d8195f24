/*
 * Turns SVG text or a theme icon into premultiplied 32-bit pixels, and moves such pixels to and
 * from device contexts. Both renderers paint on a clear square image and pass it to TakeImage,
 * which packs it into an IconImage that DrawIconImage can blend onto a DC. ReadDcPixels,
 * EnlargeCell and BlendIconOver serve composing in memory instead: reading pixels back, scaling
 * them up and laying a picture over them.
 */
#include "platform/gdi/VectorIcons.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"

namespace {

// A ratio of zero or less counts as 1. Halves round up: size 15 at ratio 1.5 is 22.5, which gives
// 23.
int DevicePixels(int size, double ratio) {
  return static_cast<int>(std::lround(size * (ratio > 0 ? ratio : 1.0)));
}

void TakeImage(const QImage& source, IconImage& out) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  out.width = image.width();
  out.height = image.height();
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  // Copied line by line because a QImage has its own line stride, while pixels holds exactly width
  // words per row.
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width),
                image.constScanLine(y), static_cast<std::size_t>(out.width) * 4);
  }
}

}  // namespace

bool IconImage::IsBlank() const {
  // The top byte is the alpha, and one pixel where it is not zero settles the answer. An image
  // without pixels counts as blank.
  for (std::uint32_t p : pixels)
    if (p >> 24) return false;
  return true;
}

void SetFallbackIconTheme(const char* name) { QIcon::setFallbackThemeName(QString::fromUtf8(name)); }

const IconImage& RenderSvgIcon(const std::string& svg, int size, double ratio) {
  // Entries are not erased and map nodes do not move, so a reference handed out stays valid while
  // later pictures are added.
  static std::map<std::tuple<std::string, int, int>, IconImage> cache;
  const int pixels = size > 0 ? DevicePixels(size, ratio) : 0;
  // The entry is made before rendering, so a failure is remembered too: invalid SVG text is parsed
  // once and afterwards answered with the same empty image. The key holds the rounded pixel size,
  // so size 16 at 1.5 and at 1.51 share the 24-pixel picture.
  auto [at, fresh] = cache.try_emplace(std::make_tuple(svg, size, pixels));
  if (!fresh || pixels <= 0) return at->second;
  QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  if (!renderer.isValid()) return at->second;
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(0, 0, pixels, pixels));
  painter.end();
  TakeImage(image, at->second);
  return at->second;
}

bool RenderThemeIcon(const char* name, int size, double ratio, IconImage& out) {
  // Cleared first, so that each early return leaves an empty image and not the caller's previous
  // one.
  out = IconImage{};
  if (!name || size <= 0) return false;
  const QIcon icon = QIcon::fromTheme(QString::fromUtf8(name));
  if (icon.isNull()) return false;
  const int pixels = DevicePixels(size, ratio);
  // The ratio is already in the pixel count, so the icon is asked for at ratio 1. A theme may have
  // only a smaller picture; it is centred below, a 16-pixel one in a 24-pixel square at offset 4.
  const QPixmap pixmap = icon.pixmap(QSize(pixels, pixels), 1.0);
  if (pixmap.isNull()) return false;
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const QImage drawn = pixmap.toImage();
  painter.drawImage(QPointF((pixels - drawn.width()) / 2.0, (pixels - drawn.height()) / 2.0), drawn);
  painter.end();
  TakeImage(image, out);
  return true;
}

void DrawIconImage(HDC dc, int x, int y, const IconImage& image) {
  if (!dc || image.width <= 0 || image.height <= 0) return;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection32(image.width, image.height, &bits);
  if (!bitmap) return;
  std::memcpy(bits, image.pixels.data(), image.pixels.size() * 4);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap);
  // With the constant alpha at 255 only the pixels' own alpha counts. AC_SRC_ALPHA expects
  // premultiplied colours, which is how an IconImage stores them.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, image.width, image.height, source, 0, 0, image.width, image.height, blend);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
}

std::vector<std::uint32_t> ReadDcPixels(HDC dc, int x, int y, int width, int height) {
  std::vector<std::uint32_t> out;
  if (!dc || width <= 0 || height <= 0) return out;
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection32(width, height, &bits);
  if (!surface || !bits) {
    if (surface) DeleteObject(surface);
    return out;
  }
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, surface);
  if (BitBlt(memory, 0, 0, width, height, dc, x, y, SRCCOPY)) {
    // GDI may hold drawing back in a batch, so it is flushed before the bits are read directly.
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    out.assign(words, words + static_cast<std::size_t>(width) * height);
  }
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(surface);
  return out;
}

IconImage EnlargeCell(const std::vector<std::uint32_t>& cell, int cellWidth, int cellHeight,
                      int width, int height) {
  IconImage out;
  if (cellWidth <= 0 || cellHeight <= 0 || width <= 0 || height <= 0 ||
      cell.size() != static_cast<std::size_t>(cellWidth) * cellHeight)
    return out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // Picks the nearest cell pixel by whole-number division: for a cell 2 wide enlarged to 3, x of
    // 0, 1 and 2 reads columns 0, 0 and 1.
    const std::uint32_t* row = cell.data() + static_cast<std::size_t>(y * cellHeight / height) * cellWidth;
    for (int x = 0; x < width; ++x)
      out.pixels[static_cast<std::size_t>(y) * width + x] = row[x * cellWidth / width] | 0xFF000000u;
  }
  return out;
}

void BlendIconOver(IconImage& target, const IconImage& picture, int x, int y) {
  for (int py = 0; py < picture.height; ++py) {
    const int ty = y + py;
    if (ty < 0 || ty >= target.height) continue;
    for (int px = 0; px < picture.width; ++px) {
      const int tx = x + px;
      if (tx < 0 || tx >= target.width) continue;
      const std::uint32_t s = picture.pixels[static_cast<std::size_t>(py) * picture.width + px];
      const std::uint32_t a = s >> 24;
      if (a == 0) continue;
      std::uint32_t& d = target.pixels[static_cast<std::size_t>(ty) * target.width + tx];
      // Premultiplied source over: s + d * (1 - a).
      std::uint32_t value = 0;
      // Alpha is blended like the colours, so an opaque target stays opaque. Adding 127 rounds the
      // division: over 128 with alpha 128 on back 200 gives 128 + (200 * 127 + 127) / 255 = 228.
      // The cap at 255 keeps a channel from spilling into the next.
      for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t over = (s >> shift) & 0xFF;
        const std::uint32_t back = (d >> shift) & 0xFF;
        value |= std::min<std::uint32_t>(255, over + (back * (255 - a) + 127) / 255) << shift;
      }
      d = value;
    }
  }
}
