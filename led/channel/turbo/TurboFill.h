// The turbo fill of one letter outline: the distance analysis of CTurboGrid
// over the outline's chords, the row bands of the module, the chains and the
// module footprints placed along them, first-row cells first.
//
// The outline is in the letter's own units; scale turns them into the
// real-world units of the module's gaps (the band test compares distance x
// scale with them, and footprints are laid at the module's size / scale).
// The analysis runs on the calling thread and one worker (TurboGrid.h).
#pragma once

#include <functional>
#include <vector>

#include "led/channel/turbo/TurboGrid.h"

class CLEDModule;
class VECLIST;

// The module carries a row step and both row tolerances; without them no
// band matches and a letter would get no modules.
bool HasTurboRowValues(const CLEDModule& module);
// The analysis rows of a letter `height` high (its own units): cells no
// larger than the smaller row tolerance, so that every row line's band
// holds cells, within 20 to 400 rows (the analysis costs cells x chords x
// 90).
int TurboAnalysisRows(float height, float scale, const CLEDModule& module);
// The placed modules of the outline (its curves chorded at 6 degrees a
// chord), in placement order, each with its band. progress (columns done,
// columns in all) may be empty and answers false to cancel; then the
// answer is false and placed is empty. The analysis runs in grid when one
// is given, which then keeps the cells, bands and chains.
bool TurboFillModules(VECLIST& outline, const CLEDModule& module, float scale,
                      std::vector<TurboModule>& placed,
                      const std::function<bool(int, int)>& progress = {},
                      CTurboGrid* grid = nullptr);
