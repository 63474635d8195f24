// The neon services of the layout as a whole: the housings library rebuilt
// from a set of graphics and written back, and the refill of the housing
// combo boxes that show the library. The combos live in the user
// interface; they register their refill here so that the editor and the
// model can ask for it without knowing them. User-interface thread only.
#pragma once

#include <functional>
#include <vector>

class CGraphic;
class CHousingList;

// The library holds one housing per graphic, in order (the graphic's
// normalised vectors, name and housing id); housings without an id get the
// smallest free ones.
void UpdateHousingsFromGraphics(CHousingList& library, const std::vector<CGraphic*>& graphics);
// Writes the program's library to "housings.dat" of the data folder; 0
// when it cannot be written.
int SaveHousingsFile();

// The refill of the housing combo boxes: whatever was registered last
// (nothing when none is).
void SetHousingsComboRefresher(std::function<void()> refill);
void RefreshHousingsCombo();
