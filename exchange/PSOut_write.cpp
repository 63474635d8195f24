// The PostScript text CPSOut writes for each operation: header, paths,
// colours, fills and strokes, texts, comments and the HPGL section.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/files/PathHelpers.h"
#include "exchange/PSNumber.h"
#include "exchange/PSOut.h"

namespace {

// The local date as MM/DD/YY.
std::string LocalDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

bool IsFontNameSafe(const char* name) {
  for (const char* p = name; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c <= ' ' || c >= 0x7F) return false;
    switch (c) {
      case '(':
      case ')':
      case '<':
      case '>':
      case '[':
      case ']':
      case '{':
      case '}':
      case '/':
      case '%':
        return false;
      default:
        break;
    }
  }
  return true;
}

// The text made safe for a PostScript string, line feeds as "\n" and
// carriage returns removed.
std::string ShowString(const char* text) {
  std::string out;
  for (const char* p = text; p && *p; ++p) {
    if (*p == '\\' || *p == '(' || *p == ')') {
      out += '\\';
      out += *p;
    } else if (*p == '\n') {
      out += "\\n";
    } else if (*p != '\r') {
      out += *p;
    }
  }
  return out;
}

// A line of coordinates in output units, each followed by the separator
// (the last by nothing), then the tail.
class CoordLine {
 public:
  void Add(const CPSOut& out, LONG value, char separator) {
    pos_ = AppendPSNumber(pos_, out.ToOutputUnits(value), 3);
    if (separator) *pos_++ = separator;
  }
  const char* Finish(const char* tail) {
    while (*tail) *pos_++ = *tail++;
    *pos_ = 0;
    return text_;
  }
  void Start(const char* head) {
    while (*head) *pos_++ = *head++;
  }

 private:
  char text_[6 * kPSNumberSize + 32];
  char* pos_ = text_;
};

}  // namespace

std::string CPSOut::EscapeString(const char* text) {
  std::string out;
  for (const char* p = text; p && *p; ++p) {
    if (*p == '\\' || *p == '(' || *p == ')') out += '\\';
    out += *p;
  }
  return out;
}

std::string CPSOut::FindFontLine(const char* fontName) {
  const char* name = fontName ? fontName : "";
  // A name with white space or a delimiter would end the name token early
  // and let the rest run as code: such a name goes in as a string.
  if (IsFontNameSafe(name)) return std::string("/") + name + " findfont\r\n";
  return "(" + EscapeString(name) + ") cvn findfont\r\n";
}

int CPSOut::WriteHeader(LONG left, LONG top, LONG right, LONG bottom, LONG, LONG, LONG, LONG,
                        const char* comments) {
  SetBounds(left, top, right, bottom);
  std::string text = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: ";
  text += FormatWhole(left) + ' ' + FormatWhole(top) + ' ' + FormatWhole(right) + ' ' +
          FormatWhole(bottom) + "\r\n";
  text += "%%Creator: Kestrova 7.0\r\n%%Title: ";
  text += GetFileBaseName(targetPath_.empty() ? fileName_.c_str() : targetPath_.c_str());
  text += "\r\n%%CreationDate: " + LocalDate() + "\r\n";
  text += "%%LanguageLevel: 2\r\n%%BeginComments\r\n";
  text += comments ? comments : "";
  text += "%%EndComments\r\n%%BeginProlog\r\n%%EndProlog\r\n%%BeginSetup\r\n%%EndSetup\r\n";
  Write(text.c_str());
  return GetError() == 0 ? 1 : 0;
}

int CPSOut::WriteTrailer() { return Write("end\r\n"); }

int CPSOut::EndPage() { return Write("showpage\r\n"); }

int CPSOut::BeginPath() {
  fillColor_.Clear();
  strokeColor_.Clear();
  pathClosed_ = 0;
  return Write("newpath\r\n");
}

int CPSOut::ClosePath() {
  pathClosed_ = 1;
  return Write("closepath\r\n");
}

int CPSOut::EndClip() {
  if (clipDepth_ > 0) --clipDepth_;
  return Write("clip\r\n");
}

int CPSOut::GSave() { return Write("gsave\r\n"); }

int CPSOut::GRestore() { return Write("grestore\r\n"); }

