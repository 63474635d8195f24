/*
 * Draws and measures UTF-8 text on a device context with Qt fonts. The calls that take a handle
 * build a QFont from the context's logical font at device scale and work in device pixels;
 * measured results are divided by the scale again for the caller. TextOut goes through Output,
 * which handles alignment and the current position, while DrawText splits, shortens and places its
 * lines itself. Both paint the background before the glyphs and end in RenderText, which picks one
 * of three targets in this order: a vector painter, a recorder, or the pixels of a surface.
 */
#include "platform/gdi/text/GdiText.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/text/GdiFontMapping.h"
#include "platform/gdi/GdiPixelOps.h"

namespace {
QFont MakeFont(const LOGFONT& lf, double deviceHeight);
}

QFont QFontFromLogFont(const LOGFONT& font) {
  return MakeFont(font, std::abs(static_cast<double>(font.lfHeight)));
}

namespace {

// deviceHeight is the height's magnitude in device pixels; the sign and the zero case are read
// from lf.lfHeight, so both must describe the same font.
QFont MakeFont(const LOGFONT& lf, double deviceHeight) {
  const QString face = QString::fromUtf8(lf.lfFaceName);
  QFont font(face.isEmpty() ? QStringLiteral("sans-serif") : face);
  if ((lf.lfPitchAndFamily & 3) == 1) font.setStyleHint(QFont::Monospace);
  // Weight 0 means no preference and becomes normal; other values are held to 100 to 900, so 1000
  // becomes 900.
  const LONG weight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp<LONG>(lf.lfWeight, 100, 900);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  if (lf.lfQuality == NONANTIALIASED_QUALITY) font.setStyleStrategy(QFont::NoAntialias);
  if (lf.lfHeight < 0) {
    // Character height: the em size.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(deviceHeight))));
  } else {
    // Cell height (0: the usual 16-pixel cell): ascent plus descent.
    const double cell = lf.lfHeight == 0 ? 16.0 : deviceHeight;
    // Qt sizes a font by its em, not its cell, so the cell height is only a first guess to measure
    // with.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cell))));
    const QFontMetricsF fm(font);
    const double got = fm.ascent() + fm.descent();
    if (got > 0) {
      // Corrects the guess by what it measured: for a cell of 20 that came out as 24, 20 * 20 / 24
      // = 16.7 gives 17. Rounding can still leave the font too tall, so the loop steps down until
      // it is within half a pixel of the cell or reaches size 1.
      int size = std::max(1, static_cast<int>(std::lround(cell * cell / got)));
      font.setPixelSize(size);
      while (size > 1 && QFontMetricsF(font).ascent() + QFontMetricsF(font).descent() > cell + 0.5)
        font.setPixelSize(--size);
    }
  }
  return font;
}

// The vertical scale sets the size and its sign is dropped: a height of -12 at a scale of 2 or -2
// gives 24 pixels.
QFont DcFont(DeviceContextRecord* dc) {
  const LOGFONT& lf = dc->Font()->logFont;
  return MakeFont(lf, std::abs(lf.lfHeight) * std::fabs(dc->ScaleY()));
}

// count is in bytes, not characters, and a negative count means the text ends at its zero byte.
// Null gives an empty string whatever the count.
QString Text(const char* text, int count) {
  if (!text) return QString();
  const int n = count < 0 ? static_cast<int>(std::strlen(text)) : count;
  return QString::fromUtf8(text, n);
}

struct Box {
  int left, top, right, bottom;
};

// Fills a device rectangle with the background colour.
void FillBackground(DeviceContextRecord* dc, const Box& b) {
  if (QPainter* p = dc->Target() ? dc->Target()->VectorPainter() : nullptr) {
    const COLORREF c = dc->St().bkColor;
    p->fillRect(QRect(b.left, b.top, b.right - b.left, b.bottom - b.top),
                QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff));
    return;
  }
  std::vector<PixelSpan> spans;
  for (int y = b.top; y < b.bottom; ++y) spans.push_back({y, b.left, b.right});
  PaintSource src;
  src.fg = PixelFromColor(dc->St().bkColor);
  dc->PaintSpans(spans, src, R2_COPYPEN);
}

