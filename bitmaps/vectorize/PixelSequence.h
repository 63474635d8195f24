// The pixel sequence of one vectorizing run: the boundary points cut into
// pixel loops (runs) at loop starts and corners. Each loop keeps the vector
// elements traced from it, and a twin (an identical run of a neighbouring
// region) whose elements it reuses.
//
// The sequence owns its loops and each loop its traced elements; freeing
// the sequence frees them all.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/frect.h"
#include "geometry/veclist.h"

class CSisterFinder;
class CPTFArray;

struct PXLPT {
  float x = 0;
  float y = 0;             // pixel rows downwards until mapped to layout units
  std::uint32_t kind = 0;  // PTF_ bits: start, end, corner
};

struct PXLLOOP {
  std::vector<PXLPT> points;
  std::unique_ptr<VECLIST> result;  // the elements traced from this run
  std::uint32_t colour = 0;         // COLORREF
  PXLLOOP* twin = nullptr;
  bool twinReversed = false;
  bool hasResult = false;  // the result has two elements or more

  // First point equal to last point.
  bool IsClosed() const;
  // Sets this loop's twin to q when both are open and q has the same points
  // in the same order (or reversed, between swapped ends); points match
  // only when exactly equal. False, leaving the twin as it was, otherwise.
  bool IsTwinOf(PXLLOOP& q);
};

constexpr std::uint32_t PXLSEQ_CORNERS_FOUND = 0x20;

struct PXLSEQ {
  std::uint32_t flags = 8;  // header flag word; 0x20 once corners are found
  std::int32_t scaleDivisor = 1;
  std::int32_t divisor2 = 1;
  std::vector<std::unique_ptr<PXLLOOP>> loops;  // in tracing order
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  FRECT baseBounds;  // (0, 0) ... (width, height)
};

// Cuts the boundary points (side arrays of the records, colour records
// skipped) into pixel loops: a new loop at the first record, at every loop
// start and at every corner; a corner also ends the run before it, so that
// runs meet on their corners.
void SequenceLoops(PXLSEQ& sequence, const CPTFArray& records, const CSisterFinder& finder);
