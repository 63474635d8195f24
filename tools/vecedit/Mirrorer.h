// Live mirroring of the vector edit tool: a loop of a graphic mirrored
// across a vertical axis (PF2_MIRROR_X), a horizontal one (PF2_MIRROR_Y) or
// both is rebuilt after each edit from the part that lies in the quadrant
// of the edited element. The loop is split where it crosses the axes, the
// nodes on the axes are flagged (VT_AXISBREAK while it works), the part
// from the axis node leading into that quadrant to the next axis node is
// kept and the other half, or the three other quadrants, are made again
// from it by mirroring. The axes show as two guides of the editor.
//
// MIRRORER is the working record of one rebuild, made afresh for each call.
// Coordinates are the graphic's own units. User-interface thread only.
#pragma once

#include <cstdint>

#include "geometry/fpoint.h"
#include "geometry/savec/savec.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;
class VECLIST;
struct VEC;

// VT_AXISBREAK (geometry/vec.h) marks a node on an axis while a loop is
// rebuilt; it is cleared from every element when the rebuild ends.
// The marker flags of the mirror guides.
constexpr DWORD kGuideMirrorX = 0x2000;
constexpr DWORD kGuideMirrorY = 0x4000;
// The guide flags of the vertical (0x2022) and horizontal (0x4021) axis.
constexpr DWORD kMirrorGuideVertical = 0x2022;
constexpr DWORD kMirrorGuideHorizontal = 0x4021;

struct MIRRORER {
  CGraphic* graphic = nullptr;
  float axisX = 0;
  float axisY = 0;
  // 1 across the vertical axis, 2 across the horizontal one, 3 both.
  std::int32_t mode = 0;
  VEC* loopStart = nullptr;
  VEC* loopEnd = nullptr;
  VEC* element = nullptr;
  VECLIST* list = nullptr;
  SAVEC horizontalAxis;
  SAVEC verticalAxis;
  float tolerance = 0.001f;
};

// The record for the element (the list's first without one) of the graphic
// with the mode from its mirror flags.
MIRRORER MakeMirrorer(CGraphic* graphic, VEC* element, float axisX, float axisY);
// Mode 1: 1 right of the axis, else 2; mode 2: 1 above, else 2; mode 3:
// 1 upper right, 2 lower right, 3 lower left, 4 upper left (y up).
int CalcQuadrant(const MIRRORER& m, const FPOINT& p);
// Shows the axes through the point as the editor's mirror guides, moving
// the ones already there.
void SetMirrorGuides(CPartEditor* editor, CGraphic* graphic, float axisX, float axisY);
// Rebuilds the element's loop symmetrically about the axes; a loop that
// meets them at fewer than two nodes is left as it is. True when rebuilt.
bool MirrorLoop(CPartEditor* editor, CGraphic* graphic, VEC* element, float axisX, float axisY);
// Splits the loop where its lines and arcs cross the axes and answers the
// axis node that leads into the edited element's quadrant (null: none).
VEC* BreakAlongAxes(MIRRORER& m);
// Flags the loop's nodes on the axes from the element on; answers the last
// one whose successor lies in the quadrant.
VEC* FlagAxisBreaks(MIRRORER& m, VEC* first, int quadrant);
// Appends the mirrored copies of the part from r to the next axis node
// after that node; answers the part's last element. When the loop ends
// before another axis node nothing is appended and the answer is null.
VEC* DoMirroring(MIRRORER& m, VEC* r);
