// Outlines of real letter shapes in inches for the geometry tests: an "O", a
// "B", an "8" and a "%", built from lines, arcs and Bezier curves, with
// their holes. Each builder appends its loops to a vector list, outline
// first, and tells the exact enclosed area and points known to lie inside
// the ink, in a hole or outside.
//
// Outlines run counter-clockwise. Holes run clockwise (holesOpposite) or,
// to exercise code that has to put directions right itself, the same way as
// their outline. Direction bits are not set: callers compute them.
#pragma once

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/veclist.h"
#include "tests/geometry/GeometryTestSupport.h"

struct LetterShape {
  double area = 0;              // ink area, holes taken away
  int loops = 0;                // loops appended
  int holes = 0;                // of which holes
  std::vector<FPOINT> ink;      // inside the ink
  std::vector<FPOINT> inHoles;  // inside a hole
  std::vector<FPOINT> outside;  // outside every loop (in the shape's box)
};

namespace letter_shapes {

inline FPOINT At(FPOINT origin, double x, double y) {
  return FPOINT(static_cast<float>(origin.x + x), static_cast<float>(origin.y + y));
}

// Reverses the loop begun at the given start when a hole must run
// clockwise (every loop here is drawn counter-clockwise).
inline void FinishHole(VECLIST& list, VEC* start, bool holesOpposite) {
  if (holesOpposite) list.ReverseLoop(start);
}

// A full circle as two half-turn arcs from its rightmost point,
// counter-clockwise; returns the loop start.
inline VEC* AddCircle(VECLIST& list, FPOINT c, double r) {
  FPOINT right(static_cast<float>(c.x + r), c.y);
  FPOINT left(static_cast<float>(c.x - r), c.y);
  VEC* start = list.AddVec(Start(right.x, right.y));
  list.AddVec(ArcTo(left.x, left.y, c.x, c.y, kPi));
  list.AddVec(ArcTo(right.x, right.y, c.x, c.y, kPi, VT_END));
  return start;
}

}  // namespace letter_shapes

// "O": a ring about (1, 1.5) from the origin, outer radius 1, hole 0.5.
// Area pi (1 - 0.25).
inline LetterShape AddLetterO(VECLIST& list, FPOINT o = FPOINT(0, 0), bool holesOpposite = true) {
  using namespace letter_shapes;
  FPOINT c = At(o, 1, 1.5);
  AddCircle(list, c, 1.0);
  FinishHole(list, AddCircle(list, c, 0.5), holesOpposite);
  LetterShape s;
  s.area = kPi * 0.75;
  s.loops = 2;
  s.holes = 1;
  s.ink = {At(o, 1.75, 1.5), At(o, 1, 0.7), At(o, 0.3, 1.5)};
  s.inHoles = {At(o, 1, 1.5), At(o, 1.2, 1.7)};
  s.outside = {At(o, 0.1, 0.6), At(o, 2.5, 1.5), At(o, 1.9, 2.4)};
  return s;
}

// "B": a stem 0..1 wide with a lower bowl (radius 0.8 about (1, 0.8)) and an
// upper bowl (radius 0.7 about (0.9, 2.3)), 3 high; two counters 0.3 in
// from the outline, each a rectangle closed by a half disc (radii 0.5 and
// 0.4 about the bowls' centres).
// Outline 1.6 + 1.26 + pi (0.32 + 0.245); counters 0.7 + 0.125 pi and
// 0.48 + 0.08 pi; ink 1.68 + 0.36 pi.
inline LetterShape AddLetterB(VECLIST& list, FPOINT o = FPOINT(0, 0), bool holesOpposite = true) {
  using namespace letter_shapes;
  auto P = [o](double x, double y) { return At(o, x, y); };
  auto line = [](FPOINT p) { return Line(p.x, p.y); };
  auto arc = [](FPOINT p, FPOINT c) { return ArcTo(p.x, p.y, c.x, c.y, kPi); };
  AddLoop(list, P(0, 0),
          {line(P(1, 0)), arc(P(1, 1.6), P(1, 0.8)), line(P(0.9, 1.6)),
           arc(P(0.9, 3.0), P(0.9, 2.3)), line(P(0, 3.0)), line(P(0, 0))});
  AddLoop(list, P(0.3, 0.3),
          {line(P(1, 0.3)), arc(P(1, 1.3), P(1, 0.8)), line(P(0.3, 1.3)), line(P(0.3, 0.3))});
  FinishHole(list, list.FindLoopStart(list.GetLast()), holesOpposite);
  AddLoop(list, P(0.3, 1.9),
          {line(P(0.9, 1.9)), arc(P(0.9, 2.7), P(0.9, 2.3)), line(P(0.3, 2.7)), line(P(0.3, 1.9))});
  FinishHole(list, list.FindLoopStart(list.GetLast()), holesOpposite);
  LetterShape s;
  s.area = 1.68 + 0.36 * kPi;
  s.loops = 3;
  s.holes = 2;
  s.ink = {P(0.15, 1.5), P(1.7, 0.8), P(1.5, 2.3), P(0.6, 1.65), P(0.5, 0.15)};
  s.inHoles = {P(0.6, 0.8), P(1.3, 0.8), P(0.6, 2.3), P(1.2, 2.3)};
  s.outside = {P(1.8, 0.1), P(1.7, 1.6), P(1.7, 2.9), P(-0.1, 1.5)};
  return s;
}

