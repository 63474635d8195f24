// Proximity orders of loops: the loop starts of a list in travel order (the
// "Sort by X" command), and the siblings of each nesting level in a
// nearest-neighbour chain.
#pragma once

#include <vector>

#include "geometry/reorder/roloop.h"
#include "geometry/LoopTravelOrder.h"

class LIST;
class VECLIST;

// A new "LPVEC" list of the loop-start handles in travel order; the given
// list is consumed and destroyed.
inline LIST* OrderLoopStartsByProximity(LIST* starts) { return SortLoopStartsByTravel(starts); }

// For each nesting level in turn, the loops of one parent are moved in the
// list into a nearest-neighbour chain of their start points, beginning with
// the loop nearest the parent's start ((0, 0) without a parent). The
// records come from BuildLoopRecords with their depths and parents set.
void OrderSiblingLoopsByProximity(std::vector<ROLOOP>& loops, VECLIST& list);
