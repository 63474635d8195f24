/*
 * Passes the export's path, text and bitmap calls on to GDI, drawing into the recording DC that
 * WriteHeader makes and CloseFile ends. BeginPath opens a GDI path bracket, and the move, line and
 * curve calls fill it. A fill, stroke or clip then ends the bracket if pathEnded_ is still 0 and
 * uses the path up. clipDepth_ above 0 marks a path kept for EndClip, which Fill and Stroke leave
 * alone. Without a DC the drawing calls do nothing.
 */
#include "exchange/metafile/EMFOut.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "core/SystemError.h"
#include "core/files/BinFile.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "core/startup/SharedFonts.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/text/GdiText.h"

namespace {

constexpr const char* kLogName = "emf.log";

// The text with line feeds and carriage returns shown as \n and \r.
std::string Escaped(const char* text) {
  std::string out;
  // A null text gives an empty string.
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '\n')
      out += "\\n";
    else if (*p == '\r')
      out += "\\r";
    else
      out += *p;
  }
  return out;
}

}  // namespace

CEMFOut::CEMFOut() { progressTitle_ = "Exporting EMF"; }

CEMFOut::~CEMFOut() {
  // Closing the recording turns the DC into a metafile handle, which has to be deleted in its
  // turn. An export that stops before CloseFile thus writes no picture.
  if (dc_) DeleteEnhMetaFile(CloseEnhMetaFile(dc_));
}

int CEMFOut::OpenFile(const char* path, int append) {
  try {
    CPSOut::OpenFile(path, append);
  } catch (const CPSOutError&) {
    // errno is read first, because the trace call may change it.
    const int code = errno;
    TraceMsg("CEMFOut: cannot open file %s", path ? path : "");
    std::string message = code ? GetSystemErrorText(code) : "cannot open the file";
    if (message.size() > 199) message.resize(199);
    throw CPSOutError("Export EMF : " + message);
  }
  // The picture is written at CloseFile: the file stays empty till then.
  if (file_) {
    // CloseFile removes and rewrites the file by its name, so the handle must not stay open till
    // then.
    file_->CloseThis();
    file_.reset();
  }
  TraceMsg("CEMFOut: file %s opened", fileName_.c_str());
  return 1;
}

int CEMFOut::WriteHeader(LONG left, LONG top, LONG right, LONG bottom, LONG, LONG, LONG, LONG,
                         const char*) {
  SetBounds(left, top, right, bottom);
  // Metafile coordinates grow downwards like the device space.
  flipY_ = 0;
  // A second header drops the recording in progress; otherwise its DC and metafile would leak.
  if (dc_) DeleteEnhMetaFile(CloseEnhMetaFile(dc_));
  const int width = static_cast<int>(right - left);
  const int height = static_cast<int>(bottom - top);
  // The size is in device units: 1700 by 2200 of them make a picture of 8.5 by 11 inches.
  dc_ = CreateEnhMetaFile(width, height, kUnitsPerInch, nullptr, "EMF Export");
  if (!dc_) {
    error_ = 1;
    return 0;
  }
  // Logical units are device units, one to one.
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowOrgEx(dc_, 0, 0, nullptr);
  // The extents count only in a map mode that lets them be set, so SetMapMode has to come first.
  // Equal window and viewport extents give the factor 1.
  SetWindowExtEx(dc_, width, height, nullptr);
  SetViewportOrgEx(dc_, 0, 0, nullptr);
  SetViewportExtEx(dc_, width, height, nullptr);
  pathEnded_ = 0;
  savedState_ = 0;
  return 1;
}