// Draws one line of text whose cell's top-left is at (x, y) in device pixels,
// optionally clipped to a box; positions, when given, place each character.
void RenderText(DeviceContextRecord* dc, const QFont& font, const QString& text, double x, double y,
                const Box* clip, const std::vector<double>* positions, int underlineIndex) {
  if (QPainter* p = dc->Target() ? dc->Target()->VectorPainter() : nullptr) {
    // Vector text: the glyphs go to the page as text.
    if (text.isEmpty()) return;
    const COLORREF c = dc->St().textColor;
    p->save();
    if (clip)
      p->setClipRect(
          QRect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top));
    p->setFont(font);
    p->setPen(QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff));
    // Qt places text by its baseline while y is the top of the cell, so the ascent is added.
    const double baseline = y + QFontMetricsF(font).ascent();
    if (positions) {
      for (int i = 0; i < text.size(); ++i)
        p->drawText(QPointF(x + (*positions)[static_cast<std::size_t>(i)], baseline),
                    QString(text[i]));
    } else {
      p->drawText(QPointF(x, baseline), text);
    }
    p->restore();
    return;
  }
  if (dc->recorder) {
    // A recording DC takes the glyphs as their outlines, filled in the text
    // colour, so that the picture shows the same letters everywhere.
    if (text.isEmpty()) return;
    const double baseline = y + QFontMetricsF(font).ascent();
    QPainterPath outline;
    if (positions) {
      for (int i = 0; i < text.size(); ++i)
        outline.addText(QPointF(x + (*positions)[static_cast<std::size_t>(i)], baseline), font,
                        QString(text[i]));
    } else {
      outline.addText(QPointF(x, baseline), font, text);
    }
    std::vector<Figure2D> figures;
    for (const QPolygonF& polygon : outline.toSubpathPolygons()) {
      Figure2D f;
      f.closed = true;
      for (const QPointF& point : polygon) f.points.push_back(PointD{point.x(), point.y()});
      if (f.points.size() > 2) figures.push_back(std::move(f));
    }
    BrushObject brush;
    brush.style = BS_SOLID;
    brush.color = dc->St().textColor;
    if (!figures.empty()) dc->recorder->Fill(figures, true, brush);
    return;
  }
  PixelSurface* s = dc->Surface();
  if (!s || text.isEmpty()) return;
  const QFontMetricsF fm(font);
  // With positions, the last entry is where the last character starts, so the widest glyph's width
  // is added to cover that character.
  const double width = positions && !positions->empty() ? positions->back() + fm.maxWidth()
                                                        : fm.horizontalAdvance(text);
  const double height = fm.ascent() + fm.descent();
  // Room for italic overhang and glyphs that reach past their advance.
  const int pad = static_cast<int>(std::ceil(height / 2)) + 2;
  // The mask's origin lies on whole pixels, pad to the left of the text and above it. With x =
  // 10.4 and pad 12, ox is -2 and the text starts at 12.4 inside the mask, so the fraction of a
  // pixel is kept.
  const int ox = static_cast<int>(std::floor(x)) - pad;
  const int oy = static_cast<int>(std::floor(y)) - pad;
  const int w = static_cast<int>(std::ceil(width)) + 2 * pad;
  const int h = static_cast<int>(std::ceil(height)) + 2 * pad;
  // Bounds the mask to 2^26 pixels, 256 MB at four bytes each, with the product taken in 64 bits
  // so that it cannot overflow; a larger text is not drawn.
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > (1LL << 26)) return;
  QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    // The block ends this painter before the mask's pixels are read.
    QPainter p(&mask);
    p.setFont(font);
    // White on transparent makes the mask's alpha the glyph coverage; the text colour comes in
    // only at the blend.
    p.setPen(Qt::white);
    p.setRenderHint(QPainter::TextAntialiasing, font.styleStrategy() != QFont::NoAntialias);
    const double bx = x - ox;
    const double by = y - oy + fm.ascent();
    if (positions) {
      for (int i = 0; i < text.size(); ++i)
        p.drawText(QPointF(bx + (*positions)[static_cast<std::size_t>(i)], by), QString(text[i]));
    } else {
      p.drawText(QPointF(bx, by), text);
    }
    if (underlineIndex >= 0 && underlineIndex < text.size()) {
      const double ux = bx + fm.horizontalAdvance(text.left(underlineIndex));
      const double uw = fm.horizontalAdvance(text.mid(underlineIndex, 1));
      const double uy = by + fm.underlinePos();
      p.fillRect(QRectF(ux, uy, uw, std::max(1.0, fm.lineWidth())), Qt::white);
    }
  }
  const std::uint32_t color = PixelFromColor(dc->St().textColor);
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (int row = 0; row < h; ++row) {
    const int dy = oy + row;
    if (clip && (dy < clip->top || dy >= clip->bottom)) continue;
    const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(row));
    // a0 and a1 stay within the mask's columns even when the clip is wider, since dx - ox indexes
    // the mask row.
    int a0 = ox, a1 = ox + w;
    if (clip) {
      a0 = std::max(a0, clip->left);
      a1 = std::min(a1, clip->right);
    }
    dc->ForEachVisibleSpan(s, dy, a0, a1, [&](int a, int b) {
      for (int dx = a; dx < b; ++dx) {
        const unsigned cover = qAlpha(line[dx - ox]);
        if (cover == 0) continue;
        const std::uint32_t d = s->Read(dx, dy);
        std::uint32_t out = 0;
        // Blends byte by byte, and adding 127 rounds to nearest. Text 255 over 0 at cover 128
        // gives (32640 + 127) / 255 = 128, and cover 255 gives exactly the text colour.
        for (int c = 0; c < 3; ++c) {
          const unsigned t = (color >> (8 * c)) & 0xff;
          const unsigned v = (d >> (8 * c)) & 0xff;
          out |= ((t * cover + v * (255 - cover) + 127) / 255) << (8 * c);
        }
        // Text, like other drawing, leaves 0 in the alpha byte.
        s->Write(dx, dy, out);
        left = std::min(left, dx);
        right = std::max(right, dx + 1);
        top = std::min(top, dy);
        bottom = std::max(bottom, dy + 1);
      }
    });
  }
  dc->Touch(left, top, right, bottom);
}

