// The population test cases of the cabinet population spreadsheet: one
// record per row from row 6 down to the first row whose column A (the
// module text) is empty or "NULL": A the module, B the can depth, C the
// width, D the height (millimetres), E the target luminance and S a spare
// value. Lives with its user.
#pragma once

#include <string>
#include <vector>

struct PopTestRecord {
  std::string module;
  float depth = 0;
  float width = 0;
  float height = 0;
  float targetCDM2 = 0;
  float spare = 0;
};

class PopTestData {
 public:
  // The first row of test cases; the rows above are headings.
  static constexpr int kFirstRow = 6;
  // The data file "LED/Library/cabinet_pop_spreadsheet.xlsx".
  static std::string DefaultWorkbookPath();
  // Reads the workbook's first sheet; a workbook that cannot be read gives
  // no records (false).
  bool LoadFromWorkbook(const std::string& path);

  std::vector<PopTestRecord> records;
};
