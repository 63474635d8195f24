// A scratch copy of a graphic shared by the whole program, for code that
// needs a throw-away copy to measure or transform without allocating one
// each time, and a graphic test that answers no for every graphic (the
// test handed to walks that must not pick anything, such as a partial
// regeneration that redraws no paragraph text).
// User-interface thread only: the scratch copy is not guarded.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;

// Fills the one scratch graphic (made at first use, destroyed at program
// exit) with a deep copy of the graphic (CGraphic::CloneInto with the copy
// flags), stamps it valid and returns it. The copy stays valid until
// the next call; a null graphic leaves an empty scratch graphic, and a
// copy that fails gives null.
CGraphic* GetScratchGraphicCopy(const CGraphic* graphic, DWORD copyFlags);

// False for every graphic.
// Only the tests call it; defined in tests/support/probes.
bool NoGraphicTest(const CBaseGraphic* graphic);
