// The edition's can-depth ranges ("CanDepthRanges.csv" in the edition
// folder): one record per line of a name and a lower and an upper depth,
// in file order. Lines that are not exactly three fields, or whose depths
// are no numbers, are skipped with a line in "can-depth-ranges.log".
#pragma once

#include <string>
#include <vector>

struct CanDepthRange {
  std::string name;  // at most 50 characters
  float lower = 0;
  float upper = 0;
};

class CCanDepthRanges : public std::vector<CanDepthRange> {
 public:
  // Reads the edition's file; a missing file gives the warning "Can depth
  // range file is not present." and false. True when a record was read.
  bool Load();
  // Reads the text (the file's lines) in place of the table.
  void ReadText(const std::string& text);
  // The first record of exactly that name; false when there is none.
  bool Find(const std::string& name, float* lower, float* upper) const;
  // Writes the text as the edition's file and loads it again: an empty
  // result, else the system's error text.
  std::string SaveAndReload(const std::string& text);
};
