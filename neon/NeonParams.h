// The neon values of a graphic: tube diameter and its index, clearance,
// the ecta value, double-back and stock tube lengths.
#pragma once

#include "platform/windows/WinTypes.h"

struct NEONPARAMS {
  float nNeonTubeDiameter = 0;  // "NeonParams.nNeonTubeDiameter"
  LONG DiameterIndex = 0;
  BYTE Flag = 0;
  float nClearance = 0;  // "NeonParams.nClearance"
  float Ecta = 0;
  float DoubleBackLength = 0;
  WORD Value = 0;
  float nStockTubeLength = 0;  // "NeonParams.nStockTubeLength"
};
