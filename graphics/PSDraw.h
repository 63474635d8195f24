// Drawing one graphic into the output driver it is linked to
// (CBaseGraphic::SetOutputDriver): its grouping, clip paths, bitmap or
// gradient fill, vector fill, stroke, contour-cut line, LED wires and quick
// copies, bracketed by "Begin Object" and "End Object" comments. The
// graphic-side steps are members of CGraphic (Graphic_psdraw.cpp and, for
// the LED additions, Graphic_psled.cpp). User-interface thread, inside an
// export.
#pragma once

class CGraphic;

// Drawing modes of CGraphic::PSDrawContent and CGraphic::RegeneratePS: 0
// writes the path only (a clip path), 3 fills and strokes in one pass.
constexpr int PSMODE_PATH = 0;
constexpr int PSMODE_STROKE = 1;
constexpr int PSMODE_FILL = 2;

// The layer whose graphics are drawn as thin grey centre lines.
constexpr const char* kLEDCenterlinesLayer = "LED Centerlines";

// Writes the graphic (and its quick copies) to the graphic's driver;
// answers 1. Nothing happens without a driver.
int PSDraw(CGraphic* graphic);

// True when the layer of that name in the program's layer list carries
// LF_EXPORT; false when there is no such layer.
bool IsLayerNameExportable(const char* name);
