// The shadings of the interpreter kit as the program's fills: the colour
// nodes of a blend that reproduce a shading's colours, and the picture of
// a shading that no blend holds.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

struct PDFIShadeRecord;

// Colour nodes along a blend's axis or radius: positions from 0 to 1
// (the first 0, the last 1) with their colours as COLORREFs.
struct PDFIBlendNodes {
  std::vector<double> positions;
  std::vector<COLORREF> colours;
};

// The most colour nodes a blend holds.
constexpr int kPDFIMaxBlendNodes = 20;

// The fewest evenly spaced nodes (2 up to kPDFIMaxBlendNodes) whose blend,
// which steps hue, saturation and value between neighbouring nodes, comes
// within a few steps of every sampled colour of the shading; false when
// none does.
bool ChooseBlendNodes(const PDFIShadeRecord& shade, PDFIBlendNodes& nodes);

// The shading drawn over the area (layout inches, y up) into width x
// height pixels 0xFFRRGGBB, top row first: its slices, or its colours
// along the axis or radius. Pixels no slice covers take a covered
// neighbour's colour.
std::vector<DWORD> RenderShading(const PDFIShadeRecord& shade, const FRECT& area, int width,
                                 int height);
