/*
 * Keeps the program-wide options record, built on first call, and adds separation colours after a
 * linear search for duplicates.
 */
#include "editor/print/PrintOptions.h"

#include <algorithm>

void CPrintOptions::AddSeparationColor(COLORREF color) {
  if (color == 0xFFFFFFFFu) return;
  if (std::find(SeparationColors.begin(), SeparationColors.end(), color) ==
      SeparationColors.end())
    SeparationColors.push_back(color);
}

CPrintOptions& PrintOptions() {
  static CPrintOptions options;
  return options;
}
