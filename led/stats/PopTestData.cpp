/*
 * Reads test records from the first sheet of an Excel workbook, row by row, until the module
 * column ends the list. Number converts the cells of the numeric columns.
 */
#include "led/stats/PopTestData.h"

#include <cstdlib>

#include "core/files/DataFiles.h"
#include "platform/files/XlsxReader.h"

namespace {

// A missing cell counts as 0. A cell of another kind is parsed from its text, so "120" gives 120
// and a word gives 0.
float Number(const WorkbookSheet& sheet, int row, int column) {
  const WorkbookCell* cell = sheet.Find(row, column);
  if (!cell) return 0;
  if (cell->kind == WorkbookCell::Number) return static_cast<float>(cell->number);
  return static_cast<float>(std::atof(cell->text.c_str()));
}

}  // namespace

std::string PopTestData::DefaultWorkbookPath() {
  return GetDataFilePath("LED/Library/cabinet_pop_spreadsheet.xlsx");
}

bool PopTestData::LoadFromWorkbook(const std::string& path) {
  records.clear();
  CWorkbook workbook;
  std::string error;
  if (!XlsxReader::Read(path, workbook, error) || workbook.sheets.empty()) return false;
  const WorkbookSheet& sheet = workbook.sheets.front();
  // Columns count from 1 for A, which makes E 5 and S 19.
  constexpr int kColumnE = 5;
  constexpr int kColumnS = 19;
  for (int row = kFirstRow;; ++row) {
    const WorkbookCell* name = sheet.Find(row, 1);
    if (!name || name->text.empty() || name->text == "NULL") break;
    PopTestRecord record;
    record.module = name->text;
    record.depth = Number(sheet, row, 2);
    record.width = Number(sheet, row, 3);
    record.height = Number(sheet, row, 4);
    record.targetCDM2 = Number(sheet, row, kColumnE);
    record.spare = Number(sheet, row, kColumnS);
    records.push_back(record);
  }
  return true;
}
