// The line list of a weld: straight lines with integer end points, linked
// into loops by their indices, with the sweep index over their smaller x.
// Lines are never removed one by one: a split appends its new first part,
// and the loop classification builds a fresh list of the survivors.
//
// Every list belongs to one weld and reads that weld's context (scale,
// growth step, pass counter, flags).
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/weld/CollinearIndex.h"
#include "geometry/weld/LineRec.h"
#include "geometry/weld/WeldBandLayout.h"
#include "geometry/weld/WeldChains.h"
#include "geometry/weld/XSLArray.h"

class CLinesPipe;
class CWeldActiveBands;
class CWeldBands;
class CWeldContext;

class CLinesList {
 public:
  // Takes no storage yet: the arrays grow as records arrive, or by Reserve.
  explicit CLinesList(CWeldContext& context);
  // Leaves its line storage to the next list of the thread.
  ~CLinesList();
  CLinesList(const CLinesList&) = delete;
  CLinesList& operator=(const CLinesList&) = delete;

  CWeldContext& Context() const { return *context_; }
  int GetCount() const { return static_cast<int>(lines_.size()); }
  // Room for this many records in both arrays.
  void Reserve(int count);
  bool IsEmpty() const { return lines_.empty(); }
  CLineRec& Line(int i) { return lines_[static_cast<std::size_t>(i)]; }
  const CLineRec& Line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
  bool IsValid(int i) const { return i >= 0 && i < GetCount(); }
  CXSLArray& Sweep() { return sweep_; }
  const CXSLArray& Sweep() const { return sweep_; }
  int GetWalkStart() const { return walkStart_; }

  // Appends a copy of the record as line d, linked after line d - 1, with
  // its sweep entry at the end of the index; returns the new line's index,
  // -1 for a record whose start equals its end.
  int AddLine(const CLineRec& record);
  // Line i's next (prev) becomes v: 1, or 0 for i < 0 or i beyond the
  // count; i equal to the count appends a default record first. Setting a
  // prev to -1 makes that line the walk start.
  int SetNext(int i, int v);
  int SetPrev(int i, int v);
  // The loop start reached through prev links (-1 when the chain ends
  // first), and the last line reached through next links before a loop
  // start or the end of the chain.
  int LoopStartOf(int i) const;
  int LoopEndOf(int i) const;

  // The walk: every line reachable from a loop start exactly once, loop by
  // loop. First returns the walk-start line (-1 for an empty list); Next
  // moves the index on and answers 0 when the walk is over.
  int First(CLineRec& out);
  int Next(int& index, CLineRec& out);
  // The whole walk at once: every line First and Next would visit, in that
  // order, into `order`, and the positions in `order` of the loop starts
  // among them into `starts`; the walk state ends as Next leaves it.
  void WalkOrder(std::vector<std::int32_t>& order, std::vector<std::int32_t>& starts);
  // The whole walk at once without copies: visit(index, line) for every
  // line First and Next would visit, in that order, the line already marked
  // visited. The visitor must not change links or flags other than
  // LR_PROBE; the walk state ends as Next leaves it.
  template <typename Visit>
  void Walk(Visit&& visit);

  // Turns each loop of the chain into a circle.
  void CloseLoops();
  // Appends a copy of the record as a new line linked in front of line l;
  // its sweep entry is appended to the index. Returns the new line.
  int InsertBefore(int l, const CLineRec& record);
  // Splits line l at the point: the new line returned runs from l's old
  // start to the point and carries the split mark (and l's loop-start flag,
  // as 0x91); l keeps the rest. The index gets the new line's entry at its
  // end; l's entry keeps its old key (the sweep rebuilds the index when it
  // is done).
  int SplitLineAt(int l, const LPOINT& p);
  // Cuts the link into l's start: l begins an open chain (flags 0x91) and
  // its loop's old start loses the flag when the loop was circular.
  void DetachStart(int l);
  // Links p -> q; q loses its loop-start flag unless p ends q's chain or q
  // starts p's.
  void Link(int p, int q);

  // Writes every line into the converter's vector list, chords rebuilt into
  // arcs when asked; always 1.
  int ToVecList(CLinesPipe& pipe, bool rebuildArcs);
  // Copies of the other's lines and index; the walk state is reset.
  void Assign(const CLinesList& other);
  void Clear();
  // Sorts the index by key (equal keys keep their order).
  void SortSweep() { sweep_.SortByKey(); }
  // A fresh index of every line's current key, sorted.
  void RebuildSweep();

