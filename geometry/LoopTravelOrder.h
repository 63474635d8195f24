// The travel order of loops: the order in which a cutter or plotter visits
// the loops of a vector list, each loop named by the handle of its start
// element, kept in an "LPVEC" list of pointer items.
#pragma once

class LIST;

// A new "LPVEC" list holding the handles of the given one in travel order;
// the given list is emptied and destroyed. From (0, 0), the next loop is
// always the remaining start nearest to the point (0, y of the start taken
// last) (the first found on equal distance; starts 10,000,000 or more away
// are not taken); when none qualifies, the remaining start of smallest x.
LIST* SortLoopStartsByTravel(LIST* starts);
