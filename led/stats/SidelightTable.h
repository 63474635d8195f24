// The side-light table of the edition configuration ("Sidelight.csv"): for
// each side-light module, by part number, its smallest and largest can
// depth and the largest stroke it lights at each (millimetres). The file's
// first five lines are headings; each further line is split at every
// comma: column 0 the part number, columns 1, 3, 4 and 6 read as plain
// numbers (a text that is no number, or a missing column, gives 0),
// columns 2 and 5 ignored. A later line of the same part replaces an
// earlier one.
#pragma once

#include <map>
#include <string>

struct SidelightRecord {
  float MinDepth = 0;
  float MaxDepth = 0;
  float StrokeAtMin = 0;
  float StrokeAtMax = 0;
};

// Millimetres to inches as the tables use it (1 / 25.4 as a float).
constexpr float kTableMMToInches = 0.03937008f;

class CSidelightTable : public std::map<std::string, SidelightRecord> {
 public:
  void ReadText(const std::string& text);
  // Reads the file (GetEditionDataPath("Sidelight.csv") when empty); a
  // missing file gives an empty table. Answers the record count.
  int Load(const std::string& path = std::string());
  // The largest stroke (inches) at the depth (millimetres) on the line
  // through the two points; 0 without a record. A depth outside the
  // record's range answers 0 with the range's ends (inches) in minDepth
  // and maxDepth; a record whose depths are equal answers the stroke at
  // its minimum.
  float LookupSideLight(const std::string& partNumber, float depthMM, float* minDepth,
                        float* maxDepth) const;
};
