// GridCells: the cell map of the live LED tool: every grid point of a
// letter's box as a cell (outside ones marked kCellOutside) with a grid
// value normalised to 0..1 for drawing as grey.
#pragma once

#include <vector>

#include "led/live/LEDCell.h"

class CRealWnd;

class GridCells {
 public:
  // Grid values already normalised, or any cell's value not 0.
  bool HasValues() const;
  // Divides every value by the largest (of 0 and all values) unless already
  // normalised and not forced; a largest value of 0 leaves the values.
  void Normalise(bool force);
  // The grey level of a cell: the low byte of 255 - 255 x value, truncated.
  static BYTE GreyLevel(double value);
  // The cells as Draw shows them: with values (normalised first unless
  // they are) only the inside cells, each in the grey of its value; else
  // every cell in its own colour.
  std::vector<LEDCell> CellsToDraw();
  // CellsToDraw as filled squares on the device context of the window.
  void Draw(HDC dc, const CRealWnd& window);

  std::vector<LEDCell> cells;
  float cellSize = 0;
  bool normalised = false;
};
