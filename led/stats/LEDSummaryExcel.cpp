/*
 * Turns the summary's rows into cells of the report workbook while the table is built. AddRow
 * takes the runs in order, follows the row layout fixed at construction and moves reportRow_ on,
 * while LetterColumns adds each written letter to the running sums. WriteTotals has to come last,
 * since it places its row from reportRow_ and prints those sums.
 */
#include "led/stats/LEDSummaryExcel.h"

#include "core/FormatText.h"
#include "core/Units.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/Graphic.h"
#include "led/excel/ExcelBackend.h"
#include "led/excel/LEDExcelLink.h"
#include "led/stats/LEDLayoutTotals.h"
#include "led/stats/LEDSummaryFormat.h"
#include "led/stats/LEDSummaryRow.h"

namespace {

// Column ids of the report.
enum Column {
  kRunNumber = 0,
  kBrand = 1,
  kPartNumber = 2,
  kLetters = 3,
  kModuleCount = 4,
  kTotalModuleCount = 5,
  kWatts = 6,
  kWattsPerLetter = 8,
  kArea = 9,
  kDensity = 10,
  kEdgeLength = 11,
  kLumens = 12,
  kModuleCost = 13,
  kPS = 14,
  kPSCost = 15,
  kTubeLength = 16,
  kName = 17,
  kCDM2 = 18
};

constexpr int kTotalsFill = 15784389;

std::string Decimals(double value, int decimals) { return FormatTemp("%.*f", decimals, value); }

}  // namespace

// The mode is fixed here for the object's life: if the link gives no column letters for either of
// the two ids, the report has one row per letter.
CLEDSummaryExcel::CLEDSummaryExcel(CLEDExcelLink& link, CBaseGraphic* currentObject)
    : link_(link),
      current_(currentObject),
      perRun_(!link.ColumnLetters(kRunNumber).empty() &&
              !link.ColumnLetters(kTotalModuleCount).empty()) {}

std::string CLEDSummaryExcel::FormatLengthFeetOrMeters(double inches) {
  return FormatLongLength(inches, 3, false);
}

// With a limit in force, a row without a graphic is left out.
bool CLEDSummaryExcel::Included(const LEDSummaryRow& row) const {
  if (!current_ || !link_.IsSelectedOnly()) return true;
  return row.Graphic && current_->ContainsGraphic(row.Graphic);
}

// Called only for the last run of an included letter, so a letter with several runs enters the
// sums once. The sums stay in square inches and inches; only the cell texts are converted.
void CLEDSummaryExcel::LetterColumns(const LEDSummaryRow& row, int letterModules,
                                     float letterWatts) {
  const int rr = reportRow_;
  const auto area = static_cast<float>(row.ChannelArea);
  // In imperial units 288 square inches become 2 square feet, so 30 modules give a density of
  // "15.00"; in metric units the same division is per square metre or square centimetre. An area
  // of zero gives "N/A" instead of a division by zero.
  const float areaFt = ConvertSummaryArea(area, 1.0f / 144.0f);
  link_.WriteCell(kLetters, rr, row.LetterName);
  link_.WriteInt(kTotalModuleCount, rr, letterModules);
  link_.WriteFloat(kWattsPerLetter, rr, letterWatts, 1);
  link_.WriteCell(kArea, rr, FormatSummaryArea(area, 1.0f / 144.0f));
  link_.WriteCell(kDensity, rr, areaFt > 0 ? Decimals(letterModules / areaFt, 2) : "N/A");
  link_.WriteCell(kEdgeLength, rr, FormatLengthFeetOrMeters(row.ChannelEdgeLength));
  link_.WriteCell(kCDM2, rr, FormatTemp("%.0f cd/m2", row.Luminance));
  link_.WriteCell(kLumens, rr, Decimals(row.Lumens, 3));
  link_.WriteCell(kModuleCost, rr, Decimals(row.ModuleCost, 2));
  area_ += row.ChannelArea;
  edge_ += row.ChannelEdgeLength;
  lumens_ += row.Lumens;
  cost_ += row.ModuleCost;
}

// The price appears only where psChanges is set, so neighbouring rows with the same supply text
// don't repeat it; the others get an empty price cell.
void CLEDSummaryExcel::PowerSupplyColumns(const LEDSummaryRow& row, bool psChanges) {
  link_.WriteCell(kPS, reportRow_, row.PowerSupplyText);
  link_.WriteCell(kPSCost, reportRow_, psChanges ? Decimals(row.PowerSupplyPrice, 2) : "");
}

