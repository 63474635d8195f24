// The converter between a vector list and a weld's line list: lines and
// arcs go in as integer lines (arcs cut into chords of 2 degrees), and
// lines come back out as vector elements, with runs of chords fitted as
// arcs again.
#pragma once

#include <cstdint>

#include "geometry/weld/LineRec.h"
#include "geometry/weld/WeldHandOver.h"
#include "geometry/fpoint.h"

class CLinesList;
class VECLIST;

class CLinesPipe {
 public:
  // Kinds of Emit.
  static constexpr int kMove = 1;
  static constexpr int kLine = 2;
  static constexpr int kArcPoint = 3;
  static constexpr int kFirstArcPoint = 4;
  // The most points collected for one arc.
  static constexpr int kMaxArcPoints = 360;
  // The angular step arcs are cut at, 2 degrees.
  static constexpr double kChordStep = 0.034906585044444445;

  CLinesPipe() = default;

  // Appends the geometry of the vector list to the line list: every line
  // element one line, every arc its chords, other elements nothing. A
  // coordinate beyond the integer range marks the weld's context.
  void FromVecList(CLinesList& lines, VECLIST& list, float tolerance);
  // The same for the points another weld handed over, as FromVecList
  // takes the loop starts and line elements that carry them.
  void FromPoints(CLinesList& lines, const CWeldHandOver& handOver, float tolerance);
  // The line list and vector list Emit works with.
  void SetTarget(CLinesList& lines, VECLIST* target);
  // Appends vector elements for a point of the kind (weld integers).
  void Emit(std::int32_t x, std::int32_t y, int kind);
  // Writes a pending arc.
  void Finish();

 private:
  void AddChord(const FPOINT& end, int kind);
  void StartLoop(const FPOINT& at);
  void FinishArc(bool beforeMove);
  // The arc from the last point written through the collected points from
  // one index up to (not including) the other.
  void WriteArc(int from, int to);
  FPOINT ToPoint(std::int32_t x, std::int32_t y) const;

  FPOINT arcPoints_[kMaxArcPoints];
  FPOINT loopStart_;
  CLineRec record_;
  int arcCount_ = 0;
  bool arcPending_ = false;
  FPOINT last_;
  float tolerance_ = 0;
  CLinesList* lines_ = nullptr;
  VECLIST* target_ = nullptr;
};
