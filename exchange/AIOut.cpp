/*
 * Turns the drawing calls of the export into Illustrator operators that gather in body_, while the
 * template's text waits in working_. The constructor loads the template, OpenFile makes the file,
 * WriteHeader fills the header placeholders in working_, and CloseFile joins both texts and writes
 * them in one go, so nothing reaches the disk before that. Colours act twice: they are written
 * when set, and remembered so that EndLoop can choose the painting operator. clipDepth_, raised by
 * clips and masks alike, makes Paint write clipping operators instead of painting ones.
 */
#include "exchange/AIOut.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "core/SystemError.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/files/BinFile.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "exchange/BatchConversion.h"
#include "layers/Layer.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "services/AppSwitches.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdNoTemplate = 6631;

void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
  // The search goes on behind the inserted value, so a value that itself contains the key is
  // neither replaced again nor able to keep the loop running.
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
}

std::string LocalDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

std::string Fixed3(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string BaseNameWithoutExtension(const std::string& path) {
  std::string name = GetFileBaseName(path.c_str());
  const std::size_t dot = name.find_last_of('.');
  // A dot in first place is part of the name: ".ai" stays whole, while "plan.v2.ai" becomes
  // "plan.v2".
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

CAIOut::CAIOut(int version) : version_(version) {
  progressTitle_ = "Exporting AI";
  char name[32];
  std::snprintf(name, sizeof name, "AI%d.et", version);
  const char* path = GetDataFilePath(name);
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::ostringstream all;
    all << in.rdbuf();
    template_ = all.str();
  } else {
    char text[600];
    const char* format = GetResString(kIdNoTemplate);
    std::snprintf(text, sizeof text, format && *format ? format : "Can't find template file %s",
                  path);
    AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
  }
  // template_ keeps the text as loaded; the placeholders are replaced in the copy only.
  working_ = template_;
  fileName_.clear();
  flipY_ = 1;
  clipDepth_ = 0;
  error_ = 0;
  hpglMode_ = 0;
  outputScale_ = 72.0f;
}

int CAIOut::OpenFile(const char* path, int append) {
  fileName_ = path ? path : "";
  if (file_) {
    file_->CloseThis();
    file_.reset();
  }
  // Cleared first, so that an error code left by an earlier call is not reported as the reason for
  // this failure.
  errno = 0;
  // Appending needs an existing file; if that cannot be opened, the next line falls back to
  // creating one, and only when both fail is the export stopped.
  if (append) file_ = CBinFile::Open(fileName_, CBinFile::kOpenWrite);
  if (!file_) file_ = CBinFile::Open(fileName_, CBinFile::kOpenCreate);
  if (!file_) {
    const int code = errno;
    TraceMsg("CAIOut: cannot open file %s", fileName_.c_str());
    // The export stops here: a driver without its file would report an
    // empty file as written.
    throw CPSOutError("Export AI: " + (code ? std::string(GetSystemErrorText(code))
                                             : "Cannot open file '" + fileName_ + "'"));
  }
  file_->Seek(0, CBinFile::end);
  TraceMsg("CAIOut: file %s opened", fileName_.c_str());
  // A batch run shows no window of its own, and a progress bar that is already attached is used
  // instead of opening a second one.
  if (!IsBatchConversionRunning() && !progress_.IsBarAttached())
    progressWindow_ =
        std::make_unique<CProcessDialog>(GetFocus(), progressTitle_, fileName_.c_str(), 0);
  return 1;
}

int CAIOut::CloseFile() {
  if (!file_) return 1;
  // The drawing goes into a local copy, so working_ still holds "{paths}" afterwards.
  std::string text = working_;
  ReplaceAll(text, "{paths}", body_);
  const bool written = file_->Write(text.data(), text.size()) == text.size();
  // Closing is checked as well as writing, because buffered data may fail only then. The file is
  // released before the exception is thrown, so a second CloseFile finds none and answers 1.
  const bool flushed = file_->CloseThis() == 1;
  file_.reset();
  if (!written || !flushed) throw CPSOutError("Export AI: cannot write file '" + fileName_ + "'");
  return 1;
}

int CAIOut::Write(const char* text) {
  if (text) body_ += text;
  return 1;
}

void CAIOut::WriteLine(const char* op) {
  body_ += op;
  body_ += "\r\n";
}

int CAIOut::WriteHeader(LONG left, LONG top, LONG right, LONG bottom, LONG, LONG, LONG, LONG,
                        const char*) {
  SetBounds(left, top, right, bottom);
  char creator[300];
  std::snprintf(creator, sizeof creator, "Adobe Illustrator (TM) %d.0 exported from %s", version_,
                GetProductTitle());
  ReplaceAll(working_, "{creator}", creator);
  ReplaceAll(working_, "{date}", LocalDate());
  // The target path wins over the name of the file being written, so when the two differ the title
  // follows the target.
  ReplaceAll(working_, "{title}",
             BaseNameWithoutExtension(targetPath_.empty() ? fileName_ : targetPath_));
  ReplaceAll(working_, "{bbox}",
             FormatCoord(left) + ' ' + FormatCoord(top) + ' ' + FormatCoord(right) + ' ' +
                 FormatCoord(bottom));
  std::string fonts, docFonts;
  for (const std::string& font : fontList_) {
    fonts += "%%IncludeFont: " + font + "\r\n";
    docFonts += "%%DocumentFonts: " + font + "\r\n";
  }
  ReplaceAll(working_, "{fonts}", fonts);
  ReplaceAll(working_, "{doc-fonts}", docFonts);
  return 1;
}

int CAIOut::SetRGBColor(COLORREF color) {
  double c = 1.0 - (color & 0xFF) / 255.0;
  double m = 1.0 - ((color >> 8) & 0xFF) / 255.0;
  double y = 1.0 - ((color >> 16) & 0xFF) / 255.0;
  // The share common to all three inks moves to black and the rest is stretched back to the full
  // range. Red 204, green 102, blue 0 gives c 0.2, m 0.6, y 1 and k 0.2, hence 0, 0.5, 1 and 0.2.
  // Pure black gives k = 1, which would divide by zero, so it is set directly with all four inks
  // full.
  const double k = std::min(c, std::min(m, y));
  if (k >= 1.0) {
    c = m = y = 1.0;
  } else {
    c = (c - k) / (1.0 - k);
    m = (m - k) / (1.0 - k);
    y = (y - k) / (1.0 - k);
  }
  const std::string line = FormatFraction(c) + ' ' + FormatFraction(m) + ' ' + FormatFraction(y) +
                           ' ' + FormatFraction(k) + " k\r\n";
  return Write(line.c_str());
}

void CAIOut::WriteColor(CColor6 color, bool stroke) {
  if (stroke) WriteLine("0 R");
  // The colour is a copy, so the conversion does not reach the caller or the remembered fill and
  // stroke colours.
  if (!color.IsProcess() && !color.IsSpot()) color.ConvertToProcess();
  std::string line;
  // Components are percentages and the operators take fractions: 50 is written as 0.500.
  for (int i = 0; i < 4; ++i) line += Fixed3(color.GetComponent(i) / 100.0) + ' ';
  if (color.IsProcess()) {
    line += stroke ? "K\r\n" : "k\r\n";
  } else if (color.IsSpot()) {
    // One byte longer than the field and zeroed, so the name is terminated even when it fills the
    // field completely.
    char name[sizeof color.name + 1] = {};
    std::memcpy(name, color.name, sizeof color.name);
    line += "(" + EscapeString(name) + ") 0.000 " + (stroke ? "X\r\n" : "x\r\n");
  } else {
    return;
  }
  Write(line.c_str());
}

int CAIOut::SetFillColor(CColor6 color) {
  fillColor_ = color;
  WriteColor(color, false);
  return 1;
}

int CAIOut::SetStrokeColor(CColor6 color) {
  strokeColor_ = color;
  WriteColor(color, true);
  return 1;
}

int CAIOut::SetLineWidth(double width) {
  lineWidth_ = width;
  char text[96];
  // Cap and join go out together with the width, from the values lineCap_ and lineJoin_ hold at
  // this moment.
  std::snprintf(text, sizeof text, "%d J\r%d j\r%.4f w\r\n", lineCap_, lineJoin_, width);
  return Write(text);
}

// Forgets both colours, so the colours of a path must be set after this call; set before it, they
// are in the file but EndLoop treats the path as having neither fill nor stroke.
int CAIOut::BeginPath() {
  fillColor_.Clear();
  strokeColor_.Clear();
  pathClosed_ = 0;
  return 1;
}

int CAIOut::EndPath() {
  WriteLine("N");
  return 1;
}

// While clipDepth_ is above zero the operator passed in is dropped: the path is closed and becomes
// a clipping path without being painted. pathClosed_ is set in either case, and EndGraphic reads
// it.
int CAIOut::Paint(const char* op, bool closes) {
  if (closes) pathClosed_ = 1;
  WriteLine(clipDepth_ > 0 ? "h W n" : op);
  return 1;
}

int CAIOut::ClosePath() { return Paint("N", true); }

int CAIOut::CloseSubPath() {
  pathClosed_ = 1;
  WriteLine(clipDepth_ > 0 ? "h" : "N");
  return 1;
}

int CAIOut::BeginClip() {
  ++clipDepth_;
  return 1;
}

int CAIOut::EndClip() {
  if (clipDepth_ > 0) --clipDepth_;
  return 1;
}

int CAIOut::Stroke(int withColor) {
  if (withColor) WriteColor(strokeColor_, true);
  WriteLine("S");
  return 1;
}

int CAIOut::Fill() { return Paint("F", false); }

int CAIOut::FillAndStroke(int) {
  WriteLine("b");
  return 1;
}

int CAIOut::ClosePathAndFill() { return Paint("f", true); }

int CAIOut::ClosePathAndStroke() { return Paint("s", true); }

int CAIOut::ClosePathFillAndStroke(int) { return Paint("b", true); }

// A fill or stroke counts only when its colour was set since BeginPath and its bit is in flags.
// With both colours set but only PSLOOP_STROKE given, a closed loop ends with "s". An open loop
// with nothing to paint gets no operator at all, while a closed one still goes through ClosePath.
int CAIOut::EndLoop(int closed, int flags) {
  Comment("End Loop");
  const bool fill = fillColor_.IsSet();
  const bool stroke = strokeColor_.IsSet();
  const bool fillBit = (flags & PSLOOP_FILL) != 0;
  const bool strokeBit = (flags & PSLOOP_STROKE) != 0;
  if (!closed) {
    if (fill && stroke && fillBit && strokeBit)
      FillAndStroke(0);
    else if (fill && fillBit)
      Fill();
    else if (stroke && strokeBit)
      Stroke(1);
    pathClosed_ = 0;
    return 1;
  }
  if (fill && stroke && fillBit && strokeBit) return ClosePathFillAndStroke(0);
  if (fill && fillBit) return ClosePathAndFill();
  if (!stroke || !strokeBit) return ClosePath();
  return ClosePathAndStroke();
}

int CAIOut::EndGraphic(int close) {
  // The base's painting of the path, marked in the file.
  if (pathClosed_) Comment("End Graphic");
  return CPSOut::EndGraphic(close);
}

int CAIOut::BeginLayer(CLayer* layer) {
  if (version_ < 5 || !layer) return 1;
  CColor6 colour;
  layer->GetColor(colour);
  // A layer without a colour is written as black, 0 0 0; the last three numbers of the line are
  // red, green and blue from 0 to 255.
  const COLORREF rgb = colour.IsSet() ? colour.ToCOLORREF() : 0;
  char text[200];
  std::snprintf(text, sizeof text, "%%AI5_BeginLayer\r\n%d %d %d %d %d %d %d %d %d %d Lb\r\n",
                layer->HasFlag(0x2) ? 1 : 0, 0, layer->HasFlag(0x1) ? 1 : 0,
                layer->HasFlag(0x4) ? 1 : 0, 0, 0, 0, static_cast<int>(rgb & 0xFF),
                static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
  Write(text);
  Write(("(" + EscapeString(layer->GetName()) + ") Ln\r\n").c_str());
  return 1;
}

int CAIOut::EndLayer() {
  // Write takes its text literally, so one percent sign is enough here; BeginLayer doubles it
  // because its text passes through snprintf.
  if (version_ >= 5) Write("LB\r\n%AI5_EndLayer\r\n");
  return 1;
}

// Shares clipDepth_ with BeginClip, so clips and masks can nest, and paths that end through Paint
// before the matching EndMask become clipping paths.
int CAIOut::BeginMask() {
  ++clipDepth_;
  WriteLine("q");
  return 1;
}

int CAIOut::EndMask() {
  if (clipDepth_ > 0) --clipDepth_;
  WriteLine("Q");
  return 1;
}

int CAIOut::BeginGroup() {
  ++groupDepth_;
  WriteLine("u");
  return 1;
}

int CAIOut::EndGroup() {
  // An end without a beginning is ignored, so no "U" is written that lacks its "u".
  if (groupDepth_ <= 0) return 1;
  --groupDepth_;
  WriteLine("U");
  return 1;
}

// Brackets a compound path together with EndPathElement; "1 XR" selects the even-odd rule, under
// which a loop inside another cuts a hole.
int CAIOut::BeginPathElement() {
  Write("*u\r\n1 XR\r\n");
  return 1;
}

int CAIOut::EndPathElement() {
  WriteLine("*U");
  return 1;
}

int CAIOut::MoveTo(LONG x, LONG y) {
  TraceMsg("CAIOut::MoveTo(%d,%d)", static_cast<int>(x), static_cast<int>(y));
  return WritePathPoint(x, y, "m", false);
}

int CAIOut::LineTo(LONG x, LONG y) {
  TraceMsg("CAIOut::LineTo(%d,%d)", static_cast<int>(x), static_cast<int>(y));
  return WritePathPoint(x, y, "L", true);
}

int CAIOut::CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) {
  return WritePathCurve(x1, y1, x2, y2, x3, y3, "C");
}

int CAIOut::Comment(const char* text) {
  return Write((std::string("%") + (text ? text : "") + "\r\n").c_str());
}

int CAIOut::BeginHPGL() {
  hpglMode_ = 1;
  return Write("%%BeginHPGL\r%%PA;\r\n");
}

int CAIOut::EndHPGL() {
  hpglMode_ = 0;
  return Write("%%EndHPGL\r\n");
}

int CAIOut::ShowTextLines(LONG x, LONG y, const char* fontName, LONG size, const char* text) {
  const std::string font = fontName ? fontName : "";
  // Each font name enters the list once, however many texts use it; WriteHeader writes two header
  // lines for each entry.
  bool known = false;
  for (const std::string& f : fontList_) known = known || f == font;
  if (!known) fontList_.push_back(font);
  const std::string all = text ? text : "";
  std::size_t start = 0;
  // The end position itself is allowed, so an empty text still gives one empty text object, and a
  // text ending in a line feed gives an empty last one.
  while (start <= all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line;
    // Carriage returns are dropped, so "A\r\nB" gives the lines "A" and "B".
    for (std::size_t i = start; i < end; ++i)
      if (all[i] != '\r') line += all[i];
    std::string block = "0 To\r\n";
    block += "1 0 0 1 " + FormatCoord(x) + ' ' + FormatCoord(FlipY(y)) + " 0 Tp\r\n";
    block += "TP\r\n";
    // The text matrix sits one font size below the line's top: with y 100 and size 12 the first
    // line is placed at 112 and the next at 124, before flipping.
    block += "1 0 0 1 " + FormatCoord(x) + ' ' + FormatCoord(FlipY(y + size)) + " Tm\r\n";
    block += "0 Tr\r\n0 0 Tl\r\n0 Tc\r\n";
    block += "/_" + font + ' ' + FormatWhole(size) + " Tf\r\n";
    // Parentheses and back-slashes are escaped: unescaped, they would end
    // the string early and the rest of the line would run as operators.
    block += "(" + EscapeString(line.c_str()) + ") Tx 1 0 Tk\r\n";
    block += "TO\r\n";
    Write(block.c_str());
    y += size;
    start = end + 1;
  }
  return 1;
}

int CAIOut::WriteBitmapCells(LONG left, LONG top, LONG right, LONG bottom,
                             CLeadBitmap& bitmap) {
  const int w = bitmap.GetWidth();
  const int h = bitmap.GetHeight();
  // A picture larger than a rendered blend would make a file of millions
  // of paths: it is left out, as version 3 holds no rasters.
  if (static_cast<long long>(w) * h > (1 << 20)) return 1;
  // Edges are computed from the full extent and not by adding up a rounded cell size, so
  // neighbouring cells share the same edge and leave no gaps: 0 to 100 in three parts gives 0, 33,
  // 66 and 100. The product is formed in 64 bits so that large coordinates do not overflow.
  const auto at = [](LONG from, LONG to, int i, int n) {
    return static_cast<LONG>(from + (static_cast<long long>(to) - from) * i / n);
  };
  std::string cells;
  // A masked pixel has at most 24 bits and can never equal this value, so the first run writes its
  // colour whatever it is.
  DWORD colour = 0xFFFFFFFFu;
  for (int y = 0; y < h; ++y) {
    const std::string y0 = FormatCoord(FlipY(at(top, bottom, y, h)));
    const std::string y1 = FormatCoord(FlipY(at(top, bottom, y + 1, h)));
    for (int x = 0; x < w;) {
      const DWORD pixel = bitmap.GetPixel(x, y) & 0xFFFFFF;
      int end = x + 1;
      while (end < w && (bitmap.GetPixel(end, y) & 0xFFFFFF) == pixel) ++end;
      // Cells waiting in the buffer belong to the previous colour and must be written before the
      // new one is set, or they would be painted in it. The colour carries over from row to row,
      // so it is repeated only when it changes.
      if (pixel != colour) {
        Write(cells.c_str());
        cells.clear();
        // 0xRRGGBB as a COLORREF.
        SetRGBColor((pixel >> 16 & 0xFF) | (pixel & 0xFF00) | (pixel & 0xFF) << 16);
        colour = pixel;
      }
      const std::string x0 = FormatCoord(at(left, right, x, w));
      const std::string x1 = FormatCoord(at(left, right, end, w));
      cells += x0 + ' ' + y0 + " m\r\n" + x1 + ' ' + y0 + " L\r\n" + x1 + ' ' + y1 + " L\r\n" +
               x0 + ' ' + y1 + " L\r\nf\r\n";
      x = end;
    }
    ProgressStep();
  }
  Write(cells.c_str());
  return 1;
}

int CAIOut::DrawBitmap(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap, int,
                       const char*, const char*, int, int, int, double) {
  if (!bitmap || !bitmap->IsAllocated()) return 0;
  // Version 3 has no rasters: the picture goes out as filled cells, a run
  // of pixels of one colour in a row as one cell.
  if (version_ < 6) return WriteBitmapCells(left, top, right, bottom, *bitmap);
  const int w = bitmap->GetWidth();
  const int h = bitmap->GetHeight();
  if (w <= 0 || h <= 0) return 0;
  // Any depth other than 32 bits is converted in a copy, so the caller's bitmap keeps its format;
  // a failed copy or conversion answers 0 before anything is written.
  CLeadBitmap converted;
  CLeadBitmap* source = bitmap;
  if (bitmap->GetBitsPerPixel() != 32) {
    if (converted.CopyFrom(*bitmap) != LEAD_SUCCESS ||
        converted.ChangeBitsPerPixel(24) != LEAD_SUCCESS)
      return 0;
    source = &converted;
  }
  Write("%AI5_File:\r\n%AI5_BeginRaster\r\n");
  // The size of one pixel in output units: with a scale of 72, a picture one outputDivisor_ wide
  // and 144 pixels across gives 0.5.
  const double e = static_cast<double>(right - left) * outputScale_ / outputDivisor_ / w;
  char text[200];
  std::snprintf(text, sizeof text, "[%f 0 0 %f %s %s] ", e, e, FormatCoord(left).c_str(),
                FormatCoord(FlipY(top)).c_str());
  Write(text);
  std::snprintf(text, sizeof text, "0 0 %d %d %d %d 8 3 0 0 0 0\r\nXI\r\n%%", w, h, w, h);
  Write(text);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  // A pixel takes six digits, and every twelfth adds three characters for the line break, 6.25 on
  // average, so seven per pixel avoids growing the string.
  hex.reserve(static_cast<std::size_t>(w) * h * 7);
  int counter = 0;
  int lastPercent = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned argb = source->GetPixel(x, y);
      // Starting at bit 20 skips the top byte, so alpha is left out: 0xFF1A2B3C is written as
      // "1A2B3C".
      for (int shift = 20; shift >= 0; shift -= 4) hex += kHex[(argb >> shift) & 0xF];
      counter += 6;
      // The count rises in sixes, so a line breaks at 72 digits, after twelve pixels and never
      // within one. It is not reset at the end of a row, so lines and rows are independent. Each
      // new line starts with a percent sign, as the first one does.
      if (counter >= 71) {
        hex += "\r\n%";
        counter = 0;
      }
    }
    const int percent = static_cast<int>(static_cast<long long>(y + 1) * 100 / h);
    // Steps only when the whole percentage rises, at most 100 times: a picture of 1000 rows steps
    // every tenth row.
    if (percent > lastPercent) {
      lastPercent = percent;
      ProgressStep();
    }
  }
  Write(hex.c_str());
  Write("\r\n%AI5_EndRaster\r\n");
  Write("\r\nN\r\n");
  return 1;
}
