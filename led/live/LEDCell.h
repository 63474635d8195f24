// LEDCell: one square cell of a letter's face in the live LED preview, kept
// by value in an LEDCellArray. Positions are layout units; intensities are
// lumens; the colour is 0x00BBGGRR, 0 until coloured.
#pragma once

#include <cstdint>

#include "geometry/Point3D.h"
#include "platform/windows/WinTypes.h"

class CRealWnd;

// State word bit of a grid-preview cell that lies outside the outline.
constexpr std::int16_t kCellOutside = 2;

struct LEDCell {
  float x = 0;  // centre
  float y = 0;
  DPOINT3 grid;    // (x, y, 0)
  DPOINT3 face;    // (x, y, can depth): the centre on the face
  float half = 0;  // half the cell size
  DWORD colour = 0;
  double ambient = 0;           // base intensity / white point, set by the resets
  double intensity = 0;         // light reaching the cell
  std::int32_t hits = 0;        // LEDs that reach the cell
  std::uint8_t hitLevel = 0;    // hits scaled to 0..255 of the largest
  std::int32_t radarCount = 0;  // cached radars of the live LED tool
  std::int16_t state = 0;       // kCellOutside for a grid-preview cell outside
  double gridValue = 0;         // the grid preview's value

  LEDCell() = default;
  // A cell at the centre for the cell size and can depth.
  LEDCell(float cx, float cy, float cellSize, float depth) : x(cx), y(cy), half(cellSize / 2) {
    grid.x = face.x = cx;
    grid.y = face.y = cy;
    face.z = depth;
  }
};
