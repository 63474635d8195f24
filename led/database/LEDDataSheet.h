// Module rows to and from spreadsheet worksheets: a supplier's
// data sheet read as module rows, and the rows of a brand written
// into the module database workbook. Both use the same columns, from row 5
// down (rows 1 to 4 hold the title and the headings):
//
//   A brand (database workbook of every brand only)   B name   C part number
//   D length   E width   F depth   G LEDs   H watts   I colour
//   J modules per foot   K edge gap   L middle gap   M end gap
//   N spread angle   O lumens ("mcd" marks millicandela)
//   P maximum and Q minimum centre-to-centre spacing
//   R, S catalogue values   T catalogue integer (read only)
//
// The sheet is outside input: every cell is read as text, a number that
// does not parse skips its row (the row is reported), and nothing of it
// reaches a path or a command.
#pragma once

#include <string>
#include <vector>

#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"

class CLEDModules;
struct WorkbookSheet;

// The first module row of both sheets.
constexpr int kDataSheetFirstRow = 5;

struct DataSheetImport {
  // The rows read, in sheet order.
  std::vector<CLEDModule> rows;
  // Sheet rows that held a length but a number that does not parse.
  std::vector<int> badRows;
};

// The colour of a sheet row from the lower-case texts of its name (B) and
// colour (I) columns: a colour column of "red,green,blue" (as the database
// workbook writes it) is that colour; otherwise the first rule that
// matches wins (red, orange, red-orange, white, blue, green, amber, else
// light grey).
DWORD DataSheetColor(const std::string& nameLower, const std::string& colourLower);

// Reads the module rows of a supplier's sheet for the brand, row 5 down,
// until a row whose length (D) is empty or 0. A row without both a length
// and a width is left out; millimetres takes bare lengths as millimetres
// and the modules-per-length column as modules per metre.
DataSheetImport ReadDataSheet(const WorkbookSheet& sheet, const std::string& brand,
                              bool millimetres);

// Writes the rows of the brand (exact Brand), in database order, from the
// row counter on, advancing it; brandColumn also fills column A.
void WriteDataSheetRows(const CLEDModules& modules, WorkbookSheet& sheet, int& row,
                        const std::string& brand, bool brandColumn);

// Writes the supplier file of the brand (a name of the brand table) with
// the brand's rows now in the database, an empty file when it has none.
// False for a brand outside the table or a file that could not be written.
bool SaveBrandSupplierFile(const CLEDModules& modules, const std::string& brandName);
