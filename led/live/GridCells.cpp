#include "led/live/GridCells.h"

#include <algorithm>

bool GridCells::HasValues() const {
  if (normalised) return true;
  for (const LEDCell& c : cells)
    if (c.gridValue != 0) return true;
  return false;
}

void GridCells::Normalise(bool force) {
  if (normalised && !force) return;
  double largest = 0;
  for (const LEDCell& c : cells) largest = std::max(largest, c.gridValue);
  if (largest > 0)
    for (LEDCell& c : cells) c.gridValue /= largest;
  normalised = true;
}

BYTE GridCells::GreyLevel(double value) {
  return static_cast<BYTE>(static_cast<int>(255 - 255 * value) & 0xFF);
}
