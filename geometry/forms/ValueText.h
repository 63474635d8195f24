// Text forms of values that are not records of their own here: integer
// rectangles and the points of the 3-D view, for trace lines, logs and
// diagnostic windows. The point forms of FPOINT, FRECT and ARC are their
// members.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

struct POINT3D;

// " [L left  T top  R right  B bottom] ", each number at least 4 wide.
std::string FormatCRect(const RECT& r);
// "{x,y,z,fflags}": the coordinates with 3 decimals and ".", the flag word
// in decimal; a ring of 10 texts of up to 199 characters.
const char* Format3DPoint(const POINT3D& p);
