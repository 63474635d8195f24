// The neon values of a graphic: tube diameter and its index, clearance,
// the elevation change threshold, double-back and stock tube lengths and
// the counter of the tube generation. The layout files store the members
// one by one (the generation counter is not stored).
#pragma once

#include "platform/windows/WinTypes.h"

struct NEONPARAMS {
  float nNeonTubeDiameter = 0;  // millimetres; "NeonParams.nNeonTubeDiameter"
  LONG DiameterIndex = 0;       // stored as 16 bits
  BYTE Flag = 0;
  float nClearance = 0;  // centre line to letter outline; "NeonParams.nClearance"
  // Radians: a bend sharper than this is a sharp turn
  // ("Globals.ElevationChangeThreshold").
  float nElevationChangeThreshold = 0;
  float nDoubleBackLength = 0;  // "Globals.DoubleBackLength"
  DWORD nGenerationCount = 0;   // reset at the start of every tube generation
  float nStockTubeLength = 0;   // "NeonParams.nStockTubeLength"
};
