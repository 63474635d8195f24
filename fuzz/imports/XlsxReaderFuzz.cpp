// Fuzzes the .xlsx reader (workbooks the LED Excel link opens): any bytes
// either give a workbook or a reason, and a workbook read is one the
// writer's model can hold.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/files/XlsxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CWorkbook workbook;
  std::string reason;
  const bool read = XlsxReader::ReadBytes(std::string(reinterpret_cast<const char*>(data), size),
                                          workbook, reason);
  // A failure always says why.
  if (!read && reason.empty()) std::abort();
  if (read && workbook.sheets.empty()) std::abort();
  for (const WorkbookSheet& sheet : workbook.sheets)
    for (const auto& [where, cell] : sheet.cells)
      if (where.first < 1 || where.first > kWorkbookMaxRows || where.second < 1 ||
          where.second > kWorkbookMaxColumns)
        std::abort();
  return 0;
}
