// The population test data: rows of letter dimensions and expected results
// that the population test runner and the debug commands load, from a CSV
// file (the first five lines are headings) or from a workbook (from row 6
// on).
#pragma once

#include <string>
#include <vector>

struct PopTestRecord {
  std::string name;
  float depth = 0;
  float width = 0;
  float height = 0;
  float targetCDM2 = 0;
  float cl = 0;
  float rgap = 0;
  int fModCount = 0;
  int fRunCount = 0;
  int fModPerRun = 0;
  float fCDM2 = 0;
  float spare = 0;

  // "PTR: <name>, depth ..., f-cdm2 ..." (the spare value is not printed).
  std::string Format() const;
};

class PopTestData {
 public:
  // Reads the file's rows from the sixth line on (a row with an empty
  // first column is passed over), each written to "pop-test-data-file.log".
  // A missing file gives no records; always true.
  bool LoadFromCSV(const std::string& path);
  // The first row of test cases; the rows above are headings.
  static constexpr int kFirstRow = 6;
  // The pop test runner's workbook "LED/Library/cabinet_pop_spreadsheet.xlsx"
  // of the data folder.
  static std::string DefaultWorkbookPath();
  // Reads the workbook's rows 6 on up to the first empty or "NULL" name;
  // a workbook that cannot be opened gives no records. Always true.
  bool LoadFromWorkbook(const std::string& workbookPath);

  std::string path;
  std::vector<PopTestRecord> records;
};
