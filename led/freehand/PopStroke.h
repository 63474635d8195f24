// One stroke of a letter as the symmetrical population lays it: its points
// in order, its number (0 is never populated), whether it is a serif, the
// run and module flags a straight run through it gets, and the guide-node
// flags gathered while it was cut. A plain record copied by value.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "led/freehand/MagNode.h"
#include "platform/windows/WinTypes.h"

struct PopStroke {
  // Run flags of a serif stroke: the straight-run placement (0x20), the
  // fit of its ends (0x100) and, with top, the undo record (0x8000).
  static constexpr DWORD kSerifRunFlags = 0x120;
  static constexpr DWORD kSerifRunFlagsTop = 0x8120;
  static constexpr DWORD kStraightRun = 0x20;
  // LED_MOD_DONT_JOIN | LED_MOD_SERIF.
  static constexpr DWORD kSerifModuleFlags = 0x6000;

  // An ordinary stroke (serif as given): run and module flags 0.
  static PopStroke FromPoints(const std::vector<FPOINT>& points, int number, BYTE serif,
                              DWORD nodeFlags);
  // A serif stroke through the node positions.
  static PopStroke FromNodes(const CMagNodeArray& nodes, int number, bool top);
  // The bounds of the points; all zero for none.
  FRECT PointBounds() const;

  std::vector<FPOINT> points;
  FRECT bounds;  // zeros on creation
  int number = 0;
  BYTE serif = 0;
  DWORD runFlags = 0;
  DWORD moduleFlags = 0;
  DWORD nodeFlags = 0;
};