int CEMFOut::CloseFile() {
  HENHMETAFILE metafile = nullptr;
  // Tells a recording that failed to close, which must throw, from one that was not begun, which
  // is no error.
  bool recorded = false;
  if (dc_) {
    if (!pathEnded_) EndBracket();
    metafile = CloseEnhMetaFile(dc_);
    dc_ = nullptr;
    recorded = true;
  }
  if (!fileName_.empty() && recorded) {
    if (!metafile) throw CPSOutError(GetSystemErrorText(errno ? errno : EIO));
    std::remove(fileName_.c_str());
    // Cleared so that a failed remove cannot pass for the reason of a failed copy. The code is
    // then saved before DeleteEnhMetaFile can change it.
    errno = 0;
    HENHMETAFILE copy = CopyEnhMetaFile(metafile, fileName_.c_str());
    const int code = errno;
    DeleteEnhMetaFile(metafile);
    if (!copy) throw CPSOutError(GetSystemErrorText(code ? code : EIO));
    // Frees only the handle; the file on disk stays.
    DeleteEnhMetaFile(copy);
  } else if (metafile) {
    DeleteEnhMetaFile(metafile);
  }
  return 1;
}

int CEMFOut::SetColor(CColor6) { return 1; }
int CEMFOut::SetLineWidth(double) { return 1; }

// Both colours go back to a default CColor6, so the colours of a path have to be set after this
// call. Clearing pathEnded_ makes the next fill, stroke or clip end the new bracket.
int CEMFOut::BeginPath() {
  fillColor_ = CColor6();
  strokeColor_ = CColor6();
  pathClosed_ = 0;
  pathEnded_ = 0;
  if (dc_) ::BeginPath(dc_);
  return 1;
}
int CEMFOut::BeginPathNV() { return BeginPath(); }
int CEMFOut::BeginPathEx(int) { return BeginPath(); }
// The GDI bracket stays open here, so that a ClosePath that follows still reaches the path.
// Whatever uses the path ends the bracket.
int CEMFOut::EndPath() { return 1; }

int CEMFOut::ClosePath() {
  pathClosed_ = 1;
  if (dc_) CloseFigure(dc_);
  return 1;
}

// GDI fills, strokes or clips only with a path whose bracket has ended. Callers test pathEnded_
// first, since ending a bracket twice fails.
void CEMFOut::EndBracket() {
  if (dc_) ::EndPath(dc_);
  pathEnded_ = 1;
  ++pathEnds_;
}

int CEMFOut::EndClip() {
  if (clipDepth_ > 0) --clipDepth_;
  if (!dc_) return 1;
  if (!pathEnded_) EndBracket();
  // RGN_AND intersects the path with the clip in force, so nested clips can only narrow the
  // drawing area.
  SelectClipPath(dc_, RGN_AND);
  return 1;
}

// FillPath discards the path from the DC. With saveState the DC is saved before and restored
// after, which brings the path back for a second pass.
void CEMFOut::FillSequence(bool saveState) {
  if (saveState) GSave();
  // The mask clears the top byte, which in a COLORREF would select a palette form instead of plain
  // red, green and blue.
  HBRUSH brush = CreateSolidBrush(fillColor_.ToCOLORREF() & 0x00FFFFFF);
  HGDIOBJ old = dc_ ? SelectObject(dc_, brush) : nullptr;
  if (!pathEnded_) EndBracket();
  if (dc_) {
    FillPath(dc_);
    // The old brush goes back first, because a brush still selected into a DC must not be deleted.
    SelectObject(dc_, old);
  }
  DeleteObject(brush);
  if (saveState) GRestore();
}

void CEMFOut::StrokeSequence(bool saveState) {
  if (saveState) GSave();
  // The product is cut to a whole number: a lineWidth_ of 0.4 gives 0.8 and so 0, which GDI draws
  // one pixel wide.
  const int width = static_cast<int>(lineWidth_ * 2);
  HPEN pen = CreatePen(PS_SOLID, width, strokeColor_.ToCOLORREF() & 0x00FFFFFF);
  HGDIOBJ old = dc_ ? SelectObject(dc_, pen) : nullptr;
  if (!pathEnded_) EndBracket();
  if (dc_) {
    StrokePath(dc_);
    SelectObject(dc_, old);
  }
  DeleteObject(pen);
  if (saveState) GRestore();
}

int CEMFOut::Fill() {
  // Inside a clip the path has to survive for EndClip, and filling would use it up.
  if (clipDepth_ == 0) FillSequence(false);
  return 1;
}

