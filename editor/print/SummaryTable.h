// The summary-table pages printed after the graphics page: the options the
// print dialog binds (Only, Include, font size, kind) and, for the LED kind,
// the LED summary report laid out and drawn on the print pages through its
// own printing (led/stats/LEDSummary_print.cpp). The table takes a copy of
// the report when a job starts (TakeLEDSummary), so that a job prints the
// layout as it was then.
#pragma once

#include <string>

#include "led/stats/LEDSummary.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CSummaryTable {
 public:
  // The kinds of table.
  static constexpr int kNone = 0;
  static constexpr int kNeon = 1;
  static constexpr int kLED = 2;

  int Only = 0;
  int PageCount = 0;
  int FontSize = 12;  // points
  int Include = 1;
  int Kind = kNone;

  // A table is printed: a kind and Include on.
  bool IsIncluded() const { return Kind != kNone && Include != 0; }
  // Lays the LED report out on pages of the page rectangle shrunk by the
  // margin on every side, below one line of the font: the line height is
  // (font size / 72) x fontFactor inches in device pixels (pixelsPerInch),
  // the columns 0.5 inch apart; answers and keeps the page count. Kinds
  // other than LED lay out nothing (0 pages).
  int Draw(HDC dc, const char* fontName, const RECT& page, const std::string& title,
           double pixelsPerInch, double fontFactor, double marginInches);
  // Draws page (1-based) of the last layout; LED only.
  void DrawPage(HDC dc, int page) const;
  // The report the LED kind prints.
  void TakeLEDSummary(const CLEDSummary& summary) { summary_ = summary; }
  const CLEDSummary& Summary() const { return summary_; }

 private:
  CLEDSummary summary_;
};
