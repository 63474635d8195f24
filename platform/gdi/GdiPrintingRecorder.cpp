/*
 * Draws the fills, strokes and bitmaps of a printer DC with Qt on the open page. A drawing call
 * gets its painter from Begin, which sets the DC's current clip on it first; without an open page
 * Begin answers null and the call does nothing. Figures become a QPainterPath and bitmaps a
 * top-down QImage before they are painted. Background, miter limit and clip are read from the DC's
 * state at the moment of the call, so they must be set before it.
 */
#include "platform/gdi/GdiPrintingRecorder.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A COLORREF keeps red in its low byte: 0x0000FF gives (255, 0, 0).
QColor ColorOf(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The fill rule matters to Fill only. Figures that are not closed keep their gap when stroked,
// while a fill joins their ends anyway.
QPainterPath PathOf(const std::vector<Figure2D>& figures, bool winding) {
  QPainterPath path;
  path.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
  for (const Figure2D& f : figures) {
    // Without this, points[0] would be read from an empty vector.
    if (f.points.empty()) continue;
    path.moveTo(f.points[0].x, f.points[0].y);
    for (std::size_t i = 1; i < f.points.size(); ++i) path.lineTo(f.points[i].x, f.points[i].y);
    if (f.closed) path.closeSubpath();
  }
  return path;
}

Qt::BrushStyle HatchOf(int hatch) {
  switch (hatch) {
    case HS_HORIZONTAL: return Qt::HorPattern;
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
  }
}

// The bitmap of a DIB as an image of its rows top-down; null for depths the
// drawing layer does not read.
QImage ImageOfDib(const BITMAPINFO& info, const void* bits) {
  const BITMAPINFOHEADER& h = info.bmiHeader;
  const int w = h.biWidth, height = std::abs(h.biHeight);
  if (w <= 0 || height == 0 || !bits) return {};
  // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 =
  // 16 bytes for 15 bytes of colour.
  const int stride = (w * h.biBitCount + 31) / 32 * 4;
  const auto* src = static_cast<const std::uint8_t*>(bits);
  QImage image(w, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // A positive height means the bottom row is stored first: with 10 rows, y = 0 reads stored row
    // 9. A negative height is already top-down.
    const std::uint8_t* row = src + static_cast<std::size_t>(h.biHeight < 0 ? y : height - 1 - y) * stride;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    switch (h.biBitCount) {
      case 32:
        // Bytes lie as blue, green, red; the fourth is ignored, and qRgb makes the pixel opaque.
        for (int x = 0; x < w; ++x) out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
        break;
      case 24:
        for (int x = 0; x < w; ++x) out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        break;
      case 8:
      case 4:
      case 1: {
        // No stated colour count means a full table, 256 entries for 8 bits.
        const int count = h.biClrUsed ? static_cast<int>(h.biClrUsed) : (1 << h.biBitCount);
        for (int x = 0; x < w; ++x) {
          int index = 0;
          // Below 8 bits the leftmost pixel sits in the highest bits of its byte: the upper half
          // for 4 bits, bit 7 for 1 bit.
          if (h.biBitCount == 8) index = row[x];
          else if (h.biBitCount == 4) index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
          else index = (row[x / 8] >> (7 - x % 8)) & 1;
          // An index past the colour table gives black instead of reading beyond the table.
          const RGBQUAD q = index < count ? info.bmiColors[index] : RGBQUAD{0, 0, 0, 0};
          out[x] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
        break;
      }
      default:
        return {};
    }
  }
  return image;
}

}  // namespace

QPainter* GdiPrintingRecorder::Begin() {
  QPainter* p = page_ ? page_() : nullptr;
  if (!p) return nullptr;
  const DeviceContextRecord::State& st = dc_->St();
  if (st.hasClip) {
    QRegion region;
    // The xs of a band are pairs of left and right ends: top 5, bottom 7 and xs 10, 20, 30, 40
    // give two rectangles 10 wide and 2 high, at x 10 and x 30.
    for (const SpanRegion::Band& band : st.clip.Bands())
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
        region += QRect(band.xs[i], band.top, band.xs[i + 1] - band.xs[i], band.bottom - band.top);
    p->setClipRegion(region);
  } else {
    // The painter outlives a single call, so a clip left by an earlier drawing has to be switched
    // off.
    p->setClipping(false);
  }
  return p;
}

void GdiPrintingRecorder::Fill(const std::vector<Figure2D>& figures, bool winding,
                               const BrushObject& brush) {
  if (brush.style == BS_NULL) return;
  QPainter* p = Begin();
  if (!p) return;
  QBrush b(ColorOf(brush.color),
           brush.style == BS_HATCHED ? HatchOf(brush.hatch) : Qt::SolidPattern);
  // A hatch brush paints only its lines. In opaque mode the background colour goes down first to
  // fill the gaps; the other order would cover the hatch.
  if (brush.style == BS_HATCHED && dc_->St().bkMode == OPAQUE)
    p->fillPath(PathOf(figures, winding), ColorOf(dc_->St().bkColor));
  p->fillPath(PathOf(figures, winding), b);
}

void GdiPrintingRecorder::Stroke(const std::vector<Figure2D>& figures, const PenObject& pen,
                                 double deviceWidth) {
  if (pen.DashStyle() == PS_NULL) return;
  QPainter* p = Begin();
  if (!p) return;
  QPen q(ColorOf(pen.color));
  // Thinner pens, width 0 included, still draw one device pixel wide.
  q.setWidthF(std::max(1.0, deviceWidth));
  switch (pen.DashStyle()) {
    case PS_DASH: q.setStyle(Qt::DashLine); break;
    case PS_DOT:
    case PS_ALTERNATE: q.setStyle(Qt::DotLine); break;
    case 3: q.setStyle(Qt::DashDotLine); break;
    case 4: q.setStyle(Qt::DashDotDotLine); break;
    default: q.setStyle(Qt::SolidLine); break;
  }
  // Only extended pens have their cap and join bits read; other pens are round in both.
  const UINT cap = pen.extended ? (pen.style & PS_ENDCAP_MASK) : PS_ENDCAP_ROUND;
  const UINT join = pen.extended ? (pen.style & PS_JOIN_MASK) : PS_JOIN_ROUND;
  q.setCapStyle(cap == PS_ENDCAP_FLAT ? Qt::FlatCap
                : cap == PS_ENDCAP_SQUARE ? Qt::SquareCap
                                          : Qt::RoundCap);
  q.setJoinStyle(join == PS_JOIN_BEVEL ? Qt::BevelJoin
                 : join == PS_JOIN_MITER ? Qt::MiterJoin
                                         : Qt::RoundJoin);
  q.setMiterLimit(dc_->St().miterLimit);
  p->strokePath(PathOf(figures, false), q);
}

void GdiPrintingRecorder::Dib(const RECT& device, const RECT& source, const BITMAPINFO& info,
                              const void* bits, std::size_t, DWORD) {
  QPainter* p = Begin();
  if (!p) return;
  const QImage image = ImageOfDib(info, bits);
  if (image.isNull()) return;
  // Bottom-up bitmaps count the source rectangle from their bottom row.
  const int sw = source.right - source.left, sh = source.bottom - source.top;
  // The image is already top-down, so the rectangle is counted over: height 100, top 10 and 20
  // rows give sy = 100 - 10 - 20 = 70.
  const int sy = info.bmiHeader.biHeight > 0 ? image.height() - source.top - sh : source.top;
  QImage part = image.copy(source.left, sy, sw, sh);
  const int dw = device.right - device.left, dh = device.bottom - device.top;
  if (dw == 0 || dh == 0 || part.isNull()) return;
  // A negative extent asks for a flipped image. A device rectangle from left 200 to right 100 has
  // dw = -100: the part is mirrored sideways here and drawn at 100 with width 100.
  if (dw < 0 || dh < 0) part = part.mirrored(dw < 0, dh < 0);
  const QRect target(std::min(device.left, device.right), std::min(device.top, device.bottom),
                     std::abs(dw), std::abs(dh));
  // An enlarged bitmap keeps its pixels square and sharp as StretchDIBits
  // draws them (viewers would smooth a small image over a large area).
  if ((target.width() > part.width() || target.height() > part.height()) &&
      static_cast<long long>(target.width()) * target.height() <= 16LL * 1024 * 1024)
    part = part.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // When the part was not enlarged above, because the target is no larger or exceeds 16,777,216
  // pixels (4096 x 4096 still fits), the painter does the scaling itself.
  p->drawImage(target, part);
}