// Rounds both corners and then orders them, since a negative scale swaps them: device x 50 and 10
// give left 10 and right 50.
Box DeviceBox(DeviceContextRecord* dc, const RECT& r) {
  const PointD a = dc->ToDevice(r.left, r.top);
  const PointD b = dc->ToDevice(r.right, r.bottom);
  const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
  const int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Output of TextOut and ExtTextOut: alignment, background and the text.
BOOL Output(DeviceContextRecord* dc, int x, int y, UINT options, const RECT* rect,
            const QString& text, const int* advances) {
  const QFont font = DcFont(dc);
  const QFontMetricsF fm(font);
  std::vector<double> positions;
  double width = fm.horizontalAdvance(text);
  if (advances) {
    double at = 0;
    // advances must hold one entry per UTF-16 unit of the text. They are logical widths, so 10 and
    // 8 at a scale of 2 put the characters at 0 and 20 and make the width 36.
    for (int i = 0; i < text.size(); ++i) {
      positions.push_back(at);
      at += advances[i] * std::fabs(dc->ScaleX());
    }
    width = at;
  }
  const UINT align = dc->St().textAlign;
  const bool updateCp = (align & TA_UPDATECP) != 0;
  PointD ref =
      updateCp ? dc->ToDevice(dc->St().position.x, dc->St().position.y) : dc->ToDevice(x, y);
  double left = ref.x;
  // TA_CENTER contains the TA_RIGHT bit, so it is tested first and against its full mask;
  // TA_BASELINE and TA_BOTTOM below are related in the same way.
  if ((align & TA_CENTER) == TA_CENTER) {
    left -= width / 2;
  } else if (align & TA_RIGHT) {
    left -= width;
  }
  double top = ref.y;
  if ((align & TA_BASELINE) == TA_BASELINE) {
    top -= fm.ascent();
  } else if (align & TA_BOTTOM) {
    top -= fm.ascent() + fm.descent();
  }
  Box clipBox{};
  const bool clipped = rect && (options & ETO_CLIPPED);
  if (rect) clipBox = DeviceBox(dc, *rect);
  // The opaque rectangle goes down first, then the cell behind the text, then the glyphs; another
  // order would cover what was drawn.
  if (rect && (options & ETO_OPAQUE)) FillBackground(dc, clipBox);
  if (dc->St().bkMode == OPAQUE) {
    Box cell{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
             static_cast<int>(std::lround(left + width)),
             static_cast<int>(std::lround(top + fm.ascent() + fm.descent()))};
    if (clipped) {
      cell.left = std::max(cell.left, clipBox.left);
      cell.top = std::max(cell.top, clipBox.top);
      cell.right = std::min(cell.right, clipBox.right);
      cell.bottom = std::min(cell.bottom, clipBox.bottom);
    }
    FillBackground(dc, cell);
  }
  RenderText(dc, font, text, left, top, clipped ? &clipBox : nullptr,
             advances ? &positions : nullptr, -1);
  if (updateCp && (align & TA_CENTER) != TA_CENTER) {
    // The position moves past the text in the direction it was written.
    const double move = (align & TA_RIGHT) ? -width : width;
    const PointD end = dc->ToLogical(ref.x + move, ref.y);
    dc->St().position.x = static_cast<LONG>(std::lround(end.x));
  }
  return TRUE;
}

// Removes the '&' prefix marks; returns the index of the character to
// underline, or -1.
int StripPrefix(QString& line) {
  int underline = -1;
  QString out;
  for (int i = 0; i < line.size(); ++i) {
    // A doubled mark gives one literal '&', and a mark at the very end is kept. "R&&D &x" becomes
    // "R&D x" with index 4; only the first marked character is reported.
    if (line[i] == QLatin1Char('&') && i + 1 < line.size()) {
      ++i;
      if (line[i] != QLatin1Char('&') && underline < 0) underline = static_cast<int>(out.size());
    }
    out.append(line[i]);
  }
  line = out;
  return underline;
}

// Shortens a line with "..." at its end until it fits the width.
QString Ellipsize(const QFontMetricsF& fm, const QString& line, double width) {
  if (fm.horizontalAdvance(line) <= width) return line;
  const QString dots = QStringLiteral("...");
  for (int n = static_cast<int>(line.size()) - 1; n > 0; --n) {
    const QString candidate = line.left(n) + dots;
    if (fm.horizontalAdvance(candidate) <= width) return candidate;
  }
  // Even the dots alone may be wider than the width; they are returned all the same.
  return dots;
}

}  // namespace

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  // Null text is accepted only with a count of 0, which stands for an empty string.
  if (!dc || (!text && count != 0)) return FALSE;
  return Output(dc, x, y, 0, nullptr, Text(text, count), nullptr);
}

