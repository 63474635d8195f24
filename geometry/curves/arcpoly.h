// An arc cut into chords: the chord end points of one ARC, at an angular
// step or at a chord length. Every piece of code that turns an arc into
// straight lines fills one of these on its stack, so that all of them cut
// arcs alike: counts are 1 or even and never above 360.
#pragma once

#include <cstdint>

#include "geometry/curves/arc.h"
#include "geometry/fpoint.h"

class CBaseGraphic;
class CRealWnd;

struct ARCPOLY {
  static constexpr int kCapacity = 3600;
  // Steps are kept between 2 and 7 degrees unless the caller asks for an
  // exact one.
  static constexpr double kMinStep = 0.034906585;
  static constexpr double kMaxStep = 0.122173049;

  // Point i lies at the start angle + (i + 1) * sweep / count: the arc's own
  // start is not stored and the last point is its end.
  FPOINT points[kCapacity];
  std::int32_t count;

  // Chords at the step (radians; 0 takes the program-wide default span).
  // Without exact a given step is clamped to kMinStep..kMaxStep, and with
  // exact a single chord becomes two.
  ARCPOLY(const ARC& arc, double step, bool exact);
  // Cuts another arc as the constructor does, into the same buffer: for a
  // caller that cuts many arcs, since making an ARCPOLY clears all its
  // points.
  void Create(const ARC& arc, double step, bool exact);

  // The fewest chords (at most 360) that are each shorter than the length.
  void CreateFromChordLength(const ARC& arc, double chordLength);
  // Chords for drawing on a device: with optimised rendering 1.5 chords per
  // pixel of radius and at most one per degree of the given sweep, else the
  // arc's sweep over the step (raised to kMinStep only without optimised
  // rendering, always lowered to kMaxStep).
  void CreateForDevice(const ARC& arc, double step, float sweep, float deviceRadius);
  // Chords of the arc placed through the graphic's x-scale, slants and
  // rotation about the arc's centre (a null graphic places them as they
  // are). The step follows CreateForDevice, but exact leaves a given step
  // unclamped; with optimised rendering and a device radius the count
  // follows the radius as there. The count rule applies with exact.
  void CreateTransformed(const ARC& arc, double step, const CBaseGraphic* graphic, bool exact,
                         float deviceRadius);

  // Fills n chord end points of the arc, n at most kCapacity: point i at the
  // start angle + (i + 1) * sweep / n, the angle added up step by step.
  void Fill(const ARC& arc, int n);
};

// The count rule shared by every form, on a raw count (|sweep| / step):
// below 1 becomes 1; with exact, 1 becomes 2; above 360 becomes 358; an odd
// count above 1 gets one more.
int ArcChordCountRule(double raw, bool exact);
