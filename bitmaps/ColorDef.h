// The colour value of a colour record: four 16-bit components and a colour
// model code, with the conversions between the models and to screen colours.
//
// Components are stored as integers: RGB 0 to 255; Process and Spot
// (cyan, magenta, yellow, black) in hundredths of a percent; HSV hue in
// hundredths of a degree, saturation and value in hundredths of a percent.
// Every conversion computes in floating point and stores by truncation.
#pragma once

#include <optional>

#include "platform/windows/WinTypes.h"

// Colour model codes.
constexpr BYTE CM_NONE = 0;
constexpr BYTE CM_RGB = 1;
constexpr BYTE CM_PROCESS = 2;
constexpr BYTE CM_HSV = 3;
constexpr BYTE CM_SPOT = 4;

// A screen colour that stands for no colour.
constexpr COLORREF NO_COLORREF = 0xFFFFFFFF;

#pragma pack(push, 1)
struct COLORDEF {
  WORD comp[4];
  BYTE model;

  // The screen colour of a Process or Spot value, as an RGB value.
  COLORDEF ProcessToRGB() const;
  // A Process value from an RGB value.
  COLORDEF RGBToProcess() const;
  // An HSV value from an RGB value; `hueToKeep` (degrees) is the hue given
  // to colours that have none (black, white and greys).
  COLORDEF RGBToHSV(std::optional<float> hueToKeep = std::nullopt) const;
  // An RGB value from an HSV value.
  COLORDEF HSVToRGB() const;
  // All four components and the model are equal.
  bool Equals(const COLORDEF& other) const;
};
#pragma pack(pop)
static_assert(sizeof(COLORDEF) == 9, "COLORDEF keeps its stored size");

// An RGB value from the three low bytes of a screen colour.
COLORDEF RGBFromCOLORREF(COLORREF colorref);

// The name text of a colour model ("RGB", "Process", "HSV", "Spot"; empty
// for every other code).
const char* ColorModelName(BYTE model);

// Component i in the model's unit: RGB as stored; Process and Spot in
// percent; HSV hue in degrees, saturation and value in percent, the fourth
// component 0. Model 0, the codes beyond Spot and indexes beyond 3 give 0.
float GetColorComponent(const COLORDEF& value, int i);
// Stores component i given in the model's unit (truncated, low 16 bits).
// With `useDefaultModel` a value without a model first takes the default
// colour model ("Globals.DefaultColorModel").
void SetColorComponent(COLORDEF& value, int i, float x, bool useDefaultModel);
// Makes the value HSV from hue (degrees), saturation and value (percent).
void SetColorValueHSV(COLORDEF& value, float h, float s, float v);
// The screen colour (0x00BBGGRR) of a value; no colour gives NO_COLORREF.
COLORREF ColorComponentsToCOLORREF(const COLORDEF& value);
// The model is Process or Spot.
bool IsProcessOrSpotModel(const COLORDEF& value);
