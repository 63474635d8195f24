/*
 * Draws one cell through DrawCellsOnDC from a copy, so a colour other than -1 replaces the cell's
 * own without changing it.
 */
#include "led/live/LEDCell.h"

#include <vector>

#include "led/live/LiveLEDPainter.h"

void LEDCell::DrawSquare(HDC dc, const CRealWnd& window, COLORREF colour) const {
  if (!dc) return;
  std::vector<LEDCell> one{*this};
  if (colour != static_cast<COLORREF>(-1)) one.front().colour = colour;
  DrawCellsOnDC(dc, window, one);
}
