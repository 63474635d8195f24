/*
 * Turns the cells' grid values into greys for drawing: CellsToDraw asks HasValues, has Normalise
 * scale the values once and paints larger values darker.
 */
#include "led/live/GridCells.h"

#include <algorithm>

#include "led/live/LiveLEDPainter.h"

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
  // Set even when all values are 0, so HasValues then answers true and CellsToDraw shows the
  // inside cells white.
  normalised = true;
}

BYTE GridCells::GreyLevel(double value) {
  // Value 0 gives 255 (white), 0.5 gives 127 from 127.5, and 1 gives 0 (black).
  return static_cast<BYTE>(static_cast<int>(255 - 255 * value) & 0xFF);
}

std::vector<LEDCell> GridCells::CellsToDraw() {
  if (!HasValues()) return cells;
  if (!normalised) Normalise(false);
  std::vector<LEDCell> shown;
  shown.reserve(cells.size());
  for (const LEDCell& c : cells) {
    if (c.state & kCellOutside) continue;
    shown.push_back(c);
    const DWORD grey = GreyLevel(c.gridValue);
    shown.back().colour = grey | grey << 8 | grey << 16;
  }
  return shown;
}

void GridCells::Draw(HDC dc, const CRealWnd& window) {
  if (dc) DrawCellsOnDC(dc, window, CellsToDraw());
}
