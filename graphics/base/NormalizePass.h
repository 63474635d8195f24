// One pass of the conversion of a graphic's vectors into layout units
// (CBaseGraphic::NormalizeVec and its plain, array and bounds forms, in
// BaseGraphic_normalize.cpp). The caller holds the pass and hands it to
// every element of one vector list in order; the pass carries what one
// element needs of the elements before it: the previous element, the
// previous end point on the layout and the start of the current loop (so
// that a loop that ends where it began closes exactly), and the scratch
// buffers of the arc refit. Two passes never share anything, so two
// editors, or a normalisation inside another, cannot close each other's
// loops.
//
// FitArcsToPoints replaces a run of layout points (the samples of an arc or
// a Bezier curve after a stretch or slant) by circular arcs within the
// angle tolerance "Globals.ArcNormTolerance" (degrees, default "2").
#pragma once

#include <vector>

#include "geometry/GraphicTransform.h"
#include "geometry/fpoint.h"
#include "geometry/vec.h"

class CBaseGraphic;
class VECARRAY;
class VECLIST;

class CNormalizePass {
 public:
  // The most points one arc is sampled into; a longer sweep is sampled at
  // a coarser step.
  static constexpr int kSampleCapacity = 3600;
  // The step of the arc samples: one degree of the sweep.
  static constexpr double kSampleStep = 0.0174533;
  // The chords a Bezier curve is flattened into before it is refitted.
  static constexpr int kBezierChords = 32;

  // A pass starts as if after a line element ending at (0, 0).
  CNormalizePass();

  // The previous element as read, multiplied by the graphic's scale but
  // not moved by its origin; its end point plus the origin starts the next
  // arc.
  VEC previous;
  // The previous end point in layout units: the start of the next output
  // element.
  FPOINT previousPoint;

  // The start of the current loop: its point as read and as converted.
  bool haveLoopStart = false;
  FPOINT loopStartRead;
  FPOINT loopStartPlaced;

  // The graphic's stretch, slants and rotation for the arc samples, kept
  // while the graphic's fields stay the same.
  const GRAPHICTRANSFORM& PlacementOf(const CBaseGraphic& graphic);
  // The arc sampler's buffer (kSampleCapacity points) and a growable one.
  FPOINT* SampleBuffer();
  std::vector<FPOINT>& SampleArray() { return array_; }

 private:
  GRAPHICTRANSFORM placement_;
  float placedFrom_[4] = {1, 0, 0, 0};  // xScale, Italic, Shear, Rotation
  std::vector<FPOINT> samples_;
  std::vector<FPOINT> array_;
};

// Replaces the run of points by circular arcs, each leaving in the
// direction the previous one arrived within the tolerance, appended to the
// list; the last one ends exactly at `end`. A single arc of more than
// 324 degrees becomes a line (it would start and end nearly at one point).
// Fewer than three points give nothing. The two tangents are accepted and
// not used. Answers the last element appended, null when none.
VEC* FitArcsToPoints(VECLIST& out, const FPOINT* points, int count, const FPOINT& end,
                     double startTangent, double endTangent);
// The same appending to an array; answers the new last element (valid
// until the array grows) or null.
VEC* FitArcsToPointsArray(VECARRAY& out, const FPOINT* points, int count, const FPOINT& end,
                          double startTangent, double endTangent);

// Options of AppendNormalizedVectors.
constexpr unsigned kNormAtOrigin = 0x10;       // a copy placed at (0, 0) first
constexpr unsigned kNormArcsToBeziers = 0x20;  // arcs and lines to Beziers first
constexpr unsigned kNormPrepare = 0x80;        // the copy prepared as the normalised copy reads it

// Appends the normalised vectors of a part, or of every member of a group,
// to the list, converting working copies so that the graphics stay as they
// are. Other graphics append nothing. The answer is an empty rectangle.
FRECT AppendNormalizedVectors(CBaseGraphic* graphic, VECLIST& out, unsigned options);
