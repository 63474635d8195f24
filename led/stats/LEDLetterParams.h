// What the variable texts read of one LED letter's data (its LED data
// block, `CGraphic::LEDParams`) and of its outline, and the layout
// luminance estimate made from them.
#pragma once

#include <optional>
#include <string>

struct CLEDData;
class CGraphic;
class CLEDModule;

namespace LEDParams {

// Modules per unit length along the wires: every pair of consecutive
// modules of a run whose second is no run start is one link; its length is
// the first module's own wire (entry to exit point) plus the wire to the
// second's entry point. Links divided by the summed length over the unit
// (times 0.3048 when metric). Empty when the letter has no link.
std::optional<float> GetModulesPerFoot(const CLEDData& led, float unitLength, bool metric);
// The face's light transmission as a fraction: the face material's value
// (1 when it is 0) times the vinyl face's percentage / 100 (when that is not
// 0).
float GetTransmission(const CLEDData& led);
// The face material as "name make thickness" (the thickness a length in
// display units with its unit); empty for a face without make and name.
std::string GetFaceMaterialText(const CLEDData& led);
// The watts of the module record the letter holds; 0 without one.
float GetWattsPerModule(const CLEDData& led);
// The lumens of that module record; 0 without one.
float GetLumensPerModule(const CLEDData& led);
// The first placed module over all runs; null without one.
const CLEDModule* GetFirstPlacedModule(const CLEDData& led);

}  // namespace LEDParams

// The area the closed loops of the graphic's outline enclose, in square
// inches, with its scale and extend/condense factor; 0 without vectors.
double GetGraphicArea(const CGraphic& graphic);
// The length of every element of the outline, in inches, x taken with the
// scale times the extend/condense factor and y with the scale.
double GetGraphicPerimeter(const CGraphic& graphic);

// 1.0 below 50 mm of can depth (the depth in inches × 25.4), 0.95 below
// 100, 0.9 below 200, else 0.85.
float DepthUtilizationFactor(float canDepthInches);
// The luminance in cd/m² of modules lighting a face: the depth's factor ×
// lumens × modules × transmission / area (m²) / π; 0 for an area that is
// not above 0.
float CalcLayoutCDM2(float canDepthInches, double areaSquareMeters, int modules,
                     float lumensPerModule, float transmission);