int CEMFOut::Stroke(int) {
  if (clipDepth_ == 0) StrokeSequence(false);
  return 1;
}

// The first pass saves the state and gets the path back, the second uses it up. What is painted
// second lies on top: with strokeFirst the fill covers the inner half of the line.
int CEMFOut::FillAndStroke(int strokeFirst) {
  if (strokeFirst) {
    StrokeSequence(true);
    FillSequence(false);
  } else {
    FillSequence(true);
    StrokeSequence(false);
  }
  return 1;
}

int CEMFOut::ClosePathAndFill() {
  if (dc_) CloseFigure(dc_);
  if (!pathEnded_) EndBracket();
  if (clipDepth_ == 0) FillSequence(false);
  return 1;
}

int CEMFOut::ClosePathAndStroke() {
  if (clipDepth_ > 0) {
    // The bracket may stay open here, as EndClip ends it when needed.
    if (dc_) CloseFigure(dc_);
    return 1;
  }
  if (dc_) CloseFigure(dc_);
  if (!pathEnded_) EndBracket();
  StrokeSequence(false);
  return 1;
}

int CEMFOut::ClosePathFillAndStroke(int strokeFirst) {
  if (dc_) CloseFigure(dc_);
  // Ended before FillAndStroke saves the DC, so that the saved state holds the finished path.
  if (!pathEnded_) EndBracket();
  if (clipDepth_ == 0) FillAndStroke(strokeFirst);
  return 1;
}

int CEMFOut::MoveTo(LONG x, LONG y) {
  if (flipY_) y = FlipY(y);
  current_ = POINT{x, y};
  TraceMsg("CEMFOut::MoveTo(%d,%d)", static_cast<int>(x), static_cast<int>(y));
  if (dc_) MoveToEx(dc_, x, y, nullptr);
  return 1;
}

int CEMFOut::LineTo(LONG x, LONG y) {
  if (flipY_) y = FlipY(y);
  current_ = POINT{x, y};
  TraceMsg("CEMFOut::LineTo(%d,%d)", static_cast<int>(x), static_cast<int>(y));
  if (dc_) ::LineTo(dc_, x, y);
  return 1;
}

// PolyBezierTo starts at the DC's current position, so a MoveTo, LineTo or CurveTo has to come
// before. The three points are two controls and the end, which becomes current_.
int CEMFOut::CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) {
  if (flipY_) {
    y1 = FlipY(y1);
    y2 = FlipY(y2);
    y3 = FlipY(y3);
  }
  current_ = POINT{x3, y3};
  const POINT points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  if (dc_) PolyBezierTo(dc_, points, 3);
  return 1;
}

int CEMFOut::Polygon(const POINT* points, int count, int close) {
  if (dc_ && points && count > 1) ::Polygon(dc_, points, count);
  if (close) ClosePath();
  return GetError() == 0 ? 1 : 0;
}

int CEMFOut::Polyline(const POINT* points, int count) {
  // Unlike LineTo, this neither starts from the DC's current position nor moves it.
  if (dc_ && points && count > 1) ::Polyline(dc_, points, count);
  return 1;
}

// The points of all polygons lie in one array: counts of 4 and 3 take points 0 to 3, then 4 to 6.
int CEMFOut::PolyPolygon(const POINT* points, const int* counts, int polygons) {
  if (!points || !counts) return 0;
  for (int i = 0; i < polygons; ++i) {
    Polygon(points, counts[i], 1);
    points += counts[i];
  }
  return 1;
}

int CEMFOut::GSave() {
  // SaveDC answers 0 when it fails, which GRestore takes as nothing kept.
  if (dc_) savedState_ = SaveDC(dc_);
  return 1;
}

int CEMFOut::GRestore() {
  if (dc_ && savedState_ != 0) {
    RestoreDC(dc_, savedState_);
    // Only the last index is kept: a second restore has nothing to go to.
    savedState_ = 0;
  }
  return 1;
}

