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
void SetHousingAtTubeEnd(CGraphic* graphic, VEC* element, WORD housing, bool redraw, DWORD value);
// The housing attached to the element's tube end changed to the kind and
// value: for NHA_PREV the one after the element (the end of the line before
// it), for NHA_NEXT the one before it (the start of the line after it), among
// the housings next to it. Answers 1 when one was found.
int UpdateHousingHandle(CGraphic* graphic, VEC* element, WORD kind, WORD attachment, DWORD value);
// A new housing handle of the kind and value: after the element for
// NHA_PREV, before it for NHA_NEXT. Answers the handle.
VEC* InsertHousingHandle(CGraphic* graphic, VEC* element, WORD kind, WORD attachment, DWORD value);
// Every tube end of the graphic gets the housing, as one undo step "Set All
// Housings": the old tube goes first and the neon data is made again after.
void SetAllHousings(CGraphic* graphic, WORD housing, DWORD value);
