/*
 * Converts font size and margins to device pixels and has the LED report paginate and draw itself.
 * Draw must come before DrawPage, which relies on the layout kept in the report.
 */
#include "editor/print/SummaryTable.h"

#include <algorithm>

int CSummaryTable::Draw(HDC dc, const char* fontName, const RECT& page, const std::string& title,
                        double pixelsPerInch, double fontFactor, double marginInches) {
  // 12 points at factor 1 and 300 pixels per inch give 50; at least one pixel keeps the line
  // height positive.
  const int line = std::max(1, static_cast<int>(FontSize / 72.0 * fontFactor * pixelsPerInch));
  const int margin = static_cast<int>(marginInches * pixelsPerInch);
  RECT table{page.left + margin, page.top + margin + line, page.right - margin,
             page.bottom - margin};
  // Margins that leave no room are dropped and the whole page is used.
  if (table.right <= table.left || table.bottom <= table.top) table = page;
  if (Kind != kLED || summary_.IsEmpty()) {
    PageCount = 0;
    return 0;
  }
  PageCount = summary_.Paginate(dc, fontName, line, table, static_cast<int>(0.5 * pixelsPerInch),
                                title);
  return PageCount;
}

void CSummaryTable::DrawPage(HDC dc, int page) const {
  if (Kind == kLED) summary_.DrawPage(dc, page);
}
