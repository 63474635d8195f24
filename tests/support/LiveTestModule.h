// The module of the live LED tool's tests: 0.5 long, 0.25 wide, 0.8 from
// centre to centre, white, 20 lumens at 0.5 watts.
#pragma once

#include "led/modules/LEDModule.h"

inline CLEDModule LiveTestModule() {
  CLEDModule m;
  m.Length = 0.5f;
  m.Width = 0.25f;
  m.Max_Center_To_Center = 0.8f;
  m.Watts = 0.5f;
  m.Output_Lumens = 20;
  m.Color = 0x00FFFFFF;
  return m;
}
