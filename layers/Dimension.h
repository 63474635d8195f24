// The drawing of a dimension graphic (`PF2_DIMENSION`) from its dimension
// record: two extension lines, the dimension line with an arrowhead at each
// end and the label with the measured length. The graphic's vectors are
// always rebuilt from the record, in layout coordinates.
#pragma once

#include <string>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
struct DIMENSION;

// Kind bits of the record's flags (exactly one is set) and the others.
constexpr DWORD DIM_HORIZONTAL = 0x1;
constexpr DWORD DIM_VERTICAL = 0x2;
constexpr DWORD DIM_DIAG = 0x4;
constexpr DWORD DIM_ARROW_MASK = 0x70;  // arrow types 1, 2, 3: 0x10, 0x20, 0x40
constexpr DWORD DIM_FIXED_LENGTH = 0x80;

class CDimension {
 public:
  // Rebuilds the record's dimension line and the graphic's vectors (and,
  // withLabel, the label and the graphic's name). A graphic moved since the
  // last rebuild takes its record along first.
  static void RecalcDimensionData(CGraphic* graphic, bool withLabel);
  // Brings the dimension up to date after its first (0) or second (1)
  // source changed: the dimension is recomputed from its record and the
  // source's present bounds.
  static void FollowSource(CGraphic* graphic, CGraphic* source, int which);
  // Appends the label's outline at the position (the text height given)
  // and names the graphic after the label text.
  static void CreateDimensionLabelText(CGraphic* graphic, double length, const FPOINT& position,
                                       float height);
  // The label text of a length in inches: " %s " around the metric text
  // (whole millimetres or centimetres, right-aligned in five, with the
  // unit) or the inch form of "Globals.DimLabelType" (0 to 3).
  static std::string FormatLabel(double length);
  // Moves the handles, the label position, the line ends and the reference
  // point by the offset.
  static void Translate(DIMENSION& d, const FPOINT& offset);
  // 1, 2 or 3 for arrow bits 0x10, 0x20, 0x40; without one 0x20 is set and
  // this call answers 0.
  static int GetArrowType(DIMENSION& d);
  static void SetArrowType(DIMENSION& d, DWORD bits);
};
