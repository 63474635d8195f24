#include "platform/gdi/VectorIcons.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"

namespace {

int DevicePixels(int size, double ratio) {
  return static_cast<int>(std::lround(size * (ratio > 0 ? ratio : 1.0)));
}

void TakeImage(const QImage& source, IconImage& out) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  out.width = image.width();
  out.height = image.height();
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width),
                image.constScanLine(y), static_cast<std::size_t>(out.width) * 4);
  }
}

}  // namespace

bool IconImage::IsBlank() const {
  for (std::uint32_t p : pixels)
    if (p >> 24) return false;
  return true;
}

void SetFallbackIconTheme(const char* name) { QIcon::setFallbackThemeName(QString::fromUtf8(name)); }

const IconImage& RenderSvgIcon(const std::string& svg, int size, double ratio) {
  static std::map<std::tuple<std::string, int, int>, IconImage> cache;
  const int pixels = size > 0 ? DevicePixels(size, ratio) : 0;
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
  out = IconImage{};
  if (!name || size <= 0) return false;
  const QIcon icon = QIcon::fromTheme(QString::fromUtf8(name));
  if (icon.isNull()) return false;
  const int pixels = DevicePixels(size, ratio);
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
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, image.width, image.height, source, 0, 0, image.width, image.height, blend);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
}
