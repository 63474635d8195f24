// The common points of a traced outline: the ends that the loops of
// neighbouring regions share, marked so that common point editing moves
// them together.
#pragma once

class VECLIST;

// For every element not marked yet, in list order: the later elements that
// end on its end point and are not marked yet take VT_2NDCOPY (the first of
// them) and VT_3RDCOPY (the second), and the element, when it has such a
// partner, VT_1STCOPY. True when some element was marked.
bool MarkCommonPoints(VECLIST& list);
