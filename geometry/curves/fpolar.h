// A polar displacement: a direction in radians and a length, added to a point.
#pragma once

struct FPOLAR {
  double angle;
  float length;

  FPOLAR() : angle(0), length(0) {}
  FPOLAR(double a, float len) : angle(a), length(len) {}
};
