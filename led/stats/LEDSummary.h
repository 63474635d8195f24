// The LED summary of the open layout: one pass over the layout's graphics
// gives the summary table (one line per summary run, with per-letter and
// layout totals), one LEDLetterInfo per letter (also copied into the
// letter's graphic), the "led-summary" XML text that saved XML layouts
// carry, the run-number labels and an instance number for every distinct
// power supply. One object lives for the whole program (GetLEDSummary).
#pragma once

#include <string>
#include <vector>

#include "led/stats/LEDLetterInfo.h"
#include "led/stats/LEDSummaryRow.h"

class CGraphic;
class CGraphics;

class CLEDSummary {
 public:
  // Rebuilds everything from the graphics of the current layout's part
  // editor, in list order (LEDSummary_editor.cpp). Nothing while the
  // layout is rendered for output.
  void BuildLEDSummary(bool toExcel);
  // The same over the given graphics.
  void BuildLEDSummary(const CGraphics& graphics, bool toExcel);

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
  double GetPowerSupplyPriceTotal() const { return powerSupplyPrice_; }

  // The print values of the last pagination.
  int PrintFontHeight = 12;

 private:
  void PowerSupplyPass(const std::vector<CGraphic*>& graphics);
  void RowPass(const std::vector<CGraphic*>& graphics);
  void TablePass();

  std::vector<std::string> lines_;
  std::vector<LEDLetterInfo> letterInfos_;
  std::vector<LEDSummaryRow> rows_;
  std::string xml_;
  int powerSupplyCount_ = 0;
  double powerSupplyPrice_ = 0;
};

// The program's summary.
CLEDSummary& GetLEDSummary();
