// LEDCellArray: a square grid of cells covering a letter's face, in build
// order (column by column from the left, each column from the top down).
// A graphic's LED data owns one (the grid its lights add onto); every light
// keeps a private copy per LED. The builders, resets, photon application
// and colouring run on the user-interface thread; the builders and the
// photon application split their work over oneTBB tasks on disjoint
// ranges and join the results in a fixed order, so the cells and the
// figures do not depend on scheduling.
#pragma once

#include <vector>

#include "led/live/LEDCell.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CRealWnd;
class GridCells;
struct LiveLEDSettings;

class LEDCellArray {
 public:
  // Replaces the cells by the grid points of the rectangle (layout units,
  // y up) that lie inside the graphic's outline: x = left + size/2 stepping
  // by size while x < right, y = top - size/2 stepping down while y >
  // bottom. With parallel the columns are tested in four strips at once;
  // the cells are the same either way. A size not above 0 or a graphic
  // without vectors gives no cells.
  void CreateCells(CGraphic& graphic, float left, float top, float right, float bottom,
                   float cellSize, float depth, bool parallel);
  // The cell map: every grid point of the rectangle becomes a cell of out
  // (inside ones colour 0, outside ones colour 0xFFFFFF with the state
  // kCellOutside); its cell size is set and its normalised flag cleared.
  static void CreateGridCells(GridCells& out, CGraphic& graphic, float left, float top, float right,
                              float bottom, float cellSize, bool parallel);
  // Reset intensity := base; every cell: ambient := base / whitePoint (0
  // for a white point not above 0), colour, hits 0, intensity := base.
  void ResetIntensity(double base, double whitePoint);
  // ResetIntensity, and every cell's face depth := depth.
  void ResetForLight(double base, double whitePoint, float depth);
  void SetDepth(float depth);
  // Adds a light's cells: I := I + (W - I) / W x P, hits added, W the
  // settings' white point (1600 when not above 0). Arrays of another cell
  // count are skipped (0). The answer is the largest new intensity, at
  // least 0.
  float ApplyPhotonsMT(const LEDCellArray& light, const LiveLEDSettings& settings);
  // hitLevel := trunc(hits / largest hits x 255); all 0 when no cell is hit.
  void NormaliseHitCounts();
  // Intensities to colours: level = trunc(intensity / whitePoint x 255)
  // (with side reflections a lit cell's b grows by b x (255 - hit level) /
  // 255 x side lighting) clamped to 0..255; the base colour (the LED colour
  // on a white face, else the face colour) scaled by the level. Writes the
  // settings' LEDVariation. Nothing on an empty array.
  void SetColors(DWORD faceColour, DWORD ledColour, double whitePoint, LiveLEDSettings& settings);
  // Index of the first cell whose square contains the point (strict
  // bounds); -1 when none.
  int FindCell(float x, float y) const;
  // Every cell as a filled square (centre -+ half size) in its colour, no
  // outline, onto the device context of the window.
  void DrawCells(HDC dc, const CRealWnd& window) const;

  bool IsEmpty() const { return cells.empty(); }
  int GetCount() const { return static_cast<int>(cells.size()); }

  std::vector<LEDCell> cells;
  float cellSize = 0;
  float depth = 0;
  double resetIntensity = 0;

 private:
  static std::vector<LEDCell> Build(CGraphic& graphic, float left, float top, float right,
                                    float bottom, float cellSize, float depth, bool parallel,
                                    bool keepOutside);
};
