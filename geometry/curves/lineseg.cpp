#include "geometry/curves/lineseg.h"

void LINESEG::InitPoints(const FPOINT& from, const FPOINT& to) {
  start = from;
  end = to;
  angle = from.AngleTo(to);
  link = -1;
  order = -1;
  value = 0;
  param = 0;
  for (std::int32_t& e : extra) e = 0;
}

void LINESEG::InitPolar(const FPOINT& from, double direction, float length) {
  InitPoints(from, from + FPOLAR(direction, length));
  angle = direction;
}
