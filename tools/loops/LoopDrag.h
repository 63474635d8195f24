// LOOPDRAG, one mouse drag of the loop edit tool: a move or a duplicate of
// the selected loop, or a box whose loops are deleted. The drag procedure
// takes the phase (1 start, 512 mouse move, 514 button up), the key flags
// and the packed window position; a non-zero answer at 514 ends the drag.
#pragma once

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CLoopEditTool;
class CPartEditor;
class COVDeepAction;
struct SELLOOP;
struct VEC;
struct LOOPDRAG;

using LOOPDRAGPROC = int (*)(CLoopEditTool& tool, LOOPDRAG& drag, UINT phase, WPARAM keys,
                             LPARAM position);

constexpr UINT kLoopDragStart = 1;
constexpr UINT kLoopDragMove = 512;
constexpr UINT kLoopDragEnd = 514;

struct LOOPDRAG {
  CPartEditor* editor = nullptr;
  CGraphic* graphic = nullptr;
  SELLOOP* selection = nullptr;
  VEC* first = nullptr;
  POINT press{0, 0};
  POINT current{0, 0};
  POINT offset{0, 0};
  FPOINT pressPoint{0, 0};
  FPOINT currentPoint{0, 0};
  HCURSOR cursor = nullptr;
  LOOPDRAGPROC proc = nullptr;
  FPOINT corner1{0, 0};
  FPOINT corner2{0, 0};
  COVDeepAction* action = nullptr;
};
