// The raster view of a channel letter for the radar LED tool: every pixel
// of the letter rendered 300 pixels high that is not white becomes a cell,
// with its centre and grid position relative to the letter's bounds. The
// grid finds the letter's edge cells (a neighbour missing) and carries the
// coverage that modules dropped onto the letter raise. Cells live in one
// array whose element 0 is a dummy, so that an index of 0 means no cell.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/frect.h"
#include "led/freehand/MagNode.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CLeadBitmap;
class CRealWnd;

// Cell flag bits: the eight neighbours, in the order (-1,+1), (0,+1),
// (+1,+1), (+1,0), (+1,-1), (0,-1), (-1,-1), (-1,0) (column, row offsets):
// kCellNeighbourFree shifted by the position marks a present neighbour
// covered at most the threshold, kCellNeighbourMissing shifted likewise a
// missing one.
constexpr DWORD kCellNeighbourFree = 0x4;
constexpr DWORD kCellNeighbourMissing = 0x400;
constexpr DWORD kCellEdgeBits = 0x3FC00;  // any missing neighbour: an edge cell
constexpr DWORD kCellInline = 0x40000;
constexpr DWORD kCellCentre = 0x100000;  // always with kCellInline
// The edge distance of a cell no opposing search has reached.
constexpr float kCellNoDistance = 10000000.0f;

struct RadarCell {
  float x = 0, y = 0;  // pixel centre relative to the bounds' left and bottom
  float coverage = 0;  // 0 free to 1 taken; the grey level when drawn
  float display = 0;   // above 0 it is drawn instead of the coverage
  float edgeDistance = kCellNoDistance;
  float px = 0, py = 0;  // the exact point of the cell, relative like x, y
  double direction = 0;  // an edge cell's: its nearest source node's
  DWORD flags = 0;
  std::int32_t column = 0, row = 0;  // row 0 is the bottom row

  bool IsEdge() const { return (flags & kCellEdgeBits) != 0; }
};

class RadarCellGrid {
 public:
  // The grid of the letter copy's bitmap (its blend's, as
  // RenderGraphicToBitmap leaves it) over the copy's rotated bounds; an
  // empty grid when the copy has no bitmap.
  void BuildFromBitmap(const CGraphic& letterCopy);
  // The grid of the bitmap mapped onto the bounds.
  void BuildFromPixels(const CLeadBitmap& bitmap, const FRECT& bounds);
  // Copies the cell at the grid position; false outside the grid, on an
  // empty position or for an index beyond the array.
  bool GetCell(int column, int row, RadarCell* out) const;
  // The index (1 up) of the cell whose centre is nearest to the relative
  // point, the first of equal ones; 0 when there is no cell.
  int FindNearestCell(float x, float y) const;
  // The 16 neighbour bits of the cell for the coverage threshold.
  void SetNeighbourBits(RadarCell& cell, float threshold) const;
  // Neighbour bits of every cell; an edge cell takes the direction and the
  // position (relative) of the source node nearest to it.
  void FindEdges(float threshold, const CMagNodeArray& sourceNodes);
  // Every cell on the window, grey by its coverage (or display value);
  // runs of equal cells in a row are filled as one rectangle.
  void DrawCells(CRealWnd& window) const;
  // One cell as a square of its pixel (times the size factor), inverted or
  // filled in the colour (its grey when null).
  void DrawCell(CRealWnd& window, const RadarCell& cell, bool invert, const COLORREF* colour,
                float sizeFactor) const;
  // The grey a cell is drawn in.
  static COLORREF CellColour(const RadarCell& cell);

  bool Empty() const { return cells.size() < 2; }
  // The cell's centre in layout units.
  FPOINT Absolute(const RadarCell& cell) const {
    return FPOINT(bounds.left + cell.x, bounds.bottom + cell.y);
  }

  std::vector<RadarCell> cells;      // element 0 the dummy
  std::vector<std::uint32_t> index;  // width x height, row 0 at the bottom
  int width = 0, height = 0;         // pixels
  FRECT bounds;                      // the letter's rotated bounds
  float pixelsPerUnit = 0;
};
