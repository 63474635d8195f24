// The window that shows the module density of the selected LED letter: the
// selection information writes "%.1f mod/sqft, %.1f sqft\n%d modules" (or
// the square-metre form with "Globals.Metric") into it as its text. The
// program has one such window at most; none is set until a window asks for
// the text.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CGraphic;

// Only the tests call it; defined in tests/support/probes.
void SetLEDDensityWindow(HWND window);

// The density text of an LED letter filled with modules: its modules over
// its channel area (square feet, or square metres when metric); empty for
// another graphic, without modules in the module database, or for a zero
// density (a zero channel area gives a zero density).
std::string LEDModuleDensityText(CGraphic* letter, bool metric);
// Writes the letter's density text into the density window when there is
// one and the text is not empty; true when it did.
bool ShowLEDModuleDensity(CGraphic* letter, bool metric);
