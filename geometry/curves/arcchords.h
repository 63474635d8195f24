// Arc chords in layout points: the builder that applies the one chord rule
// of the program (a step of 2 to 7 degrees unless exact, counts of 1 or
// even and at most 360) and leaves its points in one shared buffer. A
// result is valid until the next call of the builder; the buffer
// belongs to the user-interface thread. Worker threads fill their own
// ARCPOLY instead.
#pragma once

#include "geometry/curves/arc.h"
#include "geometry/fpoint.h"

struct ARCCHORDS {
  const FPOINT* points = nullptr;
  int count = 0;

  // The n chord end points after the arc's start (point k at start + k x
  // sweep / n, k = 1 ... n, the angle added up in double). A step of 0
  // takes "Globals.aChordAngleSpan"; without exact a step is clamped to 2
  // to 7 degrees.
  static ARCCHORDS Build(const ARC& arc, double step, bool exact);
};
