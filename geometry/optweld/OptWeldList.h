// COptWeldList: the working set of one newer weld. It cuts the lines, arcs
// and Beziers of a vector list into WELDSEGs linked loop by loop, finds every
// pair of crossing or touching segments through a sweep over the segments
// sorted by their left edge (filtered by a 64-cell grid over the list's
// bounds and by their boxes), splits both at the meeting point and exchanges
// their continuations, so that the loops go round the crossing instead of
// through it, and writes the loops back. The grid and every list belong to
// the object, so welds on different lists never share a table.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "geometry/frect.h"
#include "geometry/list.h"
#include "geometry/optweld/SegmentGrid.h"
#include "geometry/optweld/TOLPOINT.h"
#include "geometry/optweld/WELDSEG.h"
#include "geometry/optweld/WeldLoops.h"

class VECLIST;

class COptWeldList {
 public:
  COptWeldList();
  COptWeldList(const COptWeldList&) = delete;
  COptWeldList& operator=(const COptWeldList&) = delete;

  // The 8 x 8 grid over the rectangle: cell 8 i + j spans the i-th eighth
  // across and the j-th eighth up.
  void BuildGrid(const FRECT& bounds);
  // The cells the rectangle overlaps (edges included).
  std::uint64_t CellMask(const FRECT& r) const;
  const FRECT& Cell(int k) const { return grid_[k]; }

  // The segments of the list's lines, arcs and Beziers in list order, each
  // loop's segments linked in a ring (an open loop's chain ends in null),
  // and the sorted array.
  void Build(VECLIST& list);
  int GetCount() const { return static_cast<int>(sorted_.size()); }
  WELDSEG* GetSorted(int i) const { return sorted_[static_cast<std::size_t>(i)].segment; }

  // One split as the intersection phase decides it: the segment scanned,
  // the candidate it meets (as they are just before the split), the point
  // and whether one end of the four lies on it (a touch) or none (a
  // crossing).
  struct SplitMade {
    DPOINT scannedStart, scannedEnd;
    DPOINT candidateStart, candidateEnd;
    DPOINT point;
    bool touch;
  };

  // The intersection phase: passes over the sorted segments until a pass
  // splits nothing (and two such passes have run). The progress callback,
  // when given, gets (range, position) every 25 segments looked at; the
  // counter the position comes from is returned through counter; onSplit,
  // when given, gets every split in the order they are made. Answers the
  // splits.
  int IntersectAll(const std::function<void(int range, int position)>& progress = {},
                   int* counter = nullptr,
                   const std::function<void(const SplitMade&)>& onSplit = {});

  // Splits the segment at the point: the segment ends there, a new piece
  // from there takes its place in the loop; rescan gets the sorted index to
  // look again from. Answers the new piece.
  WELDSEG* SplitAt(WELDSEG* s, const FPOINT& p, int* rescan);
  // A proper crossing and an end of one segment on the other; both answer
  // the index to rescan from.
  int SplitCrossing(int i, int j, WELDSEG* a, WELDSEG* b, const FPOINT& p);
  int SplitTouching(int i, int j, WELDSEG* a, WELDSEG* b, const FPOINT& p);

  // Appends the loops to the list (emptied by the caller): one start
  // element and the segments of every loop, segments shorter than 0.0005
  // left out, a loop without any dropped.
  void Rebuild(VECLIST& list);

  // The loop start reached from the segment (itself included); null when
  // the chain ends or returns without one.
  WELDSEG* LoopStartOf(WELDSEG* s) const;
  // The segment whose next is s; null when the chain breaks.
  WELDSEG* PredecessorOf(WELDSEG* s) const;

 private:
  WELDSEG* Append(const WELDSEG& s);
  // A re-linking of two loops (where the marks are settled at the end):
  // first is the segment the loop trees would mark as a loop start, second
  // the one they would mark when the re-linking cut a ring in two.
  void Relinked(WELDSEG* first, WELDSEG* second);
  // Gives every ring that a re-linking changed the start mark the loop
  // trees would have left it with.
  void SettleStarts();
  void InsertSorted(WELDSEG* s);
  // The place of the segment, filed at that left edge (size() if it is
  // not in the array).
  std::size_t FindSorted(const WELDSEG* s, float left) const;
  int LowerBound(float left) const;
  // The first place whose left edge is above the one given.
  std::size_t UpperBound(float left) const;
  // Marks every segment whose box overlaps either segment's as touched now.
  void Touch(const WELDSEG* s, const WELDSEG* t);

  // Remembered points, filed by the cell of a square grid as wide as their
  // tolerance, so that a look-up reads the nine cells round a point only.
  // The cells are slots of one open-addressed table, each holding its first
  // point, the points of a cell chained through one array: a point added
  // makes no allocation of its own.
  class CPointSet {
   public:
    explicit CPointSet(double tolerance) : tolerance_(tolerance) {}
    void Add(const DPOINT& p);
    bool Matches(const DPOINT& p) const;

