#pragma once
// The module of the freehand tool's tests: a 0.5 x 0.25 strip whose wires
// reach 1.5, named "Acme" "Strip" "A-1", at a point with a heading.

#include <cstring>

#include "geometry/fpoint.h"
#include "led/modules/LEDModule.h"

inline CLEDModule TestStripModuleAt(FPOINT p, double heading) {
  CLEDModule m;
  m.Length = 0.5f;
  m.Width = 0.25f;
  m.Max_Center_To_Center = 1.5f;
  std::strcpy(m.Brand, "Acme");
  std::strcpy(m.Module_Name, "Strip");
  std::strcpy(m.Part_Number, "A-1");
  m.x = p.x;
  m.y = p.y;
  m.forward_angle = heading;
  return m;
}
