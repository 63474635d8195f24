// One line of LED letters for the LED information texts: the letters that
// stand side by side (their bounds overlap vertically), or the letters of
// a chosen group, and the labels made for them.
#pragma once

#include <vector>

#include "geometry/frect.h"

class CGraphic;

class LEDInfoRow {
 public:
  // Accepts the letter when the row is empty; with a reference list that is
  // not empty, only a letter of that list and only when the row already
  // holds one; otherwise when the letter's rotated bounds overlap the row
  // letters' union vertically. An accepted letter is appended.
  bool TryAdd(CGraphic* letter);
  // Either rectangle holds the other's top or bottom within its vertical
  // range, or one's vertical range encloses the other's (y up).
  static bool OverlapsVertically(const FRECT& a, const FRECT& b);
  // The union of the letters' (labels') rotated bounds; empty for none.
  FRECT GetLettersBounds() const;
  FRECT GetLabelsBounds() const;

  std::vector<CGraphic*> Letters;
  std::vector<CGraphic*> Labels;
  // The collector's group list; set on every row after its first letter.
  const std::vector<CGraphic*>* ReferenceList = nullptr;
  bool ShowLetterName = true;
  bool ShowWatts = true;
};

// The union of the rotated bounds of the graphics; empty for none.
FRECT UnionOfBounds(const std::vector<CGraphic*>& list);