namespace {

// The line with each tab replaced by the blanks that reach the next stop of
// eight average character widths.
QString ExpandTabs(const QFontMetricsF& fm, const QString& line) {
  if (!line.contains(QLatin1Char('\t'))) return line;
  // The lower limits of 1 keep the two divisions below away from zero.
  const double stop = 8 * std::max(1.0, fm.averageCharWidth());
  const double blank = std::max(1.0, fm.horizontalAdvance(QLatin1Char(' ')));
  QString out;
  for (const QChar c : line) {
    if (c != QLatin1Char('\t')) {
      out += c;
      continue;
    }
    const double at = fm.horizontalAdvance(out);
    // Text that ends exactly on a stop moves to the next one. With stops every 56 pixels, text 30
    // wide and blanks of 4, (56 - 30) / 4 = 6.5 gives 7 blanks.
    const double next = (std::floor(at / stop) + 1) * stop;
    out +=
        QString(std::max(1, static_cast<int>(std::lround((next - at) / blank))), QLatin1Char(' '));
  }
  return out;
}

}  // namespace

// Works in two passes: the first prepares and measures the lines, the second draws them, and
// DT_CALCRECT returns between the two. The result is 0 for a bad handle or a null rectangle,
// otherwise a height in logical units.
int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !rect) return 0;
  const QFont font = DcFont(dc);
  const QFontMetricsF fm(font);
  const QString all = Text(text, count);
  QStringList lines;
  if (format & DT_SINGLELINE) {
    QString one = all;
    // The pair is replaced first; otherwise it would turn into two blanks.
    one.replace(QLatin1String("\r\n"), QLatin1String(" "));
    one.replace(QLatin1Char('\n'), QLatin1Char(' '));
    one.replace(QLatin1Char('\r'), QLatin1Char(' '));
    lines << one;
  } else {
    QString norm = all;
    norm.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines = norm.split(QLatin1Char('\n'));
  }
  const Box box = DeviceBox(dc, *rect);
  const double lineHeight = fm.ascent() + fm.descent();
  std::vector<int> underline;
  double widest = 0;
  for (QString& line : lines) {
    // Tabs go before the prefix marks, so that the underline index counts the blanks put in for
    // them.
    if (format & DT_EXPANDTABS) line = ExpandTabs(fm, line);
    underline.push_back((format & DT_NOPREFIX) ? -1 : StripPrefix(line));
    if (format & DT_END_ELLIPSIS) {
      const QString shorter = Ellipsize(fm, line, box.right - box.left);
      // A shortened line gives up its underline, since the marked character may have been cut off.
      if (shorter != line) underline.back() = -1;
      line = shorter;
    }
    widest = std::max(widest, fm.horizontalAdvance(line));
  }
  const double totalHeight = lineHeight * lines.size();
  const double sy = std::fabs(dc->ScaleY());
  const double sx = std::fabs(dc->ScaleX());
  if (format & DT_CALCRECT) {
    // Only right and bottom change, rounded up so that the rectangle is not a fraction too small
    // for the text. Nothing is drawn.
    rect->right = rect->left + static_cast<LONG>(std::ceil(widest / sx));
    rect->bottom = rect->top + static_cast<LONG>(std::ceil(totalHeight / sy));
    return static_cast<int>(std::ceil(totalHeight / sy));
  }
  double top = box.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      top = box.top + ((box.bottom - box.top) - lineHeight) / 2;
    } else if (format & DT_BOTTOM) {
      top = box.bottom - lineHeight;
    }
  }
  const bool clip = (format & DT_NOCLIP) == 0;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const double w = fm.horizontalAdvance(line);
    double left = box.left;
    if (format & DT_CENTER) {
      left = box.left + ((box.right - box.left) - w) / 2;
    } else if (format & DT_RIGHT) {
      left = box.right - w;
    }
    const double y = top + i * lineHeight;
    if (dc->St().bkMode == OPAQUE) {
      Box cell{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(y)),
               static_cast<int>(std::lround(left + w)),
               static_cast<int>(std::lround(y + lineHeight))};
      if (clip) {
        cell.left = std::max(cell.left, box.left);
        cell.top = std::max(cell.top, box.top);
        cell.right = std::min(cell.right, box.right);
        cell.bottom = std::min(cell.bottom, box.bottom);
      }
      FillBackground(dc, cell);
    }
    RenderText(dc, font, line, left, y, clip ? &box : nullptr, nullptr,
               underline[static_cast<std::size_t>(i)]);
  }
  // Measures from the top of the box to the bottom of the text. At scale 1, a centred line of 20
  // in a box 100 high starts at 40, so 60 is returned; without the two flags the result is the
  // text's own height, 20.
  const double bottom = top + totalHeight - box.top;
  return static_cast<int>(
      std::lround(((format & (DT_VCENTER | DT_BOTTOM)) ? bottom : totalHeight) / sy));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !metrics) return FALSE;
  const LOGFONT& lf = dc->Font()->logFont;
  const QFont font = DcFont(dc);
  const QFontMetricsF fm(font);
  const double sy = std::fabs(dc->ScaleY());
  const double sx = std::fabs(dc->ScaleX());
  auto ly = [&](double v) { return static_cast<LONG>(std::lround(v / sy)); };
  auto lx = [&](double v) { return static_cast<LONG>(std::lround(v / sx)); };
  TEXTMETRIC tm{};
  tm.tmAscent = ly(fm.ascent());
  tm.tmDescent = ly(fm.descent());
  // Adds the rounded parts instead of rounding the sum, so that ascent and descent match the
  // height exactly; GetTextExtentPoint32 rounds the same way and its cy agrees.
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // The part of the cell beyond the em size, held at 0 for fonts whose cell is smaller than their
  // em.
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - ly(font.pixelSize()));
  tm.tmExternalLeading = std::max<LONG>(0, ly(fm.leading()));
  tm.tmAveCharWidth = lx(fm.averageCharWidth());
  tm.tmMaxCharWidth = lx(fm.maxWidth());
  tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 32;
  tm.tmLastChar = 126;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmItalic = lf.lfItalic;
  tm.tmUnderlined = lf.lfUnderline;
  tm.tmStruckOut = lf.lfStrikeOut;
  // Bit 0 set means a variable-pitch font; outline fonts also set 0x2 and 0x4.
  tm.tmPitchAndFamily = static_cast<BYTE>((QFontInfo(font).fixedPitch() ? 0 : 1) | 0x6);
  tm.tmCharSet = lf.lfCharSet;
  *metrics = tm;
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, const char* text, int count, SIZE* size) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !size || (!text && count != 0)) return FALSE;
  const QFontMetricsF fm(DcFont(dc));
  const double w = fm.horizontalAdvance(Text(text, count));
  // An empty text gives a cx of 0 but still the full cell height in cy.
  size->cx = static_cast<LONG>(std::lround(w / std::fabs(dc->ScaleX())));
  size->cy = static_cast<LONG>(std::lround(fm.ascent() / std::fabs(dc->ScaleY())) +
                               std::lround(fm.descent() / std::fabs(dc->ScaleY())));
  return TRUE;
}
