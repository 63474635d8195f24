/*
 * Builds the density label from a name, a module count and an area.
 */
#include "led/density/DensityLabel.h"

#include "core/FormatText.h"

namespace {

// These two factors equal kSqInToSqFt and kSqFtToSqM of CDensityDisplay; they must change
// together, or label and segment figures disagree.
constexpr double kSquareFeetPerSquareInch = 0.00694444444;
constexpr double kSquareMetresPerSquareFoot = 0.092903;

// "&" shown as itself by the text drawing.
std::string DoubleAmpersands(const char* name) {
  // "A&B" becomes "A&&B"; a null name gives an empty text.
  std::string out;
  for (const char* c = name ? name : ""; *c; ++c) {
    out += *c;
    if (*c == '&') out += '&';
  }
  return out;
}

}  // namespace

std::string LEDDensityLabelText(const char* name, int modules, double areaSquareInches,
                                bool metric, bool linear, double chainDensity) {
  const std::string shown = DoubleAmpersands(name);
  std::string text;
  if (modules < 1) {
    text = shown;
  } else {
    // For "Open" with 12 modules on 288 square inches the text is "Open : 6.0 m/sf", in metric
    // "Open : 64.6 mods/m²".
    const double squareFeet = areaSquareInches * kSquareFeetPerSquareInch;
    const double unitArea = metric ? squareFeet * kSquareMetresPerSquareFoot : squareFeet;
    // A letter of no area has no density to show.
    const std::string figure =
        unitArea > 0 ? FormatTemp("%.1f", modules / unitArea) : std::string("0");
    const char* unit = metric ? " mods/m\xC2\xB2" : " m/sf";
    text = shown.empty() ? figure + unit : shown + " : " + figure + unit;
  }
  if (linear) text += FormatTemp(metric ? "\n%.1f mods/mtr" : "\n%.1f mods/ft", chainDensity);
  return text;
}
