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
#include <vector>

#include "geometry/LineRec.h"

class CLinesList;
class CWeldBands;

class CCollinearIndex {
 public:
  // Files every sweep position of the list. A position counts as filed in
  // the bands of its line's y range widened by margin, as it lay when filed.
  // Returns whether the index is keyed: sorted, with the lines' smaller x
  // as keys. The list and the bands must outlive the use of the index (up
  // to Clear).
  bool Build(const CLinesList& lines, const CWeldBands& bands, std::int64_t margin);
  // Forgets the list; the storage is kept for the next one.
  void Clear();
  bool IsKeyed() const { return keyed_; }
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
  // The scan from position j, whose line is b, over every later position in
  // order: it ends at the first line starting right of b and answers the
  // first line that lies along b. -1 when it ends first. Any index.
  int NextAlong(int j, const CLineRec& b) const;
  // A line other than the given one, filed in a band that the given line's
  // y range reaches, that lies along it overlapping by more than a point
  // (CLineRec::OverlapsAlong); -1 for none. Any index.
  int AnyOverlapping(int line) const;

 private:
  // What the index keeps of a moved line.
  struct Moving {
    std::int32_t pos = 0, key = 0;                        // its position and that position's key
    std::int32_t bandLo = 0, bandHi = 0;                  // the bands it was filed in
    std::int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;  // where it lies now
    std::int32_t group = -1;                              // where it is filed now
    std::int32_t next = -1, prev = -1;                    // the other moved lines filed there
    bool rightDrift = false;                              // it starts right of its key
  };
  // A position as first filed in its group, with its key; the top bit of
  // pos marks a line moved since.
  struct Member {
    std::uint32_t pos = 0;
    std::int32_t key = 0;
  };
  static constexpr std::uint32_t kMovedBit = 0x80000000U;
  struct Group {
    std::int32_t first = 0, count = 0;  // its slots in members_ as first filed
    std::uint32_t width = 0;            // the widest x range of those lines
    std::int32_t moved = -1;            // a moved line filed there now
  };
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t group = -1;
  };
  // A hash of the straight line a line lies on; lines of zero length all
  // get one value of their own. Lines on one straight line get the same
  // value; lines that merely share a value are told apart by the tests.
  static std::uint32_t LineHash(const CLineRec& l);
  int Find(std::uint32_t hash) const;
  int FindOrAdd(std::uint32_t hash);
  void Grow();

  int Count() const { return static_cast<int>(groupOf_.size()); }
  const CLineRec& LineAt(int p) const;
  std::int32_t KeyAt(int p) const;
  bool IsMoved(int p) const { return groupOf_[static_cast<std::size_t>(p)] < -1; }
  // The record of a moved position.
  int MovingOf(int p) const { return -2 - groupOf_[static_cast<std::size_t>(p)]; }
  Moving& Rec(int r) { return moving_[static_cast<std::size_t>(r)]; }
  const Moving& Rec(int r) const { return moving_[static_cast<std::size_t>(r)]; }
  const Group& GroupAt(int g) const { return groups_[static_cast<std::size_t>(g)]; }
  // Whether position p was filed in a band from lo to hi.
  bool Reaches(int p, int lo, int hi) const;
  // The first slot of group g's first filing holding a position after p.
  int FirstSlotAfter(int g, int p) const;
  void Unlink(int r);
  void Link(int r, int g);
  void SetRightDrift(Moving& m, bool on);

  const CLinesList* lines_ = nullptr;
  const CWeldBands* bands_ = nullptr;
  std::int64_t margin_ = 0;
  bool keyed_ = false;
  mutable int checks_ = 0;

  std::vector<std::int32_t> posOf_;  // by line: its sweep position, -1 none
  // By position: its group as first filed; for a moved line -2 - its
  // record in moving_; -1 for none.
  std::vector<std::int32_t> groupOf_;
  std::vector<std::int32_t> slotOf_;  // by position: its slot in members_
  std::vector<Member> members_;       // group by group, positions ascending
  std::vector<Group> groups_;
  std::vector<Slot> table_;
  int zeroGroup_ = -1;  // lines of zero length
  std::vector<Moving> moving_;
  std::vector<std::int32_t> rightDrift_;  // moved positions starting right of their key, ascending
  mutable std::size_t rightFrom_ = 0;     // the first of them after the last position asked about
};
