// The working record of one summary run: consecutive LED runs of a letter
// that come from one source loop.
#pragma once

#include <string>

#include "geometry/frect.h"

class CGraphic;

struct LEDSummaryRow {
  CGraphic* Graphic = nullptr;
  // At most 299 characters each.
  std::string LetterName;
  std::string ModuleName;
  std::string PartNumber;
  std::string Brand;
  int ModuleCount = 0;
  float Watts = 0;
  int LetterNumber = 0;
  double ChannelArea = 0;        // square inches
  double ChannelEdgeLength = 0;  // inches
  double Luminance = 0;          // cd/m2
  double TubeLength = 0;         // inches, of the run that gives the module
  double Unused = 0;
  double Lumens = 0;      // over every module of the letter
  double ModuleCost = 0;  // over every module of the letter
  std::string PowerSupplyText;
  double PowerSupplyPrice = 0;
  FRECT Bounds;  // layout units
};
