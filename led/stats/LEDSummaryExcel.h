// The LED summary's rows in the report workbook, written through the LED
// Excel link while the summary's table is built: one report row per summary
// run (per-run mode, when both the run-number and the modules-per-letter
// columns are configured) or per letter (per-letter mode), and the totals
// row. Only the rows of included graphics are written: with the link's
// selected-only setting and a current object, the graphics that object
// contains; otherwise all.
#pragma once

#include <string>

class CBaseGraphic;
class CLEDExcelLink;
struct LEDSummaryRow;

class CLEDSummaryExcel {
 public:
  // The current object limits the rows written when the selected-only
  // setting is on; null for none.
  CLEDSummaryExcel(CLEDExcelLink& link, CBaseGraphic* currentObject);

  bool IsPerRun() const { return perRun_; }

  // One summary row, number r from 1. lastOfLetter with the letter's
  // totals; psChanges when the next row shows another power-supply text
  // (or this is the last row).
  void AddRow(const LEDSummaryRow& row, int r, bool lastOfLetter, int letterModules,
              float letterWatts, bool psChanges);
  // The totals row (with the add-totals-row setting): every summary row's
  // modules and watts, the distinct supplies and their price, and the
  // layout luminance of the last statistics update.
  void WriteTotals(int totalModules, float totalWatts, int supplies, double suppliesPrice);

  // Lengths in feet, or metres in metric units, with three decimals.
  static std::string FormatLengthFeetOrMeters(double inches);

 private:
  bool Included(const LEDSummaryRow& row) const;
  void LetterColumns(const LEDSummaryRow& row, int letterModules, float letterWatts);
  void PowerSupplyColumns(const LEDSummaryRow& row, bool psChanges);

  CLEDExcelLink& link_;
  CBaseGraphic* current_;
  bool perRun_;
  int reportRow_ = 0;
  double area_ = 0, edge_ = 0, lumens_ = 0, cost_ = 0, tube_ = 0;
};
