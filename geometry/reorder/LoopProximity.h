// The proximity order of loops: the loop starts of a list in travel order
// (the "Sort by X" command).
#pragma once

#include "geometry/LoopTravelOrder.h"

class LIST;

// A new "LPVEC" list of the loop-start handles in travel order; the given
// list is consumed and destroyed.
inline LIST* OrderLoopStartsByProximity(LIST* starts) { return SortLoopStartsByTravel(starts); }
