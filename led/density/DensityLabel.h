// The text of the density label an LED letter shows above it while the
// screen is drawn: its name and how densely its modules fill it.
#pragma once

#include <string>

// The label of a letter of the name with that many modules over the area
// (square inches): "<name> : <d> m/sf" in modules per square foot, or
// "<name> : <d> mods/m²" in metric units, without " : " for an empty
// name, and the name alone without modules. With linear, the line of the
// chain density follows ("mods/ft" or "mods/mtr"). Every "&" of the name
// is doubled so that the text drawing shows it. A zero area gives "0" in
// place of the figure.
std::string LEDDensityLabelText(const char* name, int modules, double areaSquareInches,
                                bool metric, bool linear, double chainDensity);
