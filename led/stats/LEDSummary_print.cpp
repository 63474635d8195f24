// The printed LED summary: pages of columns and their drawing.
#include <algorithm>
#include <cstring>

#include "led/stats/LEDSummary.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiPrinting.h"
#include "platform/gdi/text/GdiText.h"

namespace {

constexpr int kPrintFontPoints = 12;

// The zeroed LOGFONT and the copy limit of one less than the face array keep the name terminated,
// whatever the length of the face. The caller owns the font and deletes it.
HFONT CreatePrintFont(const std::string& face, int height) {
  LOGFONT font;
  std::memset(&font, 0, sizeof font);
  // A positive height asks for the height of the character cell, leading included; a negative one
  // would mean the characters alone.
  font.lfHeight = height;
  font.lfCharSet = ANSI_CHARSET;
  std::strncpy(font.lfFaceName, face.c_str(), sizeof font.lfFaceName - 1);
  return CreateFontIndirect(&font);
}

// The rectangle the lines take, left aligned from (x, top). The text's
// last line break ends that line and adds none.
RECT Measure(HDC dc, const std::string& text, int x, int top) {
  std::string lines = text;
  if (lines.size() >= 2 && lines.compare(lines.size() - 2, 2, "\r\n") == 0)
    lines.resize(lines.size() - 2);
  RECT r{x, top, x, top};
  // DT_CALCRECT draws nothing and only widens and lengthens r, by the font selected in dc, so the
  // print font must be selected before the call.
  DrawText(dc, lines.c_str(), static_cast<int>(lines.size()), &r, DT_CALCRECT | DT_LEFT);
  return r;
}

}  // namespace

int CLEDSummary::Paginate(HDC dc, const char* face, int fontHeight, const RECT& page, int gap,
                          const std::string& title) {
  PrintFontFace = face ? face : "";
  PrintFontHeight = fontHeight;
  PrintTitle = title;
  PrintPageRect = page;
  pages_.clear();
  HFONT font = CreatePrintFont(PrintFontFace, fontHeight);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT work = page;
  // Two line heights stay free at the top for the title, which DrawPage draws at the top of the
  // full page rectangle.
  work.top += 2 * fontHeight;
  const int workWidth = work.right - work.left;
  const int workHeight = work.bottom - work.top;
  const int n = GetLineCount();
  const std::string head = GetLine(0) + "\r\n" + GetLine(1) + "\r\n";
  int next = 2;
  // The column width: the header's, or a wider line's, so that no line
  // runs into the next column.
  int w = 0;
  for (int i = 0; i < n; ++i) {
    const RECT r = Measure(dc, GetLine(i), work.left, work.top);
    w = std::max(w, static_cast<int>(r.right - r.left));
  }
  while (next < n) {
    // The gap after the last column counts too: a work width of 4500 with w 1200 and gap 300 gives
    // 4500 / 1500 = 3 columns. The inner max prevents a division by zero, the outer one gives a
    // column wider than the page a place.
    const int columns = std::max(1, workWidth / std::max(1, w + gap));
    std::vector<LEDSummaryColumn> onPage;
    for (int i = 0; i < columns && next < n; ++i) {
      LEDSummaryColumn column;
      column.X = work.left + i * (w + gap);
      column.Text = head;
      column.Rect = Measure(dc, column.Text, column.X, work.top);
      // Counts the lines below the header. As the first one is taken even when it is too tall,
      // next advances in each column and the loops end.
      int held = 0;
      while (next < n) {
        const std::string longer = column.Text + GetLine(next) + "\r\n";
        const RECT r = Measure(dc, longer, column.X, work.top);
        // The line that would overflow starts the next column, unless the
        // column has none yet.
        if (r.bottom - r.top > workHeight && held > 0) break;
        column.Text = longer;
        column.Rect = r;
        ++held;
        ++next;
      }
      onPage.push_back(std::move(column));
    }
    pages_.push_back(std::move(onPage));
  }
  // The old font goes back in first, because a font must not be deleted while it is selected in a
  // device context.
  SelectObject(dc, oldFont);
  DeleteObject(font);
  return GetPageCount();
}

// Pages count from 1, and a number out of range draws the title alone. The column rectangles are
// in the units of the device context given to Paginate, so dc must have the same resolution.
void CLEDSummary::DrawPage(HDC dc, int page) const {
  HFONT font = CreatePrintFont(PrintFontFace, PrintFontHeight);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT titleRect = PrintPageRect;
  DrawText(dc, PrintTitle.c_str(), static_cast<int>(PrintTitle.size()), &titleRect, 0);
  if (page >= 1 && page <= GetPageCount()) {
    for (const LEDSummaryColumn& column : pages_[static_cast<std::size_t>(page - 1)]) {
      RECT r = column.Rect;
      DrawText(dc, column.Text.c_str(), static_cast<int>(column.Text.size()), &r, DT_LEFT);
    }
  }
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

bool PrintLEDSummary(HDC dc, const std::string& title, std::string& error) {
  CLEDSummary& summary = GetLEDSummary();
  summary.BuildLEDSummary(false);
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  // The table inside a margin of half an inch on every side, one line
  // below the margin's top; twelve-point lines.
  const int lineHeight = dpiY * kPrintFontPoints / 72;
  // At 600 dpi a line is 600 * 12 / 72 = 100 units high, so the rectangle starts at (300, 400) and
  // ends 300 units before the right and bottom ends of the printable area.
  const RECT page{dpiX / 2, dpiY / 2 + lineHeight, GetDeviceCaps(dc, HORZRES) - dpiX / 2,
                  GetDeviceCaps(dc, VERTRES) - dpiY / 2};
  const int pages = summary.Paginate(dc, "Courier New", lineHeight, page, dpiX / 2, title);
  bool ok = StartDoc(dc, title.c_str()) > 0;
  // A summary without pages still prints one sheet, which carries only the title.
  for (int i = 1; ok && i <= std::max(1, pages); ++i) {
    ok = StartPage(dc) > 0;
    if (ok) summary.DrawPage(dc, i);
    ok = ok && EndPage(dc) > 0;
  }
  // EndDoc stands before the && so that it is called after a failed page as well; the earlier
  // failure still decides the result.
  ok = EndDoc(dc) > 0 && ok;
  if (!ok) error = "The LED summary could not be printed.";
  return ok;
}

// This overload creates the device context and deletes it after printing; the other one leaves its
// context to the caller.
bool PrintLEDSummary(const char* printerName, const char* outputFile, const std::string& title,
                     std::string& error, const DEVMODE* mode) {
  HDC dc = CreatePrinterDCWithMode(printerName, outputFile, mode);
  if (!dc) {
    error = "The printer could not be found.";
    return false;
  }
  const bool ok = PrintLEDSummary(dc, title, error);
  DeleteDC(dc);
  return ok;
}
