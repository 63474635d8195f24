// The drawing of a dimension graphic (`PF2_DIMENSION`) from its dimension
// record: two extension lines, the dimension line with an arrowhead at each
// end and the label with the measured length. The graphic's vectors are
// always rebuilt from the record, in layout coordinates.
#pragma once

#include <string>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CRealWnd;
struct DIMENSION;
struct LINKID;

// Kind bits of the record's flags (exactly one is set) and the others.
constexpr DWORD DIM_HORIZONTAL = 0x1;
constexpr DWORD DIM_VERTICAL = 0x2;
constexpr DWORD DIM_DIAG = 0x4;
constexpr DWORD DIM_ARROW_MASK = 0x70;  // arrow types 1, 2, 3: 0x10, 0x20, 0x40
constexpr DWORD DIM_FIXED_LENGTH = 0x80;
constexpr DWORD DIM_KIND_MASK = 0x7;

// Snap flags of a handle: which edge of its source graphic it sits on.
constexpr DWORD DIM_ALIGN_TOP = 0x10000;
constexpr DWORD DIM_ALIGN_LEFT = 0x20000;
constexpr DWORD DIM_ALIGN_RIGHT = 0x40000;
constexpr DWORD DIM_ALIGN_BOTTOM = 0x80000;
constexpr DWORD DIM_ALIGN_BASELINE = 0x100000;
constexpr DWORD DIM_ALIGN_MASK = 0x1F0000;

class CDimension {
 public:
  // Rebuilds the record's dimension line and the graphic's vectors (and,
  // withLabel, the label and the graphic's name). A graphic moved since the
  // last rebuild takes its record along first.
  static void RecalcDimensionData(CGraphic* graphic, bool withLabel);
  // Moves handle `index` onto the edges of its source that its snap flags
  // name (top, bottom or baseline for y; left or right for x) and rebuilds
  // the dimension with its label; with `update` the graphic's Update runs
  // before and after. Without a source nothing changes.
  static void ReposDimToSource(CGraphic* graphic, CGraphic* source, int index, bool update);
  // True when the graphic is a dimension whose first or second source is
  // the id.
  static bool IsLinkedTo(const CGraphic* graphic, const LINKID& id);
  // The snap flags of handle `index` (0 to 2; others are ignored).
  static void SetSnapFlags(DIMENSION& d, int index, DWORD bits);
  // The three handles as 6-pixel inverted squares (DrawGrabHandles: 8
  // pixels, the tool's current dimension); drawing twice erases.
  static void DrawDimensionHandles(const CGraphic* graphic, CRealWnd* window);
  static void DrawGrabHandles(const CGraphic* graphic, CRealWnd* window);
  // Appends the label's outline at the position (the text height given)
  // and names the graphic after the label text.
  static void CreateDimensionLabelText(CGraphic* graphic, double length, const FPOINT& position,
                                       float height);
  // The label's angle for a dimension angle: turned by pi when it lies in
  // (pi/2, 3pi/2], and -pi/2 read as pi/2, so the text never reads upside
  // down.
  static double GetLabelAngle(double dimensionAngle);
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