// "8": the union of a lower circle (radius 1 about (1, 1)) and an upper
// circle (radius 0.8 about (1, 2.7)) that overlap at a waist, with a
// counter in each (radii 0.6 and 0.45 about the same centres). The outline
// is two arcs meeting at the circles' crossings.
// Ink: pi + 0.64 pi - lens - pi (0.36 + 0.2025), the lens being
// r1^2 acos(a/r1) - a sqrt(r1^2 - a^2) + r2^2 acos(b/r2) - b sqrt(r2^2 - b^2)
// with a = (d^2 + r1^2 - r2^2) / 2d, b = d - a, d = 1.7.
inline LetterShape AddLetter8(VECLIST& list, FPOINT o = FPOINT(0, 0), bool holesOpposite = true) {
  using namespace letter_shapes;
  const double r1 = 1.0, r2 = 0.8, d = 1.7;
  const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
  const double b = d - a;
  const double h = std::sqrt(r1 * r1 - a * a);
  FPOINT c1 = At(o, 1, 1), c2 = At(o, 1, 2.7);
  FPOINT right = At(o, 1 + h, 1 + a), left = At(o, 1 - h, 1 + a);
  // Sweeps counter-clockwise: round the lower circle from the left crossing
  // to the right one, then round the upper circle back.
  double lowerSweep = kTwoPi - 2 * std::atan2(h, a);
  double upperSweep = kTwoPi - 2 * std::atan2(h, b);
  list.AddVec(Start(left.x, left.y));
  list.AddVec(ArcTo(right.x, right.y, c1.x, c1.y, lowerSweep));
  list.AddVec(ArcTo(left.x, left.y, c2.x, c2.y, upperSweep, VT_END));
  FinishHole(list, AddCircle(list, c1, 0.6), holesOpposite);
  FinishHole(list, AddCircle(list, c2, 0.45), holesOpposite);
  double lens = r1 * r1 * std::acos(a / r1) - a * std::sqrt(r1 * r1 - a * a) +
                r2 * r2 * std::acos(b / r2) - b * std::sqrt(r2 * r2 - b * b);
  LetterShape s;
  s.area = kPi * (r1 * r1 + r2 * r2) - lens - kPi * (0.36 + 0.2025);
  s.loops = 3;
  s.holes = 2;
  s.ink = {At(o, 1, 1.8), At(o, 1, 0.2), At(o, 1.9, 1), At(o, 1, 3.35), At(o, 0.35, 2.7)};
  s.inHoles = {At(o, 1, 1), At(o, 1.3, 1.2), At(o, 1, 2.7), At(o, 1.2, 2.8)};
  s.outside = {At(o, 0.1, 1.95), At(o, 1.9, 1.95), At(o, 0.1, 0.1), At(o, 1.9, 3.4)};
  return s;
}

// "%": a slash 0.4 wide whose two sides are the same S-shaped Bezier curve
// shifted sideways (so it encloses exactly 0.4 x 3), and two rings of outer
// radius 0.45 and hole 0.2, about (0.5, 2.4) and (2, 0.6).
// Ink 1.2 + 2 pi (0.2025 - 0.04).
inline LetterShape AddPercent(VECLIST& list, FPOINT o = FPOINT(0, 0), bool holesOpposite = true) {
  using namespace letter_shapes;
  auto P = [o](double x, double y) { return At(o, x, y); };
  AddLoop(list, P(0.2, 0),
          {Line(P(0.6, 0).x, P(0.6, 0).y), BezTo(P(1.2, 0.8), P(1.6, 2.2), P(2.2, 3)),
           Line(P(1.8, 3).x, P(1.8, 3).y), BezTo(P(1.2, 2.2), P(0.8, 0.8), P(0.2, 0))});
  AddCircle(list, P(0.5, 2.4), 0.45);
  FinishHole(list, AddCircle(list, P(0.5, 2.4), 0.2), holesOpposite);
  AddCircle(list, P(2, 0.6), 0.45);
  FinishHole(list, AddCircle(list, P(2, 0.6), 0.2), holesOpposite);
  LetterShape s;
  s.area = 1.2 + 2 * kPi * (0.2025 - 0.04);
  s.loops = 5;
  s.holes = 2;
  s.ink = {P(1.2, 1.5), P(0.5, 2.1), P(0.5, 2.75), P(2, 0.25), P(2.35, 0.6)};
  s.inHoles = {P(0.5, 2.4), P(2, 0.6), P(2.1, 0.65)};
  s.outside = {P(0.2, 1.0), P(2, 2.4), P(1.15, 2.4), P(1.26, 0.6)};
  return s;
}

// Not a letter: an "O" with a disc (radius 0.25) inside its counter, for
// code that must tell islands from holes. Ink pi (0.75 + 0.0625).
inline LetterShape AddRingWithIsland(VECLIST& list, FPOINT o = FPOINT(0, 0),
                                     bool holesOpposite = true) {
  using namespace letter_shapes;
  LetterShape s = AddLetterO(list, o, holesOpposite);
  letter_shapes::AddCircle(list, At(o, 1, 1.5), 0.25);
  s.area += kPi * 0.0625;
  s.loops = 3;
  s.ink.push_back(At(o, 1, 1.5));
  s.inHoles = {At(o, 1, 1.9), At(o, 1.4, 1.5)};
  return s;
}
