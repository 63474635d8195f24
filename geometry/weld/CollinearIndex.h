// The sweep positions of a weld's line list filed by the straight line their
// lines lie on, for the coincident adjustment. Two lines can only lie along
// each other when they lie on one straight line, so a line finds its few
// possible partners in its own group instead of testing every line that its
// x range reaches.
//
// The adjustment moves lines as it goes. A moved line (or a neighbour whose
// end followed it) is filed again by where it lies now; its first filing
// stays in its group and is skipped from then on.
//
// The answers are exactly those of a scan of the sweep order (described at
// each query), so the moves, their order and so their offsets stay the same.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/weld/LineRec.h"
#include "geometry/weld/WeldBandLayout.h"

class CLinesList;

class CCollinearIndex {
 public:
  // Files every sweep position of the list. A position counts as filed in
  // the bands of its line's y range widened by margin, as it lay when filed.
  // Returns whether the index is keyed: sorted, with the lines' smaller x
  // as keys. The list and the band layout must outlive the use of the index
  // (up to Clear).
  bool Build(const CLinesList& lines, const CWeldBandLayout& bands, std::int64_t margin);
  // Forgets the list; the storage is kept for the next one.
  void Clear();
  bool IsKeyed() const { return keyed_; }
  // Keyed, with exactly one entry for each line of the list (each key then
  // its line's smaller x when built).
  bool IsKeyedOncePerLine() const { return keyed_ && once_; }
  // The number of pairs of lines tested so far.
  int Checks() const { return checks_; }

  // The line's coordinates have changed; before is its record as it was.
  void Moved(int line, const CLineRec& before);

  // Keyed index only. The scan from position i, whose line is a: the later
  // positions with keys up to a's larger x, of the bands a's y range reaches
  // (every one when a is vertical), in order; the scan ends at the first line
  // starting right of a, skips lines of zero length and answers the first
  // line that lies along a (CLineRec::IsCoincident). -1 when it ends first.
  int FirstAlong(int i, const CLineRec& a) const;
  // False when FirstAlong from position i cannot find a line, its line
  // being of non-zero length, not moved and alone on its straight line;
  // answered without reading the line.
  bool MayFindAlong(int i) const;
  // The positions, ascending, that share their hash with a later position
  // or have the hash of lines of zero length: while no line has moved, the
  // only ones MayFindAlong holds for, and at any time the only ones
  // OverlappingAfter can answer for. Most lines are alone on their
  // straight line, so the adjustment walks these instead of every
  // position.
  const std::vector<std::int32_t>& Candidates() const { return candidates_; }
  bool AnyMoved() const { return !moving_.empty(); }
  // The scan from position j of the list, whose line is b, over every later
  // position in order: it ends at the first line starting right of b and
  // answers the first line that lies along b. -1 when it ends first. Any
  // index; a list the index was not built for is scanned as it stands.
  int NextAlong(const CLinesList& lines, int j, const CLineRec& b) const;
  // A line other than the given one, filed in a band that the given line's
  // y range reaches, that lies along it overlapping by more than a point
  // (CLineRec::OverlapsAlong); -1 for none. Any index.
  int AnyOverlapping(int line) const;
  // The first later position filed with position p's line, neither of the
  // two moved, whose line lies along p's overlapping by more than a point;
  // -1 for none. p must not be moved.
  int OverlappingAfter(int p) const;
  // The line at a position, and whether the adjustment has moved it.
  int LineOf(int p) const;
  bool WasMoved(int p) const { return IsMoved(p); }

 private:
  struct Slot {
    std::uint32_t key = 0;
    std::int32_t value = -1;  // -1: empty
  };
  // Open addressing from 32-bit keys to values of 0 and up.
  class Map {
   public:
    void Reset(std::size_t capacity);
    bool IsEmpty() const { return size_ == 0; }
    // The value of the key, -1 for none.
    int Find(std::uint32_t key) const;
    // The value of the key, set to value first when it had none.
    int FindOrAdd(std::uint32_t key, int value);
    // The slot of the key, empty when it has none yet; fill it before any
    // other change.
    Slot& At(std::uint32_t key);
    void Filled();