   private:
    struct Cell {
      std::int64_t i = 0, j = 0;
      int first = -1;  // -1: the slot is free
    };
    // The cell number of a coordinate; one too large for a cell number, or
    // not a number, falls in an end cell (a match compares the points).
    std::int64_t CellOf(double v) const;
    // The slot of the cell, or the free slot where it would go.
    std::size_t Slot(std::int64_t i, std::int64_t j) const;
    double tolerance_;
    std::vector<Cell> table_;  // a power of two long, at most half full
    std::size_t cells_ = 0;
    std::vector<TOLPOINT> points_;
    std::vector<int> next_;  // the next point of the same cell, -1 at the end
  };

  // An entry of the sorted array: the segment with copies of its left edge
  // and of the horizontal bands its box reaches (32 over the list's height)
  // as they were when it went in (a split takes a segment out before
  // changing it and puts it back after), so that the searches for a place,
  // the resumption's among them, and a window's first tests read the array
  // alone.
  struct SortedEntry {
    WELDSEG* segment;
    float left;
    std::uint32_t bands;
  };
  SortedEntry EntryOf(WELDSEG* s) const;
  std::uint32_t BandMask(const FRECT& r) const;
  // What a walk over the sorted array does after an entry.
  enum WalkAnswer { kGoOn, kNone, kFound };
  // The sorted segments in one array with a gap: an insertion or removal
  // moves the gap there, so that the splits near the scan's place move few
  // entries, not every entry after them.
  class CGapArray {
   public:
    std::size_t size() const { return data_.size() - gapSize_; }
    const SortedEntry& operator[](std::size_t i) const {
      return data_[i < gap_ ? i : i + gapSize_];
    }
    // Calls visit with the entries from the place on, in order, until it
    // answers kNone or kFound, and answers whether it found (kNone at the
    // end). The entries are read in place: visit may change the array only
    // when it ends the walk.
    template <typename Visit>
    bool AnyFrom(std::size_t from, Visit&& visit) const {
      const SortedEntry* at = data_.data() + (from < gap_ ? from : from + gapSize_);
      const SortedEntry* end = data_.data() + (from < gap_ ? gap_ : data_.size());
      for (;;) {
        for (; at < end; ++at) {
          const WalkAnswer answer = visit(*at);
          if (answer != kGoOn) return answer == kFound;
        }
        if (end == data_.data() + data_.size()) return false;
        at = data_.data() + gap_ + gapSize_;
        end = data_.data() + data_.size();
      }
    }
    // The first place from the given one whose entry stop answers true
    // for, size() when none does; the entries are read in place, in order.
    template <typename Stop>
    std::size_t FindFrom(std::size_t from, Stop&& stop) const {
      if (from < gap_) {
        for (const SortedEntry* at = data_.data() + from; at < data_.data() + gap_; ++at) {
          if (stop(*at)) return static_cast<std::size_t>(at - data_.data());
        }
        from = gap_;
      }
      const SortedEntry* const base = data_.data() + gapSize_;
      for (const SortedEntry* at = base + from; at < data_.data() + data_.size(); ++at) {
        if (stop(*at)) return static_cast<std::size_t>(at - base);
      }
      return size();
    }
    void Assign(std::vector<SortedEntry> entries);
    void Insert(std::size_t at, const SortedEntry& s);
    void Erase(std::size_t at);
    // The entry at from taken out and s put in at to (a place among the
    // others), as Erase and Insert do, moving only the entries between.
    void Move(std::size_t from, std::size_t to, const SortedEntry& s);

   private:
    void MoveGap(std::size_t at);
    std::vector<SortedEntry> data_;
    std::size_t gap_ = 0;
    std::size_t gapSize_ = 0;
  };

  LIST segments_;
  // Where every loop is a ring with at most one start mark, a split only
  // moves marks within the rings it changes and none is read until the
  // loops are written back, so the marks are settled once at the end (each
  // ring a re-linking changed keeps the mark of the last re-linking that
  // named one of its segments) and a predecessor is a link; otherwise (an
  // open path, a ring of several marks) the loop trees answer at every
  // split.
  bool marksAtEnd_ = false;
  std::vector<std::pair<WELDSEG*, WELDSEG*>> relinks_;
  CWeldLoops loops_;
  CGapArray sorted_;
  std::uint32_t sortings_ = 0;  // insertions into the sorted array so far
  // Every segment filed by the cells its box overlaps, for the whole scans
  // and for marking the segments a changed segment overlaps, when the grid
  // reads fewer segments than the sorted array's windows.
  CSegmentGrid index_;
  bool gridScans_ = false;  // the grid is filed and read (and touches marked)
  // The splits made so far in the intersection phase, the segments each
  // changed or made (in order), and where each split's entries begin, so
  // that a scan of an unchanged segment looks only at what changed since.
  int splitsMade_ = 0;
  std::vector<WELDSEG*> changed_;
  std::vector<std::size_t> changedFrom_;
  CPointSet spliced_;
  CPointSet processed_;
  FRECT grid_[64];
  FRECT gridBounds_;
  double cellWidth_ = 0;
  double cellHeight_ = 0;
};
