// A spreadsheet workbook held in memory: worksheets by name, each with its
// cells (a text or a number), the cells' fill colours and borders, the
// column widths and the pictures placed on it. XlsxReader fills it from an
// .xlsx file and XlsxWriter writes it to one.
//
// Rows and columns count from 1, as the sheet shows them ("A1" is row 1,
// column 1). A workbook read from a file that holds parts this model does
// not keep (charts, macros, pivot tables, external links, formulas, merged
// cells, comments ...) lists them in ForeignParts: writing it back would
// lose them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One side of a cell's border: a line style (0 none, 1 thin, 2 medium, ...,
// as the file format numbers them) and its colour as 0xRRGGBB.
struct WorkbookBorder {
  int style = 0;
  std::uint32_t color = 0;
  bool operator==(const WorkbookBorder&) const = default;
};

struct WorkbookCell {
  enum Kind { Empty = 0, Text = 1, Number = 2, Error = 3 };
  int kind = Empty;
  std::string text;  // the text, or for a number the text it was written as
  double number = 0;
  bool bold = false;
  // The solid fill colour as 0xRRGGBB; -1 for none.
  std::int64_t fill = -1;
  // Left, right, top, bottom.
  WorkbookBorder borders[4];
  bool HasFormat() const;
  bool operator==(const WorkbookCell&) const = default;
};

// A picture anchored on a sheet: its PNG bytes, its name, and its place
// and size in points from the sheet's top left corner.
struct WorkbookPicture {
  std::string name;
  std::string png;
  double left = 0, top = 0, width = 0, height = 0;
};

struct WorkbookSheet {
  std::string name;
  // By (row, column).
  std::map<std::pair<int, int>, WorkbookCell> cells;
  // Column widths in characters, by column.
  std::map<int, double> widths;
  std::vector<WorkbookPicture> pictures;

  // The cell, made empty when missing.
  WorkbookCell& At(int row, int column) { return cells[{row, column}]; }
  // The cell, or null.
  const WorkbookCell* Find(int row, int column) const;
};

class CWorkbook {
 public:
  std::vector<WorkbookSheet> sheets;
  // What the file held that this model does not keep ("chart", "macros",
  // "formulas" ...), each named once.
  std::vector<std::string> foreignParts;

  // The sheet of exactly that name, or null.
  WorkbookSheet* FindSheet(const std::string& name);
  // Only the tests call it; defined in tests/support/probes.
  const WorkbookSheet* FindSheet(const std::string& name) const;
  WorkbookSheet& AddSheet(const std::string& name);
  void AddForeignPart(const std::string& what);
};

// Column letters to their number ("A" 1, "Z" 26, "AA" 27; up to "XFD",
// 16384); 0 for anything else. Letter case does not count.
int WorkbookColumnNumber(const std::string& letters);
// The letters of a column number 1 to 16384; empty otherwise.
// Only the tests call it; defined in tests/support/probes.
std::string WorkbookColumnLetters(int column);
// A cell reference such as "B12" (a "$" before either part is allowed) into
// its row and column; false for anything else or outside the sheet's
// 1048576 rows and 16384 columns.
bool ParseCellReference(const std::string& reference, int& row, int& column);

constexpr int kWorkbookMaxRows = 1048576;
constexpr int kWorkbookMaxColumns = 16384;
