/*
 * Turns the pixels of a bitmap that are not white into cells, marks the cells on the letter's edge
 * and paints them on a window. A build fills cells and index together; GetCell goes through index
 * from a grid position to a cell, and both the neighbour search and DrawCells rely on it.
 * FindEdges writes into the built cells, whereas the drawing methods only read them. Positions in
 * a cell are relative to the bounds, whose left and bottom are added back for drawing.
 */
#include "led/freehand/radar/RadarCellGrid.h"

#include <algorithm>

#include "bitmaps/LeadBitmap.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"

namespace {

// Column and row offsets of the eight neighbours in bit order.
constexpr int kNeighbourDx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
// Rows count upwards, so position 0 is the upper left neighbour. The order must agree with the
// flag bits, which are shifted by the same position.
constexpr int kNeighbourDy[8] = {1, 1, 1, 0, -1, -1, -1, 0};

}  // namespace

void RadarCellGrid::BuildFromBitmap(const CGraphic& letterCopy) {
  const CLeadBitmap* bitmap = letterCopy.GetLeadBitmap();
  if (!bitmap) {
    // The dummy stays even in an empty grid, so Empty holds and FindNearestCell gives 0.
    cells.assign(1, RadarCell());
    index.clear();
    width = height = 0;
    pixelsPerUnit = 0;
    return;
  }
  BuildFromPixels(*bitmap, letterCopy.GetRotatedBounds());
}

void RadarCellGrid::BuildFromPixels(const CLeadBitmap& bitmap, const FRECT& letterBounds) {
  bounds = letterBounds;
  width = std::max(0, bitmap.GetLibraryWidth());
  height = std::max(0, bitmap.GetLibraryHeight());
  const float span = bounds.right - bounds.left;
  // The scale comes from the width and serves both axes: 600 pixels over a span of 20 give 30
  // pixels per unit.
  pixelsPerUnit = span > 0 ? static_cast<float>(width) / span : 0;
  index.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  cells.assign(1, RadarCell());
  // The index is already sized and zeroed here, so GetCell finds no cell at any position.
  if (pixelsPerUnit <= 0) return;
  const float half = 0.5f / pixelsPerUnit;
  for (int i = 0; i < height; ++i) {
    const int row = height - 1 - i;
    for (int j = 0; j < width; ++j) {
      // The top byte is masked off, so that its value cannot turn a white pixel into a cell.
      if ((bitmap.GetPixel(j, i) & 0xFFFFFFu) == 0xFFFFFFu) continue;
      RadarCell cell;
      cell.x = static_cast<float>(j) / pixelsPerUnit + half;
      cell.y = static_cast<float>(row) / pixelsPerUnit + half;
      cell.column = j;
      cell.row = row;
      // Taken before the push, so the size is the place the cell is about to get; the dummy makes
      // the first one 1.
      index[static_cast<std::size_t>(j) + static_cast<std::size_t>(row) * width] =
          static_cast<std::uint32_t>(cells.size());
      cells.push_back(cell);
    }
  }
}

bool RadarCellGrid::GetCell(int column, int row, RadarCell* out) const {
  if (column < 0 || row < 0 || column >= width || row >= height) return false;
  const std::uint32_t at =
      index[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * width];
  if (at == 0 || at >= cells.size()) return false;
  if (out) *out = cells[at];
  return true;
}

int RadarCellGrid::FindNearestCell(float x, float y) const {
  if (cells.size() < 2) return 0;
  int best = 0;
  float bestSq = 0;
  for (std::size_t i = 1; i < cells.size(); ++i) {
    const float dx = cells[i].x - x, dy = cells[i].y - y;
    const float d = dx * dx + dy * dy;
    // Real cells start at 1, so a best of 0 means that nothing has been measured yet.
    if (best == 0 || d < bestSq) {
      best = static_cast<int>(i);
      bestSq = d;
    }
  }
  return best;
}