int CPSOut::MoveTo(LONG x, LONG y) {
  if (flipY_) y = FlipY(y);
  current_ = POINT{x, y};
  CoordLine line;
  if (hpglMode_) line.Start("%%PU");
  line.Add(*this, x, hpglMode_ ? ',' : ' ');
  line.Add(*this, y, 0);
  return Write(line.Finish(hpglMode_ ? "\r\n" : " moveto\r\n"));
}

int CPSOut::LineTo(LONG x, LONG y) {
  if (flipY_) y = FlipY(y);
  current_ = POINT{x, y};
  CoordLine line;
  if (hpglMode_) line.Start("%%PD");
  line.Add(*this, x, hpglMode_ ? ',' : ' ');
  line.Add(*this, y, 0);
  return Write(line.Finish(hpglMode_ ? "\r\n" : " lineto\r\n"));
}

int CPSOut::WritePathPoint(LONG x, LONG y, const char* op, bool penDown) {
  if (flipY_) y = FlipY(y);
  current_ = POINT{x, y};
  const std::string line = hpglMode_ ? std::string(penDown ? "%%PD" : "%%PU") + FormatCoord(x) +
                                           ',' + FormatCoord(y) + "\r\n"
                                     : FormatCoord(x) + ' ' + FormatCoord(y) + ' ' + op + "\r\n";
  return Write(line.c_str());
}

int CPSOut::WritePathCurve(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3, const char* op) {
  if (hpglMode_) return CurveToAsLines(x1, y1, x2, y2, x3, y3);
  if (flipY_) {
    y1 = FlipY(y1);
    y2 = FlipY(y2);
    y3 = FlipY(y3);
  }
  current_ = POINT{x3, y3};
  const std::string line = FormatCoord(x1) + ' ' + FormatCoord(y1) + ' ' + FormatCoord(x2) + ' ' +
                           FormatCoord(y2) + ' ' + FormatCoord(x3) + ' ' + FormatCoord(y3) + ' ' +
                           op + "\r\n";
  return Write(line.c_str());
}

int CPSOut::CurveToAsLines(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) {
  const double x0 = current_.x;
  const double y0 = flipY_ ? FlipY(current_.y) : current_.y;
  const double h = 1.0 / 16;
  // Forward differences of the cubic in power form.
  const double ax = -x0 + 3.0 * x1 - 3.0 * x2 + x3;
  const double ay = -y0 + 3.0 * y1 - 3.0 * y2 + y3;
  const double bx = 3.0 * x0 - 6.0 * x1 + 3.0 * x2;
  const double by = 3.0 * y0 - 6.0 * y1 + 3.0 * y2;
  const double cx = 3.0 * (x1 - x0);
  const double cy = 3.0 * (y1 - y0);
  double px = x0, py = y0;
  double d1x = ax * h * h * h + bx * h * h + cx * h;
  double d1y = ay * h * h * h + by * h * h + cy * h;
  double d2x = 6 * ax * h * h * h + 2 * bx * h * h;
  double d2y = 6 * ay * h * h * h + 2 * by * h * h;
  const double d3x = 6 * ax * h * h * h;
  const double d3y = 6 * ay * h * h * h;
  for (int i = 1; i <= 16; ++i) {
    px += d1x;
    py += d1y;
    d1x += d2x;
    d1y += d2y;
    d2x += d3x;
    d2y += d3y;
    if (i == 16)
      LineTo(x3, y3);
    else
      LineTo(static_cast<LONG>(std::trunc(px)), static_cast<LONG>(std::trunc(py)));
  }
  return 1;
}

int CPSOut::CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) {
  // No curves in HPGL: pen-down lines along the curve.
  if (hpglMode_) return CurveToAsLines(x1, y1, x2, y2, x3, y3);
  if (flipY_) {
    y1 = FlipY(y1);
    y2 = FlipY(y2);
    y3 = FlipY(y3);
  }
  current_ = POINT{x3, y3};
  CoordLine line;
  line.Add(*this, x1, ' ');
  line.Add(*this, y1, ' ');
  line.Add(*this, x2, ' ');
  line.Add(*this, y2, ' ');
  line.Add(*this, x3, ' ');
  line.Add(*this, y3, 0);
  return Write(line.Finish(" curveto\r\n"));
}

int CPSOut::BeginHPGL() {
  hpglMode_ = 1;
  return Write("%%BeginHPGL\r\n%%PA;\r\n");
}

