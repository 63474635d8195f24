// POINT3D: a point of the 3-D view, three doubles and a 16-bit word of
// flags that the view keeps with it.
#pragma once

#include "platform/windows/WinTypes.h"

struct POINT3D {
  double x = 0;
  double y = 0;
  double z = 0;
  WORD flags = 0;
};

// The 3D view's name for the same record: a vertex of a polygon list, whose
// flags mean what the list that holds it says.
using DPOINT3 = POINT3D;
