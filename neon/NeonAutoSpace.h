// Neon automatic spacing: the outline of a lettering graphic becomes tube
// paths that run inside each letter a quarter of the local stroke width
// from its edge, so that a tube bent along one side of a stroke and back
// along the other sits with equal gaps. One closed path of lines and arcs
// per outline loop; sharp turns are rounded. User-interface thread only,
// one run at a time (the per-loop state is kept in the record).
#pragma once

#include <vector>

#include "geometry/curves/lineseg.h"
#include "geometry/fpoint.h"
#include "geometry/savec/SavecList.h"

class CBottomProgress;
class CGraphic;
class CLinesAG;
struct SAVEC;

class CNeonAutoSpace {
 public:
  CGraphic* target = nullptr;  // receives the spaced paths
  CGraphic* source = nullptr;  // a copy of the letter outline to space
  // Distance of the first inline from the outline; negative is inward.
  float inlineDistance = 0;
  CBottomProgress* progress = nullptr;

  // Spaces every letter of the source and replaces the target's vectors
  // by the paths; the source's bounds and origin are recomputed.
  void Run();

  // ---- The steps, public for the callers' tests.
  // Moves a line segment (inset in line.param) to a quarter of the local
  // stroke width from the near edge; arcs stay.
  void SpaceSegment(SAVEC& segment, const CLinesAG& lines, float probeLength);
  // Points at 1/12 ... 11/12 of the line and its end point.
  void SampleSegment(const SAVEC& segment);
  // The point for sample index, and whether a far edge was found.
  bool PlaceSample(double inset, const CLinesAG& lines, float probeLength, int index, bool strict,
                   FPOINT& out);
  // Cuts the loops that chords crossing two elements apart leave.
  static void RemoveCrossedChords(CSavecList& loop);
  // Drops segments that turn back by more than the limit (degrees) at both
  // ends; the longer neighbour closes the gap.
  static void RemoveSpikes(CSavecList& loop, double limitDegrees);
  // Runs of arc chords become one arc each (inset from line.param into
  // the segment's own param).
  static CSavecList* RebuildArcs(CSavecList& loop);
  // Fillets turns sharper than 135 degrees between segments longer than
  // 0.3 x the height.
  static void RoundSharpTurns(CSavecList& list, float height);
  // Moves stroke ends (short near-horizontal segments between two half
  // turns) to the smallest inset among them, or to the reference when not
  // 0; answers that inset (10,000,000 for none).
  static double FixStrokeEndGaps(CSavecList& list, double reference);

 private:
  void ResetLoop();
  void CountProgress();

  // Per-loop state.
  float previousQuarter_ = 0;
  bool havePrevious_ = false;
  bool redoFirst_ = false;
  double previousChordAngle_ = 0;
  FPOINT samples_[12];
  float letterExtent_ = 0;  // the larger of the working letter's width and height
  double progressStep_ = 0;
  long processed_ = 0;
  int progressShown_ = 0;
};
