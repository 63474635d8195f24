// The driver scripts behind the EPS fixtures of tests/fixtures/eps: each
// draws through an output driver what its fixture holds, so that the
// writer's text and Ghostscript's picture of it can both be checked.
#pragma once

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "bitmaps/Color6.h"
#include "bitmaps/LeadBitmap.h"
#include "exchange/PSOut.h"

namespace eps_scripts {

inline CColor6 Rgb(COLORREF c) { return CColor6(nullptr, nullptr, c); }

inline CColor6 Process(float c, float m, float y, float k, const char* name) {
  CColor6 color;
  color.SetProcess(c, m, y, k, name);
  return color;
}

inline CColor6 Gold() {
  CColor6 color = Process(0, 20, 100, 5, "Gold");
  color.ConvertToSpot();
  return color;
}

// Every driver of a fixture writes points: 1000 device units a point.
inline void Begin(CPSOut& out, const std::string& path, LONG right, LONG bottom) {
  out.OpenFile(path.c_str(), 0);
  out.SetOutputScale(0.001f);
  out.WriteHeader(0, 0, right, bottom, 0, 0, right, bottom, "");
}

inline void End(CPSOut& out) {
  out.EndPage();
  out.CloseFile();
}

// Two compound paths (fill and stroke with a hole; stroke first with a
// spot fill and a curve), a fill-only and a stroke-only path.
inline void Paths(CPSOut& out, const std::string& path) {
  Begin(out, path, 216000, 72000);
  out.BeginPath();
  out.SetFillColor(Rgb(0x0000FF));
  out.SetStrokeColor(Process(100, 0, 0, 0, "Cyan"));
  out.SetLineWidth(1.5);
  out.SetLineJoin(1);
  out.SetLineCap(2);
  out.MoveTo(9000, 9000);
  out.LineTo(63000, 9000);
  out.LineTo(63000, 63000);
  out.EndLoop(1, PSLOOP_FILL | PSLOOP_STROKE);
  out.MoveTo(45000, 15000);
  out.LineTo(57000, 27000);
  out.LineTo(57000, 15000);
  out.EndLoop(1, PSLOOP_FILL | PSLOOP_STROKE | PSLOOP_END);

  out.BeginPath();
  out.SetFillColor(Gold());
  out.SetStrokeColor(Rgb(0x00FF00));
  out.SetLineWidth(4.0);
  out.SetLineJoin(0);
  out.SetLineCap(0);
  out.MoveTo(81000, 9000);
  out.LineTo(135000, 9000);
  out.CurveTo(135000, 40000, 120000, 63000, 81000, 63000);
  out.ClosePathFillAndStroke(1);

  out.BeginPath();
  out.SetFillColor(Rgb(0x996633));
  out.MoveTo(153000, 9000);
  out.LineTo(207000, 9000);
  out.LineTo(207000, 27000);
  out.LineTo(153000, 27000);
  out.EndLoop(0, PSLOOP_FILL | PSLOOP_END);

  out.BeginPath();
  out.SetStrokeColor(Rgb(0xFF0000));
  out.SetLineWidth(2.0);
  out.SetLineCap(1);
  out.MoveTo(153000, 45000);
  out.LineTo(207000, 63000);
  out.EndLoop(0, PSLOOP_STROKE | PSLOOP_END);
  End(out);
}

// A red square clipped to the middle, then a text and a text of lines.
inline void ClipText(CPSOut& out, const std::string& path) {
  Begin(out, path, 72000, 72000);
  out.GSave();
  out.BeginMask();
  out.BeginPathElement();
  out.BeginPath();
  out.Rectangle(9000, 9000, 63000, 63000);
  out.ClosePathAndFill();
  out.EndPathElement();
  out.BeginGroup();
  out.EndClip();
  out.BeginPath();
  out.SetFillColor(Rgb(0x0000FF));
  out.Rectangle(0, 0, 72000, 72000);
  out.ClosePathAndFill();
  out.EndGroup();
  out.EndMask();
  out.GRestore();
  out.SetRGBColor(0xFF0000);
  out.ShowText(9000, 66000, "Helvetica", 12000, "a(b\\c");
  out.ShowTextLines(9000, 36000, "Helvetica", 12000, "one\n\r\ntwo");
  End(out);
}

// A bitmap of the depth, w x 2 pixels: the top row one colour, the bottom
// row another (0xRRGGBB).
inline void TwoRows(CLeadBitmap& bitmap, int w, int bits, unsigned top, unsigned bottom) {
  bitmap.Create(w, 2, bits);
  for (int x = 0; x < w; ++x) {
    bitmap.SetPixel(x, 0, 0xFF000000u | top);
    bitmap.SetPixel(x, 1, 0xFF000000u | bottom);
  }
}

inline void Images(CPSOut& out, const std::string& path) {
  Begin(out, path, 90000, 36000);
  CLeadBitmap twelve;
  TwoRows(twelve, 12, 32, 0xFF0000, 0x0000FF);
  out.DrawBitmap(0, 0, 36000, 6000, &twelve, 0, "", "", 0, 1, 0, 0.0);
  CLeadBitmap thirteen;
  TwoRows(thirteen, 13, 24, 0x00FF00, 0x000000);
  out.DrawBitmap(36000, 12000, 75000, 18000, &thirteen, 0, "", "", 0, 1, 0, 0.0);
  End(out);
}

inline void Hpgl(CPSOut& out, const std::string& path) {
  Begin(out, path, 72000, 72000);
  out.BeginHPGL();
  out.MoveTo(0, 72000);
  out.CurveTo(0, 0, 72000, 0, 72000, 72000);
  out.EndHPGL();
  End(out);
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file with its creation date replaced by the fixtures' placeholder.
inline std::string WithoutDate(const std::string& text) {
  static const std::regex date("%%CreationDate: [0-9]{2}/[0-9]{2}/[0-9]{2}\r\n");
  return std::regex_replace(text, date, "%%CreationDate: MM/DD/YY\r\n");
}

}  // namespace eps_scripts
