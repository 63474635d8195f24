// COutliner: the settings of one outline run, handed from the outline pass
// to the steps that cut a loop into segments, offset them, join them and
// intersect them. Parallel outline runs each carry their own; callers that
// pass none share the one default instance.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

class CSavecList;
class VECLIST;
struct SAVEC;
struct VEC;

class COutliner {
 public:
  // Every field 0.
  COutliner();
  virtual ~COutliner() = default;

  // Called after each segment has been offset; true stops the offsetting
  // of that loop. The base never stops.
  virtual bool StopAfterSegment(SAVEC* segment);

  // The loop's lines and arcs as a new segment list; other elements give no
  // segment, and zero-length segments are left out.
  CSavecList* LoopToSavecs(VECLIST* source, VEC* loopStart);
  // A new list with every segment offset by the run's offset; slivers are
  // absorbed into their predecessor. The given list is destroyed.
  CSavecList* OffsetSavecs(CSavecList* source);
  // Writes the copy of the segment moved sideways by the distance,
  // positive to the left: lines move, arcs change their radius.
  void OffsetSavec(SAVEC& out, const SAVEC& source, double distance);

  float offset;              // signed distance of this run
  BYTE bridgeAlways;         // bridge every gap no usable crossing closes
  BYTE anyCrossing;          // use the crossing of the gap rays wherever it lies
  float extendAtSharpTurns;  // 0.0 or 1.0
  float roundAngle;          // turn (radians) above which a gap is closed by an arc
  BYTE snapSmallTurns;       // close gaps turning under 30 degrees by a snap
  DWORD flags;               // low 32 bits of the outline flag word
};

// The outliner of callers that pass none.
COutliner& GetDefaultOutliner();

// Traces the segment list: a title line, then one line per line or arc.
void DumpSAVECS(CSavecList* list, const char* title);