  // ---- Crossings and coincident lines.
  // Moves lines that lie on one straight line with another apart.
  void AdjustCoincident();
  // Moves line b (at sweep position j) off the reference line a, and the
  // first later line collinear with b off b in turn; a step of
  // AdjustCoincident, which files the lines it searches.
  void MoveCoincident(int base, int a, int j, int b);
  // Finds and resolves every crossing: the sweep, or the grid search with
  // "Globals.OutlineMT"; always 1. Afterwards the index holds one entry per
  // line, with current keys in key order only when nothing was split
  // (RebuildSweep makes it so again).
  int Weld(bool showProgress);
  int WeldGrid();
  // Splits both lines at the crossing and exchanges their continuations.
  void ResolveCrossing(int a, int b, const LPOINT& x);
  // Splits the line at a point on it (an end of another line), the loop
  // running on through the point; returns the new first part.
  int SplitThrough(int l, const LPOINT& x);
  // Bracket a run of ResolveCrossing. Begin chooses how the loop starts are
  // kept meanwhile: as stamps settled by End when every line lies on a
  // circle with one start, else in the chains' trees when asked for, else
  // by walks along the links (as without the bracket).
  void BeginCrossings(bool useChains);
  void EndCrossings();
  // The touch rule: true (and the touching line marked) when the two lines
  // meet at x without crossing.
  bool IsTouch(int a, int b, const LPOINT& x);
  // Whether the last search ran over only the lines near those changed
  // since the search before (see Weld), for the tests.
  bool LastSearchWasNear() const { return lastSearchNear_; }
  // Exchanges the continuations of two loops that cross at a point where
  // both have a corner (the crossing search skips lines that share an
  // end), until no two loops cross at any corner; the loop starts are then
  // settled again, one per circle. Only the given points are looked at
  // (point keys: x in the low, y in the high 32 bits), or every corner
  // without them; only lines on circles of mutual links are exchanged.
  // Returns the exchanges made.
  int ResolveCornerCrossings(const std::vector<std::uint64_t>* points = nullptr);
  // Puts the contact points the search noted in ascending order, each
  // once.
  void SortContactPoints();

  // ---- Loop classification (keeps, drops or sets aside loops by nesting
  // depth and direction); returns the loops discarded plus the lines of
  // loops set aside or dropped as degenerate.
  int ReorderLoops(std::uint32_t flags, CLinesList* setAside);
  // Appends copies of the other list's lines at the given indices as one
  // loop (AddLine each, split-start marks cleared); when the loop's start
  // line is rejected the next line appended takes the loop-start flag.
  void AppendLoop(const CLinesList& from, const std::int32_t* loop, int count);

 private:
  void Grow();
  // One move of the coincident adjustment: line b off the reference a.
  void MoveLineOff(int base, int a, int b);
  // The adjustment's search over an index that is not sorted by current
  // keys: the bands are filled and scanned in sweep order. Returns the moves.
  int AdjustCoincidentUnsorted(CWeldBands& bands, int& checks);
  int AppendRecord(const CLineRec& record);
  // The walk's steps: the first line (-1 for an empty list), every mark
  // cleared; the line after line i (-1 at the end), given the line array
  // and its count. Both mark the line visited and note it as the current
  // loop start when it is one.
  int WalkBegin();
  int WalkStep(int i, CLineRec* lines, int count);
  // One loop start per circle of links: the first met from the circle's
  // line of the lowest index is kept, or that line becomes one.
  void SettleLoopStarts();
  // Whether the lines lie loop by loop in line order, from line 0: each
  // loop's lines in a row from its start (the only line of it with the
  // loop-start flag), linked into a circle in that order, as closing a
  // chain of loops leaves them.
  bool LoopsLieInLineOrder() const;
  // BeginCrossings' check and stamps for lines that lie so; false, and
  // nothing changed, for any other layout.
  bool StampCirclesInLineOrder();

  // The search over only the lines near the unsettled ones (Weld); false,
  // with nothing changed, where it would split a line.
  bool SearchNearUnsettled(CWeldActiveBands& bands);
  // The search's sweep over the index's first GetCount() positions: each
  // arriving line is tested against the active lines of its bands and
  // crossings resolved; with kMark the lines found meeting another are
  // marked in met_ (where it has room for them). Near, only the lines
  // marked in `only` arrive, and the sweep stops before its first split or
  // crossing instead, the list unchanged. True when it tested every pair it
  // was to test (not stopped, not ended by a bound).
  template <bool kNear, bool kMark>
  bool SweepCrossings(CWeldActiveBands& bands, bool mutualLinks, const std::uint8_t* only);
  // Marks a line unsettled, where the record is kept.
  void Unsettle(int i) {
    if (static_cast<std::size_t>(i) < unsettled_.size()) unsettled_[static_cast<std::size_t>(i)] = 1;
  }