   private:
    static std::size_t Spread(std::uint32_t key) { return key * 0x9E3779B1U; }
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
  };
  // What the index keeps of a moved line.
  struct Moving {
    std::int32_t line = 0;                      // its line
    std::int32_t pos = 0, key = 0;              // its position and that position's key
    std::int32_t minX = 0;                      // where it starts now
    std::int32_t filedMinY = 0, filedMaxY = 0;  // its y range when filed
    std::int32_t group = -1;                    // where it is filed now
    std::int32_t slot = -1;                     // its entry there
    bool rightDrift = false;                    // it starts right of its key
  };
  // A moved line's entry in the group it is filed in now. A group's entries
  // lie side by side, so that the walks over a group read them in one
  // stream; their order is of no consequence, as every walk either takes
  // the least position among them or any one that lies along the line
  // asked about (all of which give the same move).
  struct Filed {
    std::int32_t pos = 0, key = 0;                        // its position and that position's key
    std::int32_t line = 0;                                // its line
    std::int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;  // where it lies now
    std::int32_t filedMinY = 0, filedMaxY = 0;            // its y range when filed
    std::int32_t rec = 0;                                 // its record
  };
  using Group = std::vector<Filed>;
  // A hash of the straight line a line lies on; lines of zero length all
  // get one value of their own. Lines on one straight line get the same
  // value; lines that merely share a value are told apart by the tests.
  static std::uint32_t LineHash(const CLineRec& l);

  int Count() const { return count_; }
  const CLineRec& LineAt(int p) const;
  std::int32_t KeyAt(int p) const;
  bool IsMoved(int p) const { return (link_[static_cast<std::size_t>(p)] & kMovedBit) != 0; }
  // The next position filed with the same hash, -1 none.
  int NextOf(int p) const {
    return static_cast<int>(link_[static_cast<std::size_t>(p)] & ~kMovedBit) - 1;
  }
  // The first position filed with the hash after position p, -1 none.
  int FirstAfter(std::uint32_t hash, int p) const;
  // The moved lines filed with the hash now, null for none.
  const Group* MovedGroup(std::uint32_t hash) const;
  Moving& Rec(int r) { return moving_[static_cast<std::size_t>(r)]; }
  const Moving& Rec(int r) const { return moving_[static_cast<std::size_t>(r)]; }
  // Whether a line filed with this y range was filed in a band from lo to
  // hi.
  bool Reaches(std::int32_t minY, std::int32_t maxY, int lo, int hi) const;
  // The first position filed with the hash, -1 none.
  int FirstOf(std::uint32_t hash) const;
  void Unlink(int r);
  void Link(int r, int group, const CLineRec& now);
  void SetRightDrift(int r, bool on);

  static constexpr std::uint32_t kMovedBit = 0x80000000U;

  const CLinesList* lines_ = nullptr;
  const CWeldBandLayout* bands_ = nullptr;
  std::int64_t margin_ = 0;
  bool keyed_ = false;
  bool once_ = false;
  mutable int checks_ = 0;
  int count_ = 0;  // positions filed

  // By position (the first Count() entries; the rest is storage kept for
  // the next list): the hash it was filed with, and one more than the next
  // position filed with that hash (0 none), with kMovedBit for a line moved
  // since.
  std::vector<std::uint32_t> hash_;
  std::vector<std::uint32_t> link_;
  // The first position of each hash, at most two thirds full, probed from the
  // hash's low bits; -1 empty.
  std::vector<std::int32_t> first_;
  std::vector<std::int32_t> candidates_;
  // By line: its sweep position, -2 - its record once moved, -1 none.
  std::vector<std::int32_t> posOf_;
  // The moved lines: their records, the groups they are filed in now by
  // hash, and each group's entries (the first groupCount_ are in use; the
  // rest keep their storage for the next list).
  std::vector<Moving> moving_;
  Map movedGroup_;
  std::vector<Group> movedGroups_;
  std::size_t groupCount_ = 0;
  // A bit for each value of the low bits of the hashes moved lines are
  // filed with now or were: most lines need not look for moved ones.
  static constexpr std::size_t kMovedBits = 1 << 16;
  std::vector<std::uint64_t> movedBits_;
  // Moved positions that start right of their key, ascending, with their
  // records; and the first of them after the last position asked about.
  std::vector<std::pair<std::int32_t, std::int32_t>> rightDrift_;
  mutable std::size_t rightFrom_ = 0;
};
