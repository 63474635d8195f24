// The values every stage of one weld shares: the caller's flags and
// set-aside list, the integer scale, the growth step of the line arrays, the
// pass counter, the coincident-offset counter and the two settings that
// choose how the weld runs. Each weld has its own context, handed down to
// the line list, the crossing search and the loop classification, so that
// welds on worker threads never disturb one another.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ProgressSink.h"
#include "geometry/weld/WeldScale.h"
#include "platform/windows/WinTypes.h"

class VECLIST;

// Weld flags. Other bits are passed through and have no effect (callers
// pass 0x4 among their flags, for instance).
constexpr DWORD WELD_DROP_INNER = 0x1;          // discard loops of the wrong direction
constexpr DWORD WELD_NO_PRECLEAN = 0x800;       // skip the clean-up before the weld
constexpr DWORD WELD_SINGLE_SEGMENT = 0x10000;  // weld the whole list in one piece
constexpr DWORD WELD_NO_ARCS = 0x20000;         // write the result as lines only

class CWeldContext {
 public:
  // The growth step of a fresh context, in records.
  static constexpr int kInitialGrowthStep = 300000;

  // The fixed debug flags the weld runs with.
  static constexpr int kCombineSegments = 1;        // combine small segments
  static constexpr int kCombineSegmentsSize = 100;  // element limit of a combined segment
  static constexpr int kSortAdjust = 1;             // coincident adjustment by sweep order
  static constexpr int kInlineCoinc1 = 0;           // 1 would suppress the adjustment

  // The capacity a full array of the weld takes next: it doubles (from 256
  // records) while that stays within the growth step, and grows by the
  // step beyond, so that small welds take no more storage than they need.
  static std::size_t GrownCapacity(std::size_t size, int growthStep);

  // Reads "Globals.MTWeld" and "Globals.OutlineMT".
  explicit CWeldContext(DWORD flags = 0, VECLIST* setAside = nullptr);

  // Advances the coincident-offset counter and returns it: 1, 2, ... 10,
  // 0, 1, ... from 0 at the start of each weld.
  int AdvanceOffsetCounter();

  DWORD flags;
  VECLIST* setAside;
  CWeldScale scale;
  int growthStep = kInitialGrowthStep;
  int pass = 1;
  int offsetCounter = 0;
  bool mtWeld = false;     // segments on worker threads
  bool outlineMT = false;  // the grid search instead of the sweep; the index stays unsorted
  // Set by the converter when a coordinate did not fit the integer range.
  bool overflow = false;
  // A search that makes the list longer than this ends early, with
  // searchOverrun set; 0 sets no bound.
  int searchLineLimit = 0;
  bool searchOverrun = false;
  // From this many lines on, a search keeps what it settled, and a later
  // pass where few lines changed searches only the lines near those
  // (CLinesList::Weld); smaller lists are searched whole every pass.
  int nearSearchMinLines = 1024;
  // Where the weld reports progress when its caller asked for it: the
  // program's sink unless the caller gives another.
  CProgressSink* progress = &ProgramProgress();
};

// The outline tool's coincident-adjustment switch ("fAdj", on by default):
// with it off the weld does not move collinear lines apart. Program-wide.
bool IsWeldCoincidentAdjust();
