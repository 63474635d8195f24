// COutliner: the settings of one outline run, handed from the outline pass
// to the steps that cut a loop into segments, offset them, join them and
// intersect them. Parallel outline runs each carry their own; callers that
// pass none share the one default instance.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/curves/circle.h"
#include "geometry/dpoint.h"
#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CSavecList;
class VECLIST;
struct SAVEC;
struct VEC;

// Flag bits of VECLIST::OutlineVectors (a 64-bit word).
constexpr std::uint64_t kOutlineNoCleanup = 0x800;         // no clean-up after the weld
constexpr std::uint64_t kOutlineNoWeld = 0x1000;           // no weld, no clean-up, no five steps
constexpr std::uint64_t kOutlineBridgeAlways = 0x8000;     // bridge gaps, never round them
constexpr std::uint64_t kOutlineWeldNoArcs = 0x20000;      // handed to the weld
constexpr std::uint64_t kOutlineAnyCrossing = 0x40000;     // use gap crossings wherever they lie
constexpr std::uint64_t kOutlineSplice = 0x80000;          // splice crossing lines of each loop
constexpr std::uint64_t kOutlineDestroyInput = 0x100000;   // free the input list
constexpr std::uint64_t kOutlineKeepNewLetter = 0x1000000;  // the result starts a new letter
constexpr std::uint64_t kOutlineDropInside = 0x2000000;    // drop loops reaching into the input
constexpr std::uint64_t kOutlineFiveSteps = 0x8000000;     // five offsets of a fifth each
constexpr std::uint64_t kOutlineRoundEveryGap = 0x10000000;  // round every usable gap
constexpr std::uint64_t kOutlineSkipFlat = 0x40000000;     // nothing for a list under 0.001 high
constexpr std::uint64_t kOutlineWeldMask = 0x80032800;     // bits copied into the weld flags
constexpr std::uint64_t kOutlineExtendSharpTurns = 1ull << 33;  // extend bridged segments

// One splice candidate: two lines of a joined loop that cross, with a
// corner arc between them.
struct SAINTS {
  SAVEC* first;
  SAVEC* second;
  FPOINT crossing;
};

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

  // ---- Outlining one loop.
  // Outlines the loop of the source that begins at loopStart by the run's
  // offset and appends it to the result as one loop; firstOut (when given)
  // receives the first element appended, or null when the loop vanished.
  // Returns loopStart.
  VEC* OutlineLoop(VECLIST* source, VEC* loopStart, VECLIST* result, VEC** firstOut);

  // ---- Joining offset segments. The segments of one loop lie in the list.
  // Reconnects two consecutive segments: trimmed to their crossing, or the
  // gap between them closed by JoinGap.
  void JoinSavecs(SAVEC* previous, SAVEC* next, CSavecList* list);
  // Closes the gap between two segments that do not cross: a snap, a
  // mitre, a round corner about the source corner or a bridge.
  void JoinGap(CSavecList* list, SAVEC* previous, SAVEC* next);
  // Inserts an arc about the centre from gapStart to gapEnd after previous
  // (copied into the buffer when one is given) and answers 1; a gap too
  // narrow for one is closed at gapStart instead and answers 0.
  int RoundGap(CSavecList* list, SAVEC* previous, SAVEC* next, const FPOINT& gapStart,
               const FPOINT& gapEnd, const FPOINT& centre, SAVEC* copy = nullptr);
  // Inserts a line from gapStart to gapEnd after previous.
  void BridgeGap(CSavecList* list, SAVEC* previous, SAVEC* next, const FPOINT& gapStart,
                 const FPOINT& gapEnd);
  // Moves the previous segment's end and the next one's start onto the point.
  void MeetAt(const FPOINT& point, SAVEC* previous, SAVEC* next);
  // Removes the small loop that a corner arc leaves between two lines that
  // cross, when exactly one such place is found; answers the number found.
  int Splice(CSavecList* list);
  void SpliceAt(CSavecList* list, const FPOINT& crossing, SAVEC* first, SAVEC* second);

  // ---- Crossings of segments with double results; out receives the point
  // nearer to the reference first (the other one second when both are
  // asked for). They answer the number of points written, 0 when the curves
  // do not cross; a tangent gives its touching point as both points.
  // The line (as an infinite line) against the arc's circle.
  static int IntersectLineCircle(const SAVEC& arc, const SAVEC& line, const DPOINT& reference,
                                 bool both, DPOINT out[2]);
  static int IntersectCircles(const CIRCLE& first, const CIRCLE& second, const DPOINT& reference,
                              bool both, DPOINT out[2]);

  float offset;              // signed distance of this run
  BYTE bridgeAlways;         // bridge every gap no usable crossing closes
  BYTE anyCrossing;          // use the crossing of the gap rays wherever it lies
  float extendAtSharpTurns;  // 0.0 or 1.0
  float roundAngle;          // turn (radians) above which a gap is closed by an arc
  BYTE snapSmallTurns;       // close gaps turning under 30 degrees by a snap
  DWORD flags;               // low 32 bits of the outline flag word
  // The round/pointy threshold of this run in degrees: a corner turning
  // more is rounded. It travels with the run, so that concurrent outlines
  // with different thresholds do not disturb each other; a new outliner
  // takes "Globals.RoundPointyThreshold".
  float roundPointyThreshold;
};

// The outliner of callers that pass none.
COutliner& GetDefaultOutliner();

// Joins every segment of the loop in the list to the one before it and,
// when the loop is closed, the last to the first; the last segment gets
// VT_END and is returned (null for an empty list).
SAVEC* SAVECJoinStartEnd(COutliner& outliner, CSavecList* list, bool closed);

// The process-wide switch of the debug command that once selected an
// experimental outliner. It is off at start; outlines are made the same way
// whether it is on or off.
// Only the tests call it; defined in tests/support/probes.
void SetOptimizedOutliner(bool on);
bool IsOptimizedOutliner();
