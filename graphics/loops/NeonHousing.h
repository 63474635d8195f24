// The housing at one end of a neon tube of a graphic: the single-node
// housing element attached after the tube's last element (an end housing)
// or before its first (a start housing).
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
struct VEC;

// Gives the end of the tube that the element names the housing kind and
// value, as one undo step "Change Housing": an element that ends its loop
// names the tube's end, any other element the start of its loop. The
// housing element already attached there takes the kind, or a new one is
// inserted. With redraw the graphic is invalidated before and its neon tube
// regenerated after. Nothing for a null graphic or element.
void SetHousing(CGraphic* graphic, VEC* element, WORD housing, bool redraw, DWORD value);
