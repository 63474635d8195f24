// Writes a CWorkbook as an .xlsx file with libxlsxwriter: every sheet in
// order with its cells (texts and numbers), bold fonts, solid fills,
// borders, column widths and PNG pictures, each picture under its own name.
//
// The file is written to a temporary file beside the target and renamed
// over it only when the whole workbook was written, so a failed write
// leaves the old file as it was.
#pragma once

#include <string>

#include "platform/files/Workbook.h"

class XlsxWriter {
 public:
  // False, with a message naming the file and the reason, when the
  // workbook cannot be written (the target is then unchanged).
  static bool Write(const CWorkbook& workbook, const std::string& path, std::string& error);
};
