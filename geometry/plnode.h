// One node of a polyline list ("PLNODE"): the loop-ordering, containment and
// LED code walk outlines as plain points. A node list keeps the loop
// structure of the vector list it was made from: a VT_START node begins each
// loop and the loop's last node carries VT_END; a node carrying both VT_LINE
// and VT_ARC ends a flattened curve.
#pragma once

#include <cstddef>
#include <cstdint>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

struct PLNODE {
  DWORD flags;  // the element's VT_ flag word, adjusted by the flattening
  FPOINT pt;
  // Working fields of the loop-ordering code; 0 when a node is made.
  std::int32_t work1;
  std::int32_t work2;
  BYTE rest[8];  // copied from the source element, not used
};

static_assert(sizeof(PLNODE) == 28);
static_assert(offsetof(PLNODE, work1) == 12);
static_assert(offsetof(PLNODE, rest) == 20);
