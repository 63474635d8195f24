// The GAD writer: a compact PostScript dialect for cutting programs, with
// one-letter path operators ("m", "l", "c", "f", "s"), each path bracketed
// by "u" and, when it was closed, "U", colours as CMYK with "k", an art box
// in the header and a page trailer ending in "%%EOF". What it does not
// replace (the close-and-paint operations among them) writes the
// PostScript of CPSOut.
#pragma once

#include "exchange/PSOut.h"

class CGADOut : public CPSOut {
 public:
  CGADOut();

  int OpenFile(const char* path, int append) override;
  int WriteHeader(LONG left, LONG top, LONG right, LONG bottom, LONG artLeft, LONG artTop,
                  LONG artRight, LONG artBottom, const char* comments) override;
  int WriteTrailer() override;
  int EndPage() override;
  int SetRGBColor(COLORREF color) override;
  int BeginPathNV() override;
  int BeginPath() override;
  int EndPath() override { return 1; }
  bool TakesImageAlpha() override { return false; }
  int ClosePath() override;
  int Fill() override;
  int Stroke(int unused) override;
  int MoveTo(LONG x, LONG y) override;
  int LineTo(LONG x, LONG y) override;
  int CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) override;
  int BeginHPGL() override;
  int EndHPGL() override;
  int ClipToPath() override { return 0; }
  int QueryFeature(int) override { return 0; }
  int Polygon(const POINT* points, int count, int close) override;
  int PolyPolygon(const POINT* points, const int* counts, int polygons) override;

  // MoveTo the first point, LineTo the others, ClosePath.
  int Polygon(const POINT* points, int count);
  // Answers 1 whatever it is asked.
  int QueryOption(int, int, int, int, int) { return 1; }

  // The four CMYK fractions (cyan, magenta, yellow, black) of a COLORREF
  // (red in the lowest byte): black gives 1 1 1 1.
  static void ToCMYK(COLORREF color, double out[4]);
  bool IsClosedFlagSet() const { return closed_; }

 private:
  // Writes "f" or "s" and the group's closing "U" after a closed path.
  int Paint(const char* op);
  bool closed_ = false;
};