int CEMFOut::ShowTextLines(LONG x, LONG y, const char* fontName, LONG size, const char* text) {
  if (flipY_) y = FlipY(y);
  if (!dc_) return 1;
  HFONT font = CreateFontSimple(static_cast<int>(size), fontName ? fontName : "Arial", 500);
  HGDIOBJ old = SelectObject(dc_, font);
  RECT rect{x, y, x + 10, y + 10};
  SetBkMode(dc_, TRANSPARENT);
  // DT_CALCRECT draws nothing and sizes the rectangle to the text. Without it the second DrawText
  // would clip the text to the 10 by 10 units set above.
  DrawText(dc_, text ? text : "", -1, &rect, DT_CALCRECT);
  const std::string shown = Escaped(text);
  const int width = static_cast<int>(rect.right - rect.left);
  const int height = static_cast<int>(rect.bottom - rect.top);
  char line[1200];
  // The escaped text keeps its line breaks out of the log entry, and snprintf cuts a text too long
  // for the buffer.
  std::snprintf(line, sizeof line, "\nParaText: size %d  pos %d,%d %d x %d  text [%s]",
                static_cast<int>(size), static_cast<int>(rect.left), static_cast<int>(rect.top),
                width, height, shown.c_str());
  AppendToLog(kLogName, line, "at");
  std::snprintf(line, sizeof line, "  ParaText points: pos %.3f,%.3f %.3f x %.3f  text [%s]",
                rect.left / 72.0, rect.top / 72.0, width / 72.0, height / 72.0, shown.c_str());
  AppendToLog(kLogName, line, "at");
  DrawText(dc_, text ? text : "", -1, &rect, 0);
  SelectObject(dc_, old);
  DeleteObject(font);
  return 1;
}

int CEMFOut::DrawBitmap(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap, int,
                        const char*, const char*, int, int, int, double) {
  if (!dc_ || !bitmap || !bitmap->IsAllocated()) return 1;
  const int w = bitmap->GetWidth();
  const int h = bitmap->GetHeight();
  if (w <= 0 || h <= 0) return 1;
  // A 24-bit bottom-up copy of the pixels.
  const std::size_t row = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
  // Each row is padded to a multiple of 4 bytes, as a DIB requires: 5 pixels take 15 bytes and get
  // a row of 16.
  std::vector<std::uint8_t> bits(row * static_cast<std::size_t>(h), 0);
  for (int y = 0; y < h; ++y) {
    // The top row of the picture goes last, matching the positive biHeight below.
    std::uint8_t* out = bits.data() + row * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const unsigned argb = bitmap->GetPixel(x, y);
      // A 24-bit DIB stores blue, green, red, so the lowest byte goes first; the alpha byte is
      // dropped.
      out[3 * x] = static_cast<std::uint8_t>(argb);
      out[3 * x + 1] = static_cast<std::uint8_t>(argb >> 8);
      out[3 * x + 2] = static_cast<std::uint8_t>(argb >> 16);
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(bits.size());
  StretchDIBits(dc_, left, top, right - left, bottom - top, 0, 0, w, h, bits.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
  return 1;
}

int CEMFOut::Comment(const char*) { return 1; }
int CEMFOut::Write(const char*) { return 0; }
double CEMFOut::GetUnitsPerInch() { return kUnitsPerInch; }
bool CEMFOut::SupportsImageFills() { return false; }
int CEMFOut::BeginLayer(CLayer*) { return 0; }
int CEMFOut::EndLayer() { return 0; }
int CEMFOut::BeginPathElement() { return 0; }
int CEMFOut::EndPathElement() { return 0; }
int CEMFOut::IsEPSWriter() { return 0; }
int CEMFOut::DrawBitmapCMYK(LONG, LONG, LONG, LONG, CLeadBitmap*, const char*, const char*, int,
                            int) {
  return 0;
}
int CEMFOut::ClipToPath() { return 0; }
int CEMFOut::GetDriverKind() { return 1; }
// Answers success with an empty header.
int CEMFOut::GetCustomColorsHeader(std::string& result, CEditorLink*) {
  result.clear();
  return 1;
}
