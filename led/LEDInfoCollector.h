// One pass of the LED information texts: the rows of LED letters and the
// per-module-type sums that the totals label reports.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "geometry/frect.h"
#include "led/LEDInfoRow.h"

class CGraphic;

class LEDInfoCollector {
 public:
  // The letter joins the first row that takes it (LEDInfoRow::TryAdd),
  // else a new row of its own.
  void AddLetter(CGraphic* letter);
  // The union over the rows of their letters' (labels') bounds.
  FRECT GetLettersBounds() const;
  FRECT GetLabelsBounds() const;

  std::map<std::string, int> Counts;
  std::map<std::string, float> Footage;
  std::map<std::string, float> Cost;
  std::vector<LEDInfoRow> Rows;
  // The members of the current group when the pass groups by it.
  std::vector<CGraphic*> GroupList;
};
