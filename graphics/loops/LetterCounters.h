// The counters of letters traced region by region. A vectorized word comes
// as one graphic per region: the hole of a D is a graphic of its own, in
// the background's colour, drawn over a solid D. A region that lies in the
// filled area of other regions an odd number deep is a counter of the
// smallest of them: its loops join that letter (the letter's loop nesting
// then makes them its holes, as a typed letter's counters are) and the
// region's graphic is deleted. A region an even number deep (an island in
// a counter) stays a letter of its own. Only drawn shapes are regions: LED
// letters, graphics made from others and pictures are left as they are.
// User-interface thread only.
#pragma once

#include <vector>

class CGraphic;

// Folds the counters among the shapes into their letters, each letter
// changed as an undo action of that name and each counter deleted with
// undo, inside the caller's open undo group; shapes keeps the letters in
// their order. Answers the counters folded.
int FoldCountersIntoLetters(std::vector<CGraphic*>& shapes, const char* undoName);
