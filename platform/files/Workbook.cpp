/*
 * Looks up and adds the parts of a workbook in memory and turns cell references into numbers.
 * Parsing a reference goes through the column conversion, so both keep to the same column limit.
 */
#include "platform/files/Workbook.h"

#include <algorithm>
#include <cctype>

bool WorkbookCell::HasFormat() const {
  if (bold || fill >= 0) return true;
  for (const WorkbookBorder& b : borders)
    if (b.style != 0) return true;
  return false;
}

const WorkbookCell* WorkbookSheet::Find(int row, int column) const {
  auto it = cells.find({row, column});
  return it == cells.end() ? nullptr : &it->second;
}

WorkbookSheet* CWorkbook::FindSheet(const std::string& name) {
  for (WorkbookSheet& sheet : sheets)
    if (sheet.name == name) return &sheet;
  return nullptr;
}

// The reference points into a vector, so the next added sheet may make it invalid. Names are not
// checked for duplicates here.
WorkbookSheet& CWorkbook::AddSheet(const std::string& name) {
  sheets.push_back(WorkbookSheet{});
  sheets.back().name = name;
  return sheets.back();
}

void CWorkbook::AddForeignPart(const std::string& what) {
  if (std::find(foreignParts.begin(), foreignParts.end(), what) == foreignParts.end())
    foreignParts.push_back(what);
}

int WorkbookColumnNumber(const std::string& letters) {
  // Three letters are enough for the last column and keep the sum small.
  if (letters.empty() || letters.size() > 3) return 0;
  int n = 0;
  for (char c : letters) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return 0;
    // Base 26 with digits 1 to 26: "AB" gives 1 * 26 + 2 = 28.
    n = n * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
  }
  return n <= kWorkbookMaxColumns ? n : 0;
}

bool ParseCellReference(const std::string& reference, int& row, int& column) {
  std::size_t i = 0;
  if (i < reference.size() && reference[i] == '$') ++i;
  const std::size_t lettersStart = i;
  while (i < reference.size() && std::isalpha(static_cast<unsigned char>(reference[i]))) ++i;
  const int c = WorkbookColumnNumber(reference.substr(lettersStart, i - lettersStart));
  if (c == 0) return false;
  if (i < reference.size() && reference[i] == '$') ++i;
  // At most seven digits, as in 1048576, so the sum cannot overflow.
  if (i >= reference.size() || reference.size() - i > 7) return false;
  long r = 0;
  for (; i < reference.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(reference[i]))) return false;
    r = r * 10 + (reference[i] - '0');
  }
  if (r < 1 || r > kWorkbookMaxRows) return false;
  // The outputs are set only after both parts have passed.
  row = static_cast<int>(r);
  column = c;
  return true;
}
