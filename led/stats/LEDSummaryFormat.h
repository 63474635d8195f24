// The LED summary's area and price texts and the per-letter lumens and
// module cost.
#pragma once

#include <string>

struct CLEDData;
struct CLEDPowerSupply;

// An area in square inches for display: times the factor in imperial
// units; in metric units square centimetres when
// "Globals.ExcelLEDAreaUnitsCM" is set, else square metres (the factor is
// then ignored). Single precision.
float ConvertSummaryArea(float squareInches, float factor);
// "%.2f" of ConvertSummaryArea in imperial units; in metric units "%.1f"
// from 100 up, else "%.2f".
std::string FormatSummaryArea(float squareInches, float factor);
// The currency symbol of the program's locale, "$" when it has none.
std::string GetCurrencySymbol();
// The currency symbol, the text and the value with two decimals.
std::string FormatPrice(float value, const char* text);
// "name (n)" with the supply's summary instance number when it is above
// 0, else the name.
std::string FormatPowerSupplyInstance(const CLEDPowerSupply& supply);
// The sum of Output_Lumens over every module of the runs.
double GetLetterLumens(const CLEDData& led);
// The sum of the module prices (the price list) over every module of the
// runs.
double GetLetterModuleCost(const CLEDData& led);
