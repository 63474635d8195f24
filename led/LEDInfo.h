// The LED information of a graphic ("led-info"): which runs it holds, its
// totals, its bounds, the graphic it is linked to, and where its last
// information label was drawn.
#pragma once

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "graphics/base/LINKID.h"
#include "platform/windows/WinTypes.h"

struct LEDINFO {
  LEDINFO() { Reset(); }

  // Index -1; run numbers, counts, values, bounds and point 0; no link.
  void Reset() { *this = LEDINFO(0); }

  LONG Index;
  LONG FirstRun;
  LONG LastRun;
  LONG Strokes;
  LONG Modules;
  float Watts;
  FRECT Bounds;
  LINKID Linked;
  LONG Character;
  char Char[299] = {};  // "char": the character text, at most 298 characters
  FPOINT LabelPos;
  float LabelHeight;

 private:
  explicit LEDINFO(int)
      : Index(-1),
        FirstRun(0),
        LastRun(0),
        Strokes(0),
        Modules(0),
        Watts(0),
        Character(0),
        LabelPos(0, 0),
        LabelHeight(0) {}
};
