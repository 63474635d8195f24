/*
 * Writes artwork as text: a header of %% comment lines, then colours and path points with short
 * operators, then closing lines. Opening the file is left to CPSOut. A path runs from BeginPath
 * through its points to ClosePath, which writes nothing but sets a flag; the next Fill or Stroke
 * reads that flag to end the group that BeginPath opened. The polygon methods are built from
 * MoveTo, LineTo and ClosePath, and leave BeginPath and painting to the caller.
 */
#include "exchange/GADOut.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/logs/Trace.h"

namespace {

std::string LocalDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

}  // namespace

CGADOut::CGADOut() {
  fileName_.clear();
  flipY_ = 1;
  error_ = 0;
  outputScale_ = 72.0f;
  hpglMode_ = 0;
}

int CGADOut::OpenFile(const char* path, int append) {
  try {
    return CPSOut::OpenFile(path, append);
  } catch (const CPSOutError&) {
    // The failure is traced here and passed on, so callers must still handle CPSOutError.
    TraceMsg("CGADOut: cannot open file %s", path ? path : "");
    throw;
  }
}

int CGADOut::WriteHeader(LONG left, LONG top, LONG right, LONG bottom, LONG artLeft, LONG artTop,
                         LONG artRight, LONG artBottom, const char*) {
  SetBounds(left, top, right, bottom);
  std::string text = "%%Creator: Orvanta\r\n%%BoundingBox: ";
  text += FormatCoord(left) + ' ' + FormatCoord(top) + ' ' + FormatCoord(right) + ' ' +
          FormatCoord(bottom) + "\r\n%%ArtBox: ";
  text += FormatCoord(artLeft) + ' ' + FormatCoord(artTop) + ' ' + FormatCoord(artRight) + ' ' +
          FormatCoord(artBottom) + "\r\n%%Title: ";
  // The title is the target path when one is set, else the file name; the unnamed last parameter
  // plays no part.
  text += targetPath_.empty() ? fileName_ : targetPath_;
  text += "\r\n%%CreationDate: " + LocalDate() + "\r\n%%EndComments\r\n1.0 ver\r\nin\r\n";
  Write(text.c_str());
  return GetError() == 0 ? 1 : 0;
}

int CGADOut::WriteTrailer() { return Write("end\r\n"); }

int CGADOut::EndPage() { return Write("%%PageTrailer\r\n%%Trailer\r\n%%EOF"); }

void CGADOut::ToCMYK(COLORREF color, double out[4]) {
  // A COLORREF holds red in its lowest byte. Red 128, green 64, blue 0 gives k = 127/255, or
  // 0.498, and then c = 0, m = 64/128 = 0.5 and y = 1.
  const double c = 1.0 - (color & 0xFF) / 255.0;
  const double m = 1.0 - ((color >> 8) & 0xFF) / 255.0;
  const double y = 1.0 - ((color >> 16) & 0xFF) / 255.0;
  const double k = std::min({c, m, y});
  // Pure black makes k 1 and the divisor below zero, so it is set apart and gets all four inks in
  // full.
  if (k >= 1.0) {
    out[0] = out[1] = out[2] = 1.0;
  } else {
    out[0] = (c - k) / (1.0 - k);
    out[1] = (m - k) / (1.0 - k);
    out[2] = (y - k) / (1.0 - k);
  }
  out[3] = k;
}

int CGADOut::SetRGBColor(COLORREF color) {
  double cmyk[4];
  ToCMYK(color, cmyk);
  const std::string line = FormatFraction(cmyk[0]) + ' ' + FormatFraction(cmyk[1]) + ' ' +
                           FormatFraction(cmyk[2]) + ' ' + FormatFraction(cmyk[3]) + " k\r\n";
  return Write(line.c_str());
}

int CGADOut::BeginPathNV() { return BeginPath(); }

int CGADOut::BeginPath() {
  // A new path starts without colours, as every driver's does, so that a
  // stroke-only graphic is not filled with the colour of the one before.
  fillColor_.Clear();
  strokeColor_.Clear();
  pathClosed_ = 0;
  return Write("u\r");
}

int CGADOut::ClosePath() {
  // Paint clears closed_ once it has ended the group, while pathClosed_ stays set until the next
  // BeginPath.
  closed_ = true;
  pathClosed_ = 1;
  return 1;
}

int CGADOut::Paint(const char* op) {
  Write(op);
  // The group ends after the first paint that follows ClosePath; another paint of the same path
  // writes its operator alone. The answer is 1 whatever Write reports, so errors must be read from
  // GetError.
  if (closed_) {
    closed_ = false;
    Write("U\r");
  }
  return 1;
}

int CGADOut::Fill() { return Paint("f\r"); }

int CGADOut::Stroke(int) { return Paint("s\r"); }

int CGADOut::MoveTo(LONG x, LONG y) {
  TraceMsg("CGADOut::MoveTo(%d,%d)", static_cast<int>(x), static_cast<int>(y));
  return WritePathPoint(x, y, "m", false);
}

int CGADOut::LineTo(LONG x, LONG y) {
  TraceMsg("CGADOut::LineTo(%d,%d)", static_cast<int>(x), static_cast<int>(y));
  return WritePathPoint(x, y, "l", true);
}

int CGADOut::CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) {
  return WritePathCurve(x1, y1, x2, y2, x3, y3, "c");
}

int CGADOut::BeginHPGL() {
  hpglMode_ = 1;
  return Write("%%BeginHPGL\r%%PA;\r\n");
}

int CGADOut::EndHPGL() {
  hpglMode_ = 0;
  return Write("%%EndHPGL\r\n");
}

int CGADOut::Polygon(const POINT* points, int count, int) { return Polygon(points, count); }

int CGADOut::Polygon(const POINT* points, int count) {
  // An empty polygon writes nothing and still answers 1 unless an error is pending. A single point
  // gives a MoveTo and a close.
  if (points && count > 0) {
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) LineTo(points[i].x, points[i].y);
    ClosePath();
  }
  return GetError() == 0 ? 1 : 0;
}

int CGADOut::PolyPolygon(const POINT* points, const int* counts, int polygons) {
  if (points && counts) {
    for (int i = 0; i < polygons; ++i) {
      // Counts of zero or less own no points, so the pointer stays put. Counts of 3, 0 and 4 draw
      // from points 0 and 3.
      if (counts[i] <= 0) continue;
      Polygon(points, counts[i]);
      points += counts[i];
    }
  }
  return GetError() == 0 ? 1 : 0;
}