void CLEDSummaryExcel::AddRow(const LEDSummaryRow& row, int r, bool lastOfLetter, int letterModules,
                              float letterWatts, bool psChanges) {
  const bool included = Included(row);
  const int rr = reportRow_;
  if (perRun_) {
    if (included) {
      link_.WriteInt(kRunNumber, rr, r);
      link_.WriteCell(kPartNumber, rr, row.PartNumber);
      link_.WriteCell(kName, rr, row.ModuleName);
      link_.WriteCell(kBrand, rr, row.Brand);
      link_.WriteFloat(kWatts, rr, row.Watts, 1);
      link_.WriteInt(kModuleCount, rr, row.ModuleCount);
      link_.WriteCell(kTubeLength, rr, FormatLengthFeetOrMeters(row.TubeLength));
      tube_ += row.TubeLength;
      if (lastOfLetter) {
        LetterColumns(row, letterModules, letterWatts);
      } else {
        // The letter's values wait for its last run; on the earlier runs these cells are written
        // empty.
        for (int id : {kLetters, kTotalModuleCount, kWattsPerLetter, kArea, kDensity, kEdgeLength,
                       kCDM2, kLumens, kModuleCost})
          link_.WriteCell(id, rr, "");
      }
      PowerSupplyColumns(row, psChanges);
    }
    // Excluded runs use up a row number too, so run 1 belongs to row 0 and run 5 to row 4 whatever
    // the selection leaves out.
    ++reportRow_;
    return;
  }
  // Earlier runs of a letter leave reportRow_ alone: an included letter of three runs has its row
  // blanked twice and then filled by the third call.
  if (!lastOfLetter) {
    if (included)
      for (int id :
           {kPartNumber, kName, kBrand, kLetters, kWatts, kTotalModuleCount, kWattsPerLetter, kArea,
            kDensity, kEdgeLength, kCDM2, kTubeLength, kLumens, kModuleCost, kPS, kPSCost})
        link_.WriteCell(id, rr, "");
    return;
  }
  if (included) {
    link_.WriteCell(kPartNumber, rr, row.PartNumber);
    link_.WriteCell(kName, rr, row.ModuleName);
    link_.WriteCell(kBrand, rr, row.Brand);
    link_.WriteFloat(kWatts, rr, row.Watts, 1);
    LetterColumns(row, letterModules, letterWatts);
    PowerSupplyColumns(row, psChanges);
    tube_ += row.TubeLength;
  }
  ++reportRow_;
}

void CLEDSummaryExcel::WriteTotals(int totalModules, float totalWatts, int supplies,
                                   double suppliesPrice) {
  if (!link_.Config().AddTotalsRow) return;
  link_.ClearRows(reportRow_, -1);
  link_.ClearRows(reportRow_ + 1, -1);
  // One cleared row separates the report from the totals: after three report rows (0 to 2), row 3
  // stays empty and the totals go to row 4.
  const int rr = reportRow_ + 1;
  link_.WriteCell(kRunNumber, rr, "Totals");
  // Modules and watts come from the caller, while area, edge length, tube length, lumens and
  // module cost are the sums AddRow gathered from included rows.
  link_.WriteInt(kModuleCount, rr, totalModules);
  link_.WriteInt(kTotalModuleCount, rr, totalModules);
  link_.WriteFloat(kWatts, rr, totalWatts, 1);
  link_.WriteCell(kArea, rr, FormatSummaryArea(static_cast<float>(area_), 1.0f / 144.0f));
  link_.WriteCell(kEdgeLength, rr, FormatLengthFeetOrMeters(edge_));
  link_.WriteCell(kTubeLength, rr, FormatLengthFeetOrMeters(tube_));
  link_.WriteCell(kCDM2, rr, FormatTemp("%.0f cd/m2", GetLayoutLuminance()));
  link_.WriteCell(kLumens, rr, Decimals(lumens_, 3));
  link_.WriteCell(kModuleCost, rr, Decimals(cost_, 2));
  link_.WriteCell(kPS, rr, FormatTemp("%d", supplies));
  link_.WriteCell(kPSCost, rr, Decimals(suppliesPrice, 2));
  link_.SetRangeBorder('A', rr, 'O', rr, 3, 0, kExcelContinuous);
  link_.FillRange('A', rr, 'O', rr, kTotalsFill);
}
