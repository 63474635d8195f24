// The side segments of a placed module are the program's straight segment
// record (start, end, direction and link fields), shared with the outline
// code.
#pragma once

#include "geometry/curves/lineseg.h"
