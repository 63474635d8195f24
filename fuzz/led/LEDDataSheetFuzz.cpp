// Fuzzes the supplier data sheet import: any workbook gives module rows of
// the brand, each with a length and a width, and the rows it skipped in
// sheet order from the first module row on, in inches and in millimetres.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "led/database/LEDDataSheet.h"
#include "led/modules/ModuleTexts.h"
#include "platform/files/XlsxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CWorkbook workbook;
  std::string reason;
  if (!XlsxReader::ReadBytes(std::string(reinterpret_cast<const char*>(data), size), workbook,
                             reason))
    return 0;
  for (bool millimetres : {false, true}) {
    const DataSheetImport sheet = ReadDataSheet(workbook.sheets.front(), "SIGNLED", millimetres);
    for (const CLEDModule& row : sheet.rows)
      if (!EqualStr51(row.Brand, "SIGNLED") || row.Length == 0 || row.Width == 0) std::abort();
    int last = kDataSheetFirstRow - 1;
    for (int row : sheet.badRows) {
      if (row <= last) std::abort();
      last = row;
    }
  }
  return 0;
}
