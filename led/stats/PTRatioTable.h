// The PT table of the edition configuration ("PTRatios.csv"): for each
// module, by part number, the pitch-to-depth ratio (PT) at a minimum, a
// middle and a maximum can depth (millimetres). The file is comma-separated
// lines: a "Module" line names the part number (second column), then
// "Min", "Mid" and "Max" lines carry a depth and its PT value in their
// third and fourth fields; a record is stored at each "Max" line. A row
// with fewer fields or no numbers there is skipped with a line in
// "pt-ratios.log" (a skipped "Max" row stores nothing).
#pragma once

#include <map>
#include <string>

struct PTRatioRecord {
  float MinDepth = 0, MinPT = 0;
  float MidDepth = 0, MidPT = 0;
  float MaxDepth = 0, MaxPT = 0;
};

class CPTRatioTable : public std::map<std::string, PTRatioRecord> {
 public:
  // Replaces the table by the records of the text.
  void ReadText(const std::string& text);
  // Adds the records of the text: a part number read again replaces its
  // record, the others stay.
  void MergeText(const std::string& text);
  // Reads the file (GetEditionDataPath("PTRatios.csv") when empty); a
  // missing file gives an empty table. Answers the record count.
  int Load(const std::string& path = std::string());
  // The PT at the depth (millimetres) on the line through the minimum and
  // maximum points; minDepth and maxDepth take the record's ends. 0 for a
  // part number without a record or a depth outside the ends by more than
  // 0.01 mm; a record whose ends are equal answers its minimum's PT.
  float Lookup(const std::string& partNumber, float depthMM, float* minDepth,
               float* maxDepth) const;

  // The program's table of the edition's "PTRatios.csv": read at the first
  // use and again only when the file's modification time (or its presence)
  // changes, so a search that looks up many times reads it once. A missing
  // file gives an empty table. User-interface thread only.
  static const CPTRatioTable& Shared();
  // Whether the last Shared() found no file.
  static bool SharedFileMissing();
};
