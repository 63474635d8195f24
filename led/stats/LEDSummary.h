// The LED summary of the open layout: one pass over the layout's graphics
// gives the summary table (one line per summary run, with per-letter and
// layout totals), one LEDLetterInfo per letter (also copied into the
// letter's graphic), the "led-summary" XML text that saved XML layouts
// carry, the run-number labels and an instance number for every distinct
// power supply. One object lives for the whole program (GetLEDSummary).
#pragma once

#include <string>
#include <vector>

#include "led/powersupplies/LEDPowerSupply.h"
#include "led/stats/LEDLetterInfo.h"
#include "led/stats/LEDSummaryRow.h"
#include "platform/gdi/GdiPrinting.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGraphics;

// One column of text on a printed page: its rectangle and left x (device
// units) and its lines, each ended by CR LF.
struct LEDSummaryColumn {
  RECT Rect{0, 0, 0, 0};
  int X = 0;
  std::string Text;
};

// One distinct power supply of the summary's runs: its record (as the
// first run fed by it holds it), its instance number and the modules and
// watts of every run it feeds.
struct LEDSummarySupply {
  CLEDPowerSupply Record;
  int Instance = 0;
  int ModuleCount = 0;
  float Watts = 0;
  // The watts drawn over the rated watts, in percent; 0 without a rating.
  float PercentLoad() const { return Record.Watts != 0 ? Watts / Record.Watts * 100 : 0; }
};

class CLEDSummary {
 public:
  // Rebuilds everything from the graphics of the current layout's part
  // editor, in list order (LEDSummary_editor.cpp). Nothing while the
  // layout is rendered for output.
  void BuildLEDSummary(bool toExcel);
  // The same over the given graphics, the report limited (with its
  // selected-only setting) by the current layout's current object.
  void BuildLEDSummary(const CGraphics& graphics, bool toExcel);
  // The same with the given current object (null for none).
  void BuildLEDSummary(const CGraphics& graphics, bool toExcel, CBaseGraphic* currentObject);

  int GetLineCount() const { return static_cast<int>(lines_.size()); }
  // Empty outside 0 to count - 1.
  std::string GetLine(int index) const;
  bool IsEmpty() const { return lines_.empty(); }

  const std::vector<LEDLetterInfo>& GetLetterInfos() const { return letterInfos_; }
  const std::vector<LEDSummaryRow>& GetRows() const { return rows_; }
  // The "led-summary" document of the last pass; empty when it found no
  // summary run.
  const std::string& GetXmlText() const { return xml_; }
  // Distinct power supplies of the last pass and the sum of their prices.
  int GetPowerSupplyCount() const { return powerSupplyCount_; }
  // The distinct supplies of the last pass in instance order, with their
  // loads; the table lists them after its totals.
  const std::vector<LEDSummarySupply>& GetSupplies() const { return supplies_; }
  double GetPowerSupplyPriceTotal() const { return powerSupplyPrice_; }

  // ---- Printing (LEDSummary_print.cpp).

  // Lays the lines out on pages of the rectangle (device units) below the
  // title: as many columns as the widest line (the header, or a longer
  // line) and the gap fit across (at least one), each starting with the header and the empty
  // line after it; a line that would make a column taller than the room
  // below the title starts the next column or page, and a column holds at
  // least one line. The font is face and height with the list font's other
  // attributes. Answers the number of pages.
  int Paginate(HDC dc, const char* face, int fontHeight, const RECT& page, int gap,
               const std::string& title);
  // Draws the title in the page rectangle and the columns of the page
  // (1-based); a page without columns gets only the title.
  void DrawPage(HDC dc, int page) const;
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<std::vector<LEDSummaryColumn>>& GetPages() const { return pages_; }

  // The print values of the last pagination.
  int PrintFontHeight = 12;
  std::string PrintFontFace;
  RECT PrintPageRect{0, 0, 0, 0};
  std::string PrintTitle;

 private:
  void PowerSupplyPass(const std::vector<CGraphic*>& graphics);
  void RowPass(const std::vector<CGraphic*>& graphics);
  // With excel, the report rows through the LED Excel link (LEDSummaryExcel.h).
  void TablePass(class CLEDSummaryExcel* excel);

  std::vector<std::string> lines_;
  std::vector<LEDLetterInfo> letterInfos_;
  std::vector<LEDSummaryRow> rows_;
  std::vector<LEDSummarySupply> supplies_;
  std::string xml_;
  std::vector<std::vector<LEDSummaryColumn>> pages_;
  int totalModules_ = 0;
  float totalWatts_ = 0;
  int powerSupplyCount_ = 0;
  double powerSupplyPrice_ = 0;
};

// The program's summary.
CLEDSummary& GetLEDSummary();

// Prints the program's summary, built afresh, on the named printer (the
// default one for null or "") or, with an output file, into that PDF file,
// on the paper of the device mode (null: the printer's own): "Courier New"
// of twelve points inside a margin of half an inch, a gap of half an inch
// between columns, the title at the top of every page. False, with the
// reason, when it could not.
bool PrintLEDSummary(const char* printerName, const char* outputFile, const std::string& title,
                     std::string& error, const DEVMODE* mode = nullptr);
// The same on a printer DC (GdiPrinting.h), which stays the caller's.
bool PrintLEDSummary(HDC dc, const std::string& title, std::string& error);