int CPSOut::EndHPGL() {
  hpglMode_ = 0;
  return Write("%%EndHPGL\r\n");
}

int CPSOut::Comment(const char* text) {
  const std::string line = std::string("%") + (text ? text : "") + "\r\n";
  return Write(line.c_str());
}

int CPSOut::SetRGBColor(COLORREF color) {
  const std::string line = FormatFraction((color & 0xFF) / 255.0) + ' ' +
                           FormatFraction(((color >> 8) & 0xFF) / 255.0) + ' ' +
                           FormatFraction(((color >> 16) & 0xFF) / 255.0) + " setrgbcolor\r\n";
  return Write(line.c_str());
}

int CPSOut::SetColor(CColor6 color) {
  if (color.IsProcess() || color.IsSpot()) {
    std::string line;
    for (int i = 0; i < 4; ++i) line += FormatFraction(color.GetComponent(i) / 100.0) + ' ';
    if (color.IsProcess()) {
      line += "setcmykcolor\r\n";
    } else {
      char name[sizeof color.name + 1] = {};
      std::memcpy(name, color.name, sizeof color.name);
      line += "(" + EscapeString(name) + ") findcmykcustomcolor 1.00 setcustomcolor\r\n";
    }
    return Write(line.c_str());
  }
  return SetRGBColor(color.ToCOLORREF());
}

void CPSOut::WriteFill(bool saveState) {
  if (saveState) Write("gsave\r\n");
  SetColor(fillColor_);
  Write("fill\r\n");
  if (saveState) Write("grestore\r\n");
}

void CPSOut::WriteStroke(bool saveState) {
  if (saveState) Write("gsave\r\n");
  char text[128];
  std::snprintf(text, sizeof text, "%.3f setlinewidth\r\n%d setlinejoin\r\n%d setlinecap\r\n",
                lineWidth_, lineJoin_, lineCap_);
  Write(text);
  SetColor(strokeColor_);
  Write("stroke\r\n");
  if (saveState) Write("grestore\r\n");
}

int CPSOut::Stroke(int) {
  if (clipDepth_ == 0) WriteStroke(false);
  return 1;
}

int CPSOut::Fill() {
  if (clipDepth_ == 0) WriteFill(false);
  return 1;
}

int CPSOut::FillAndStroke(int strokeFirst) {
  // Inside a clip or mask definition the path is the clip: nothing paints.
  if (clipDepth_ > 0) return 1;
  if (strokeFirst) {
    WriteStroke(true);
    WriteFill(false);
  } else {
    WriteFill(true);
    WriteStroke(false);
  }
  return 1;
}

int CPSOut::ClosePathAndFill() {
  Write("closepath\r\n");
  if (clipDepth_ == 0) WriteFill(false);
  return 1;
}

int CPSOut::ClosePathAndStroke() {
  Write("closepath\r\n");
  if (clipDepth_ == 0) WriteStroke(false);
  return 1;
}

int CPSOut::ClosePathFillAndStroke(int strokeFirst) {
  Write("closepath\r\n");
  if (clipDepth_ == 0) FillAndStroke(strokeFirst);
  return 1;
}

int CPSOut::ShowText(LONG x, LONG y, const char* fontName, LONG size, const char* text) {
  std::string out = FindFontLine(fontName);
  out += FormatWhole(size) + " scalefont setfont\r\n";
  out += FormatCoord(x) + ' ' + FormatCoord(y) + " moveto\r\n";
  out += "(" + ShowString(text) + ") show\r\n";
  return Write(out.c_str());
}

int CPSOut::ShowTextLines(LONG x, LONG y, const char* fontName, LONG size, const char* text) {
  std::string out = FindFontLine(fontName);
  out += FormatWhole(size) + " scalefont setfont\r\n";
  const std::string all = text ? text : "";
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line;
    for (std::size_t i = start; i < end; ++i)
      if (all[i] != '\r') line += all[i];
    if (!line.empty()) {
      y += size;
      out += FormatCoord(x) + ' ' + FormatCoord(FlipY(y)) + " moveto\r\n";
      out += "(" + EscapeString(line.c_str()) + ") show\r\n";
    }
    start = end + 1;
  }
  return Write(out.c_str());
}
