// Arc chords in layout points: the builders that apply the one chord rule
// of the program (a step of 2 to 7 degrees unless exact, counts of 1 or
// even and at most 360) and leave their points in one shared buffer. A
// result is valid until the next call of any builder here; the buffer
// belongs to the user-interface thread. Worker threads fill their own
// ARCPOLY instead.
#pragma once

#include "geometry/curves/arc.h"
#include "geometry/fpoint.h"

class CBaseGraphic;

struct ARCCHORDS {
  const FPOINT* points = nullptr;
  int count = 0;

  // The n chord end points after the arc's start (point k at start + k x
  // sweep / n, k = 1 ... n, the angle added up in double). A step of 0
  // takes "Globals.aChordAngleSpan"; without exact a step is clamped to 2
  // to 7 degrees.
  static ARCCHORDS Build(const ARC& arc, double step, bool exact);
  // The same with the lower limit of 2 degrees only while optimised
  // rendering is off, and without the exact rule.
  static ARCCHORDS BuildOptimized(const ARC& arc, double step);
  // n + 1 points of the arc shape through the graphic's x-scale, slants and
  // rotation about the arc's centre, for k = 1 ... n + 1 (one point past
  // the end, which closes a full circle); the count is n. The lower step
  // limit is skipped when optimised rendering is on and v is not 0.
  static ARCCHORDS BuildTransformed(const ARC& arc, double step, const CBaseGraphic* graphic,
                                    bool exact, int v);
  // The n + 1 points from the start point to the end point through the
  // graphic's transform; the count is n + 1. With a step and exact the
  // count is |sweep| / step, otherwise the chord rule's.
  static ARCCHORDS BuildTransformedWithStart(const ARC& arc, double step,
                                             const CBaseGraphic* graphic, bool exact);
};

// The fewest chords (at most 360, made even) that are each shorter than the
// length, into the shared buffer; traces the length, the count and the
// chord actually made.
ARCCHORDS CreateFromChordLength(const ARC& arc, double chordLength);
