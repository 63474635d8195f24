// The report's cells: column ids, the row rule, writers and readers.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/logs/Trace.h"
#include "led/excel/LEDExcelLink.h"

namespace {

// Strips blanks only, not tabs or line breaks. For " ab " the first kept position is 1 and the
// last is 2, so two characters are returned; text of blanks alone becomes empty.
std::string Trim(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Letters "C" and row 12 give "C12".
std::string Cell(const std::string& letters, int row) { return letters + std::to_string(row); }

std::string Cell(char letter, int row) { return std::string(1, letter) + std::to_string(row); }

}  // namespace

std::string CLEDExcelLink::ColumnLetters(int column) const {
  const CLEDExcelConfig& c = config_;
  // The ids are the numbers callers pass to the writers and do not follow the order of the
  // configuration's fields. ClearStaleRows relies on them too: it blanks ids 0 to 11, so moving a
  // column to another id changes what is blanked.
  switch (column) {
    case 0:
      return CLEDExcelConfig::GetText(c.RunNumberCol);
    case 1:
      return CLEDExcelConfig::GetText(c.BrandCol);
    case 2:
      return CLEDExcelConfig::GetText(c.PartNumberCol);
    case 3:
      return CLEDExcelConfig::GetText(c.LettersCol);
    case 4:
      return CLEDExcelConfig::GetText(c.ModuleCountCol);
    case 5:
      return CLEDExcelConfig::GetText(c.TotalModuleCountCol);
    case 6:
      return CLEDExcelConfig::GetText(c.WattsCol);
    case 7:
      return CLEDExcelConfig::GetText(c.TotalWattageCol);
    case 8:
      return CLEDExcelConfig::GetText(c.WattsPerLetterCol);
    case 9:
      return CLEDExcelConfig::GetText(c.AreaCol);
    case 10:
      return CLEDExcelConfig::GetText(c.DensityCol);
    case 11:
      return CLEDExcelConfig::GetText(c.EdgeLengthCol);
    case 12:
      return CLEDExcelConfig::GetText(c.LumensCol);
    case 13:
      return CLEDExcelConfig::GetText(c.ModuleCostCol);
    // The power-supply columns are 30 bytes long; 14 characters are used.
    case 14:
      return CLEDExcelConfig::GetText(c.PSCol).substr(0, 14);
    case 15:
      return CLEDExcelConfig::GetText(c.PSCostCol).substr(0, 14);
    case 16:
      return CLEDExcelConfig::GetText(c.TubeLengthCol);
    case 17:
      return CLEDExcelConfig::GetText(c.NameCol);
    case 18:
      return CLEDExcelConfig::GetText(c.CDM2Col);
    default:
      TraceMsg("col == Unknown!");
      return std::string();
  }
}

int CLEDExcelLink::MapRow(int row) const {
  if (row < 0) return -row;
  // With first row "8", report row 0 is worksheet row 8 and row 5 is 13, while -3 above gives
  // worksheet row 3. Text that is not a number counts as 0.
  return row + std::atoi(config_.StartRow);
}

void CLEDExcelLink::WriteCell(int column, int row, const std::string& text, bool noTrack) {
  if (!Ready()) return;
  // Comes before the test for letters, so a pass counts its rows even when the column is unset.
  if (!noTrack && row > maxRow_) maxRow_ = row;
  const int sheetRow = MapRow(row);
  const std::string letters = ColumnLetters(column);
  if (letters.empty()) return;
  const std::string cell = Cell(letters, sheetRow);
  // The same cell is passed as both ends of the range. Untracked text is not trimmed, or the
  // single blank of WriteBlank would become empty text.
  backend_->SetValue(sheet_, cell, cell, noTrack ? text : Trim(text));
}

void CLEDExcelLink::WriteInt(int column, int row, int value) {
  WriteCell(column, row, std::to_string(value), false);
}

void CLEDExcelLink::WriteFloat(int column, int row, float value, int decimals) {
  char text[512];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  WriteCell(column, row, text, false);
}

void CLEDExcelLink::WriteBlank(int column, int row) { WriteCell(column, row, " ", true); }

void CLEDExcelLink::FillRange(char firstColumn, int firstRow, char lastColumn, int lastRow,
                              int color) {
  if (!Ready()) return;
  // Each end is mapped by itself, so a negative row names a worksheet row here as well.
  backend_->SetInteriorColor(sheet_, Cell(firstColumn, MapRow(firstRow)),
                             Cell(lastColumn, MapRow(lastRow)), color);
}

void CLEDExcelLink::SetRangeBorder(char firstColumn, int firstRow, char lastColumn, int lastRow,
                                   int index, int color, int lineStyle) {
  if (!Ready()) return;
  backend_->SetBorder(sheet_, Cell(firstColumn, MapRow(firstRow)),
                      Cell(lastColumn, MapRow(lastRow)), index, color, lineStyle);
}

void CLEDExcelLink::ClearRows(int firstRow, int lastRow) {
  if (!Ready()) return;
  // Both rows count from the first report row, a negative first row too.
  const int start = std::atoi(config_.StartRow);
  // MapRow is not used on purpose of the count: with first row 8, a firstRow of -1 means worksheet
  // row 7 here, where MapRow would give 1.
  const int first = firstRow + start;
  const int last = lastRow < 0 ? first : lastRow + start;
  const std::string from = Cell('A', first), to = Cell('Z', last);
  backend_->SetValue(sheet_, from, to, std::string());
  backend_->ClearFormats(sheet_, from, to);
}

void CLEDExcelLink::ClearStaleRows() {
  // If this has to connect anew, both row marks become -1 and the loop below does not run.
  if (!Ready()) return;
  // After a pass up to row 9 and one up to row 6, rows 7 to 9 are blanked. WriteBlank is
  // untracked, so maxRow_ stays at 6 during the loop.
  for (int row = maxRow_ + 1; row <= prevMaxRow_; ++row)
    for (int column = 0; column <= 11; ++column) WriteBlank(column, row);
  // Only after the loop, which needs the old value. maxRow_ itself is left alone; ResetMaxRow
  // clears it for a new pass.
  prevMaxRow_ = maxRow_;
  // The pass has ended: the workbook is written once for it.
  Flush();
}
