#include "led/edition/PopTestData.h"

#include <cstdlib>
#include <sstream>

#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/logs/LogFile.h"
#include "platform/files/XlsxReader.h"

namespace {


// The field of the column letter ("A" is field 0); empty when missing.
const std::string& Column(const std::vector<std::string>& fields, char letter) {
  static const std::string empty;
  const std::size_t at = static_cast<std::size_t>(letter - 'A');
  return at < fields.size() ? fields[at] : empty;
}

float Decimal(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }
int Whole(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

std::string PopTestRecord::Format() const {
  return FormatTemp(
      "PTR: %s, depth %.3f, width %.3f, height %.3f, targetCDM2 %.3f, cl %.3f, rgap %.3f, "
      "f-modcount %d, f-runcount %d, f-mod/run %d, f-cdm2 %.3f",
      name.c_str(), static_cast<double>(depth), static_cast<double>(width),
      static_cast<double>(height), static_cast<double>(targetCDM2), static_cast<double>(cl),
      static_cast<double>(rgap), fModCount, fRunCount, fModPerRun, static_cast<double>(fCDM2));
}

bool PopTestData::LoadFromCSV(const std::string& file) {
  path = file;
  CLogFile log("pop-test-data-file.log", "at", true);
  records.clear();
  std::istringstream in(ReadFileToString(file.c_str()));
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (number < kFirstRow) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    SplitStringToList(fields, line.c_str(), ',');
    if (Column(fields, 'A').empty()) continue;
    PopTestRecord record;
    record.name = Column(fields, 'A');
    record.depth = Decimal(Column(fields, 'B'));
    record.width = Decimal(Column(fields, 'C'));
    record.height = Decimal(Column(fields, 'D'));
    record.targetCDM2 = Decimal(Column(fields, 'E'));
    record.cl = Decimal(Column(fields, 'I'));
    record.rgap = Decimal(Column(fields, 'J'));
    record.fRunCount = Whole(Column(fields, 'K'));
    record.fModPerRun = Whole(Column(fields, 'M'));
    record.fModCount = Whole(Column(fields, 'N'));
    record.fCDM2 = Decimal(Column(fields, 'R'));
    record.spare = Decimal(Column(fields, 'S'));
    records.push_back(record);
    log.Write(record.Format().c_str());
  }
  return true;
}

std::string PopTestData::DefaultWorkbookPath() {
  return GetDataFilePath("LED/Library/cabinet_pop_spreadsheet.xlsx");
}

bool PopTestData::LoadFromWorkbook(const std::string& workbookPath) {
  path = workbookPath;
  records.clear();
  // The workbook is read as a file: the live spreadsheet link is off unless
  // a report set-up turns it on, and the test rows are needed without it.
  CWorkbook workbook;
  std::string error;
  if (!XlsxReader::Read(path, workbook, error) || workbook.sheets.empty()) return true;
  const WorkbookSheet& sheet = workbook.sheets.front();
  const auto text = [&sheet](int row, int column) {
    const WorkbookCell* cell = sheet.Find(row, column);
    return cell ? cell->text : std::string();
  };
  const auto number = [&sheet, &text](int row, int column) {
    const WorkbookCell* cell = sheet.Find(row, column);
    if (cell && cell->kind == WorkbookCell::Number) return static_cast<float>(cell->number);
    return Decimal(text(row, column));
  };
  constexpr int kColumnE = 5;
  constexpr int kColumnS = 19;
  for (int row = kFirstRow;; ++row) {
    const std::string name = text(row, 1);
    if (name.empty() || name == "NULL") break;
    PopTestRecord record;
    record.name = name;
    record.depth = number(row, 2);
    record.width = number(row, 3);
    record.height = number(row, 4);
    record.targetCDM2 = number(row, kColumnE);
    record.spare = number(row, kColumnS);
    records.push_back(record);
  }
  return true;
}
