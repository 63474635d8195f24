// One node of a graphic's generated list (the items of its `PLNodes` list):
// the GDI drawing regenerates the vector list into these once, and every
// later paint only moves their device points. Chords of arcs and the points
// of flattened Beziers are nodes of their own, so drawing computes no
// geometry. A plain 28-byte record, the size of the list's items.
#pragma once

#include <cstdint>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

struct GENNODE {
  // The VT_ bits of the element the node came from, with VT_ARC_START,
  // VT_ARC_MID and VT_ARC_END on arc chords and VT_EMF_BEZIER on Bezier
  // points. A colour node has the flag word 0.
  DWORD flags = 0;
  FPOINT pt;  // the graphic's own units
  // Device pixels relative to the top-left corner of the graphic's cached
  // device rectangle; a colour node keeps its colour in dx.
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  DWORD color = 0;  // the colour of a VT_NEWCOLOR node
  DWORD extra = 0;
};
static_assert(sizeof(GENNODE) == 28, "the generated list keeps 28-byte items");