void RadarCellGrid::SetNeighbourBits(RadarCell& cell, float threshold) const {
  for (int k = 0; k < 8; ++k) {
    RadarCell neighbour;
    const bool present =
        GetCell(cell.column + kNeighbourDx[k], cell.row + kNeighbourDy[k], &neighbour);
    // Free bits run from 0x4 to 0x200 and missing bits from 0x400 to 0x20000, so they never
    // overlap; position 3 uses 0x20 and 0x2000. Each bit is cleared as well as set, so the call
    // can be repeated with another threshold.
    const DWORD freeBit = kCellNeighbourFree << k;
    const DWORD missingBit = kCellNeighbourMissing << k;
    if (present && neighbour.coverage <= threshold)
      cell.flags |= freeBit;
    else
      cell.flags &= ~freeBit;
    if (present)
      cell.flags &= ~missingBit;
    else
      cell.flags |= missingBit;
  }
}

void RadarCellGrid::FindEdges(float threshold, const CMagNodeArray& sourceNodes) {
  for (std::size_t i = 1; i < cells.size(); ++i) {
    RadarCell& cell = cells[i];
    SetNeighbourBits(cell, threshold);
    // IsEdge reads the bits just set, so this test must follow them. Without source nodes the
    // direction and exact point keep their values.
    if (!cell.IsEdge() || sourceNodes.empty()) continue;
    // The source nodes are compared in layout units; the point found is made relative to the
    // bounds again below.
    const FPOINT at = Absolute(cell);
    const MagNode* nearest = nullptr;
    double nearestSq = 0;
    for (const MagNode& node : sourceNodes) {
      const double dx = static_cast<double>(node.x) - at.x, dy = static_cast<double>(node.y) - at.y;
      const double d = dx * dx + dy * dy;
      if (!nearest || d < nearestSq) {
        nearest = &node;
        nearestSq = d;
      }
    }
    cell.direction = nearest->n;
    cell.px = nearest->x - bounds.left;
    cell.py = nearest->y - bounds.bottom;
  }
}

COLORREF RadarCellGrid::CellColour(const RadarCell& cell) {
  // A level of 0 gives grey 220, 0.5 gives 140 and 1 gives 60.
  const float level = std::clamp(cell.display > 0 ? cell.display : cell.coverage, 0.0f, 1.0f);
  // Free cells light grey, taken cells dark, so both show over a letter.
  const int grey = static_cast<int>(220.0f - 160.0f * level + 0.5f);
  return RGB(grey, grey, grey);
}

void RadarCellGrid::DrawCell(CRealWnd& window, const RadarCell& cell, bool invert,
                             const COLORREF* colour, float sizeFactor) const {
  if (pixelsPerUnit <= 0) return;
  const float half = 0.5f * sizeFactor / pixelsPerUnit;
  const FPOINT at = Absolute(cell);
  FRECT square;
  square.InitLBRT(at.x - half, at.y - half, at.x + half, at.y + half);
  if (invert)
    window.PatInvertRealRect(square, 1);
  else
    window.FillRealRect(square, colour ? *colour : CellColour(cell), true, 1);
}

void RadarCellGrid::DrawCells(CRealWnd& window) const {
  if (pixelsPerUnit <= 0) return;
  const float cellSize = 1.0f / pixelsPerUnit;
  for (int row = 0; row < height; ++row) {
    int column = 0;
    while (column < width) {
      RadarCell cell;
      if (!GetCell(column, row, &cell)) {
        ++column;
        continue;
      }
      const COLORREF colour = CellColour(cell);
      // The run grows while the next cell exists and has the same grey. Greys are compared after
      // rounding, so slightly different coverages can share a rectangle.
      int end = column + 1;
      RadarCell next;
      while (end < width && GetCell(end, row, &next) && CellColour(next) == colour) ++end;
      // Worked out from the column number rather than summed along the row, so rounding errors do
      // not build up.
      const float left = bounds.left + static_cast<float>(column) * cellSize;
      const float bottom = bounds.bottom + static_cast<float>(row) * cellSize;
      FRECT run;
      run.InitLBRT(left, bottom, left + static_cast<float>(end - column) * cellSize,
                   bottom + cellSize);
      window.FillRealRect(run, colour, true, 1);
      column = end;
    }
  }
}