  CWeldContext* context_;
  std::vector<CLineRec> lines_;
  // What the crossing search needs to look at again in the next pass. Where
  // settledKnown_ is set, no two lines not marked in unsettled_ (by line;
  // lines past its end count as marked) meet in any way the search looks
  // at (a shared end between loops, an end on the other line, a crossing
  // or touch), and their records and links are as when a search found so.
  // A full search establishes it: it tests every pair of lines that it did
  // not split, and marks the lines it split or added and those it found
  // meeting another. The moves of the coincident adjustment and the
  // loop classification's changes mark their lines; anything else that
  // relinks lines clears settledKnown_.
  std::vector<std::uint8_t> unsettled_;
  std::vector<std::uint8_t> keptUnsettled_;  // the classification's copy for the survivors
  bool settledKnown_ = false;
  bool lastSearchNear_ = false;
  // During a search: the lines found meeting another (by line), and, for a
  // search that must leave the list unchanged until it is known to split
  // nothing, the touches found (lines to be marked LR_SPLIT).
  std::vector<std::uint8_t> met_;
  // The near search's storage: by line, whether it is near an unsettled
  // line; a bit for each cell of a grid that an unsettled line reaches.
  std::vector<std::uint8_t> near_;
  std::vector<std::uint64_t> nearBits_;
  std::vector<std::int32_t>* deferredTouches_ = nullptr;
  CXSLArray sweep_;
  int walkStart_ = 0;
  int currentLoopStart_ = 0;
  int walkScan_ = 0;           // no unvisited loop start lies before this line during a walk
  bool showProgress_ = false;  // of the search in progress
  // The points where the sweep in progress met lines sharing an end
  // between loops, or a line ending on another: loops may cross at a
  // corner there.
  std::vector<std::uint64_t> contactPoints_;
  // The crossing search's record of the lines as they were before it split
  // them: for each line, the index of its original in splitOrigins_, or -1
  // while it is unsplit.
  std::vector<std::int32_t> originOf_;
  std::vector<CLineRec> splitOrigins_;
  // The chains and loops of the links while crossings are resolved.
  CWeldChains chains_;
  // While the crossings of lines that all lie on circles with one loop
  // start each are resolved, the starts are settled once at the end: per
  // line, the stamp of the last crossing that made it a loop start (1 for
  // the starts before the search, 0 for none). Empty otherwise.
  std::vector<std::uint32_t> startStamps_;
  std::uint32_t nextStamp_ = 0;
  // Lines the coincident adjustment moved or dragged along, and the lines
  // filed by the straight line they lie on, while it runs.
  std::vector<std::int32_t> moved_;
  CCollinearIndex collinear_;
  // The band layout the coincident adjustment measured, kept for the
  // crossing search that follows when the adjustment moved no line (the
  // lines' y ranges, and so the layout, are then the same): the number of
  // lines it was measured over, -1 for none kept.
  CWeldBandLayout keptLayout_;
  int keptLayoutLines_ = -1;
  // By line, whether the coincident adjustment moved it or dragged an end
  // of it along, kept while the index it began with held every line once
  // with its current key (sweepTrack_), made at its first move: the sweep
  // index's rebuild that follows then reads only those lines to find the
  // stale keys (sweepMovesKnown_: every moved line is marked, and where
  // sweepMovedAny_ is false no line moved and every key is current).
  std::vector<std::uint8_t> sweepMoved_;
  bool sweepTrack_ = false;
  bool sweepMovedAny_ = false;
  bool sweepMovesKnown_ = false;
  // The corner search's table of end points and the lines it found ending
  // at one point with others (by the first line filed there).
  struct CornerLine {
    std::int32_t group, line;
  };
  std::vector<std::int32_t> cornerSlots_;
  std::vector<std::uint64_t> cornerFilter_;  // bits of the points' hashes
  std::vector<CornerLine> cornerShared_;
  std::vector<CornerLine> cornerSorted_;  // the count's output
};

inline int CLinesList::WalkBegin() {
  if (lines_.empty()) return -1;
  for (CLineRec& l : lines_) l.flags &= ~LR_VISITED;
  walkScan_ = 0;
  int i = IsValid(walkStart_) ? walkStart_ : 0;
  CLineRec& line = lines_[static_cast<std::size_t>(i)];
  line.flags |= LR_VISITED;
  // The loop start of an earlier walk must not end this one: a walk begun
  // on a line that is no loop start has met none yet.
  currentLoopStart_ = (line.flags & LR_LOOPSTART) ? i : -1;
  return i;
}

inline int CLinesList::WalkStep(int i, CLineRec* lines, int count) {
  int n = lines[i].next;
  // A line linked to itself, a broken link, a line already walked or the
  // loop's start ends the loop; the walk goes on at the first unvisited
  // loop start in array order. Visited lines stay visited, so the scan
  // never has to look behind where it last stopped.
  if (n == i || n < 0 || n >= count || (lines[n].flags & LR_VISITED) || n == currentLoopStart_) {
    int scan = walkScan_;
    while (scan < count && (lines[scan].flags & (LR_LOOPSTART | LR_VISITED)) != LR_LOOPSTART) {
      ++scan;
    }
    walkScan_ = scan;
    if (scan >= count) return -1;
    n = scan;
  }
  CLineRec& line = lines[n];
  line.flags |= LR_VISITED;
  if (line.flags & LR_LOOPSTART) currentLoopStart_ = n;
  return n;
}

template <typename Visit>
void CLinesList::Walk(Visit&& visit) {
  CLineRec* const lines = lines_.data();
  const int count = GetCount();
  for (int i = WalkBegin(); i >= 0; i = WalkStep(i, lines, count)) visit(i, lines[i]);
}
