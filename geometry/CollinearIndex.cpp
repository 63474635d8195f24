#include "geometry/CollinearIndex.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>

#include "geometry/LinesList.h"
#include "geometry/WeldBands.h"

namespace {

// floor(num / den) for den > 0.
std::int64_t FloorDiv(__int128 num, std::int64_t den) {
  constexpr std::int64_t kExact = std::int64_t{1} << 52;
  if (num > -kExact && num < kExact) {
    // Both are exact doubles and the quotient is correctly rounded: it
    // cannot reach an integer that the exact one falls short of, since that
    // lies at least 1 / den away.
    double t = static_cast<double>(static_cast<std::int64_t>(num)) / static_cast<double>(den);
    auto q = static_cast<std::int64_t>(t);
    return q > t ? q - 1 : q;
  }
  // A floating-point quotient lands within one of the floor; the exact
  // products settle it.
  auto q = static_cast<std::int64_t>(static_cast<double>(num) / static_cast<double>(den));
  while (static_cast<__int128>(q) * den > num) --q;
  while (static_cast<__int128>(q + 1) * den <= num) ++q;
  return q;
}

constexpr std::uint32_t Mix(std::uint64_t slope, std::int64_t code) {
  std::uint64_t h =
      slope * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(code) * 0xC2B2AE3D27D4EB4FULL;
  h ^= h >> 31;
  h *= 0x94D049BB133111EBULL;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h >> 32) ^ static_cast<std::uint32_t>(h);
}

// Lines of zero length.
constexpr std::uint32_t kZeroHash = Mix(0, 2);

}  // namespace

std::uint32_t CCollinearIndex::LineHash(const CLineRec& l) {
  // The straight line as a slope and an intercept, both measured along the
  // axis the line runs along more (kind 0 for x, 1 for y): the slope as a
  // rational is the same for every line on it, and so is its correctly
  // rounded double; the intercept is the floor of an exact rational.
  std::int64_t dx = static_cast<std::int64_t>(l.x2) - l.x1;
  std::int64_t dy = static_cast<std::int64_t>(l.y2) - l.y1;
  // Horizontal and vertical lines need no division: slope 0, intercept
  // their y (x).
  if (dy == 0) return dx == 0 ? kZeroHash : Mix(0, static_cast<std::int64_t>(l.y1) * 4);
  if (dx == 0) return Mix(0, static_cast<std::int64_t>(l.x1) * 4 + 1);
  bool flat = (dy < 0 ? -dy : dy) < (dx < 0 ? -dx : dx);
  std::int64_t run = flat ? dx : dy, rise = flat ? dy : dx;
  std::int64_t along = flat ? l.x1 : l.y1, across = flat ? l.y1 : l.x1;
  if (run < 0) {
    run = -run;
    rise = -rise;
  }
  double slope = static_cast<double>(rise) / static_cast<double>(run);
  __int128 num = static_cast<__int128>(across) * run - static_cast<__int128>(along) * rise;
  return Mix(std::bit_cast<std::uint64_t>(slope), FloorDiv(num, run) * 4 + (flat ? 0 : 1));
}

int CCollinearIndex::Find(std::uint32_t hash) const {
  if (table_.empty()) return -1;
  std::size_t mask = table_.size() - 1;
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    const Slot& slot = table_[s];
    if (slot.group < 0 || slot.hash == hash) return slot.group;
  }
}

int CCollinearIndex::FindOrAdd(std::uint32_t hash) {
  if (4 * (groups_.size() + 1) > 3 * table_.size()) Grow();
  std::size_t mask = table_.size() - 1;
  std::size_t s = hash & mask;
  while (table_[s].group >= 0) {
    if (table_[s].hash == hash) return table_[s].group;
    s = (s + 1) & mask;
  }
  int g = static_cast<int>(groups_.size());
  table_[s] = {hash, g};
  groups_.emplace_back();
  if (hash == kZeroHash) zeroGroup_ = g;
  return g;
}

void CCollinearIndex::Grow() {
  std::vector<Slot> old;
  old.swap(table_);
  table_.assign(std::max<std::size_t>(64, 2 * old.size()), Slot());
  std::size_t mask = table_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.group < 0) continue;
    std::size_t s = slot.hash & mask;
    while (table_[s].group >= 0) s = (s + 1) & mask;
    table_[s] = slot;
  }
}

bool CCollinearIndex::Build(const CLinesList& lines, const CWeldBands& bands, std::int64_t margin) {
  Clear();
  lines_ = &lines;
  bands_ = &bands;
  margin_ = margin;
  const CXSLArray& sweep = lines.Sweep();
  int n = sweep.GetCount();
  auto count = static_cast<std::size_t>(n);
  posOf_.assign(static_cast<std::size_t>(lines.GetCount()), -1);
  keyed_ = true;
  for (int p = 0; p < n; ++p) {
    std::int32_t& pos = posOf_[static_cast<std::size_t>(sweep[p].index)];
    // The list makes one entry per line; an entry that repeats a line is
    // left out rather than filed twice (and the index is searched in order).
    if (pos >= 0) {
      keyed_ = false;
      continue;
    }
    pos = p;
    if (p > 0 && sweep[p - 1].key > sweep[p].key) keyed_ = false;
  }
  groupOf_.assign(count, -1);
  std::size_t capacity = 64;
  while (2 * capacity < 3 * count) capacity *= 2;
  table_.assign(capacity, Slot());
  // In line order, the order of the records in memory.
  for (int line = 0; line < lines.GetCount(); ++line) {
    int p = posOf_[static_cast<std::size_t>(line)];
    if (p < 0) continue;
    const CLineRec& l = lines.Line(line);
    if (sweep[p].key != l.MinX()) keyed_ = false;
    int g = FindOrAdd(LineHash(l));
    groupOf_[static_cast<std::size_t>(p)] = g;
    Group& group = groups_[static_cast<std::size_t>(g)];
    ++group.count;
    group.width = std::max(
        group.width, static_cast<std::uint32_t>(static_cast<std::int64_t>(l.MaxX()) - l.MinX()));
  }
  // The slots of each group, then the positions in ascending order into
  // them (first counting up from each group's first slot).
  int sum = 0;
  for (Group& group : groups_) {
    group.first = sum;
    group.moved = sum;
    sum += group.count;
  }
  members_.resize(static_cast<std::size_t>(sum));
  slotOf_.resize(count);
  for (int p = 0; p < n; ++p) {
    int g = groupOf_[static_cast<std::size_t>(p)];
    if (g < 0) continue;
    int slot = groups_[static_cast<std::size_t>(g)].moved++;
    slotOf_[static_cast<std::size_t>(p)] = slot;
    members_[static_cast<std::size_t>(slot)] = {static_cast<std::uint32_t>(p), sweep[p].key};
  }
  for (Group& group : groups_) group.moved = -1;
  return keyed_;
}

void CCollinearIndex::Clear() {
  lines_ = nullptr;
  bands_ = nullptr;
  keyed_ = false;
  checks_ = 0;
  posOf_.clear();
  groupOf_.clear();
  groups_.clear();
  table_.clear();
  moving_.clear();
  rightDrift_.clear();
  rightFrom_ = 0;
  zeroGroup_ = -1;
}

const CLineRec& CCollinearIndex::LineAt(int p) const {
  return lines_->Line(lines_->Sweep()[p].index);
}

std::int32_t CCollinearIndex::KeyAt(int p) const { return lines_->Sweep()[p].key; }

bool CCollinearIndex::Reaches(int p, int lo, int hi) const {
  int a, b;
  if (IsMoved(p)) {
    const Moving& m = Rec(MovingOf(p));
    a = m.bandLo;
    b = m.bandHi;
  } else {
    const CLineRec& l = LineAt(p);
    a = bands_->BandOf(l.MinY() - margin_);
    b = bands_->BandOf(l.MaxY() + margin_);
  }
  return a <= hi && b >= lo;
}

int CCollinearIndex::FirstSlotAfter(int g, int p) const {
  const Group& group = GroupAt(g);
  auto first = members_.begin() + group.first, last = first + group.count;
  auto pos = static_cast<std::uint32_t>(p);
  return static_cast<int>(
      std::partition_point(first, last,
                           [&](const Member& m) { return (m.pos & ~kMovedBit) <= pos; }) -
      members_.begin());
}

void CCollinearIndex::Unlink(int r) {
  Moving& m = Rec(r);
  if (m.prev >= 0) {
    Rec(m.prev).next = m.next;
  } else {
    groups_[static_cast<std::size_t>(m.group)].moved = m.next;
  }
  if (m.next >= 0) Rec(m.next).prev = m.prev;
}

void CCollinearIndex::Link(int r, int g) {
  Moving& m = Rec(r);
  std::int32_t& head = groups_[static_cast<std::size_t>(g)].moved;
  m.group = g;
  m.prev = -1;
  m.next = head;
  if (head >= 0) Rec(head).prev = r;
  head = r;
}

void CCollinearIndex::SetRightDrift(Moving& m, bool on) {
  if (m.rightDrift == on) return;
  m.rightDrift = on;
  auto it = std::lower_bound(rightDrift_.begin(), rightDrift_.end(), m.pos);
  // The place remembered for the scans moves with the entries before it.
  bool before = static_cast<std::size_t>(it - rightDrift_.begin()) < rightFrom_;
  if (on) {
    rightDrift_.insert(it, m.pos);
    if (before) ++rightFrom_;
  } else {
    rightDrift_.erase(it);
    if (before) --rightFrom_;
  }
}

void CCollinearIndex::Moved(int line, const CLineRec& before) {
  if (line < 0 || static_cast<std::size_t>(line) >= posOf_.size()) return;
  int p = posOf_[static_cast<std::size_t>(line)];
  if (p < 0) return;
  int r;
  if (IsMoved(p)) {
    r = MovingOf(p);
    Unlink(r);
  } else {
    // Its first filing stays in its group, marked.
    members_[static_cast<std::size_t>(slotOf_[static_cast<std::size_t>(p)])].pos |= kMovedBit;
    Moving m;
    m.pos = p;
    m.key = KeyAt(p);
    m.bandLo = bands_->BandOf(before.MinY() - margin_);
    m.bandHi = bands_->BandOf(before.MaxY() + margin_);
    r = static_cast<int>(moving_.size());
    moving_.push_back(m);
    groupOf_[static_cast<std::size_t>(p)] = -2 - r;
  }
  const CLineRec& l = lines_->Line(line);
  Link(r, FindOrAdd(LineHash(l)));
  Moving& m = Rec(r);
  m.minX = l.MinX();
  m.maxX = l.MaxX();
  m.minY = l.MinY();
  m.maxY = l.MaxY();
  SetRightDrift(m, m.minX > m.key);
}

int CCollinearIndex::FirstAlong(int i, const CLineRec& a) const {
  int n = Count();
  std::int32_t xmax = a.MaxX();
  if (a.IsZeroLength()) {
    // A point lies on the straight line of every line through it: no
    // filing helps, the scan is made as it stands.
    for (int p = i + 1; p < n && KeyAt(p) <= xmax; ++p) {
      const CLineRec& b = LineAt(p);
      if (xmax < b.MinX()) return -1;
      if (b.IsZeroLength()) continue;
      ++checks_;
      if (a.IsCoincident(b)) return p;
    }
    return -1;
  }
  // A vertical line reaches every band; the bands of others are found when
  // a first line asks.
  bool vertical = a.x1 == a.x2;
  int lo = 0, hi = -1;
  auto reaches = [&](int p) {
    if (vertical) return true;
    if (hi < lo) {
      lo = bands_->BandOf(a.MinY());
      hi = bands_->BandOf(a.MaxY());
    }
    return Reaches(p, lo, hi);
  };
  auto along = [&](int p) {
    const CLineRec& b = LineAt(p);
    if (b.IsZeroLength() || !reaches(p)) return false;
    ++checks_;
    return a.IsCoincident(b);
  };
  int best = INT_MAX;
  bool moved = IsMoved(i);
  int g = moved ? Find(LineHash(a)) : groupOf_[static_cast<std::size_t>(i)];
  if (g >= 0) {
    const Group& group = GroupAt(g);
    int end = group.first + group.count;
    for (int s = moved ? FirstSlotAfter(g, i) : slotOf_[static_cast<std::size_t>(i)] + 1; s < end;
         ++s) {
      const Member& m = members_[static_cast<std::size_t>(s)];
      if (m.key > xmax) break;
      if (!(m.pos & kMovedBit) && along(static_cast<int>(m.pos))) {
        best = static_cast<int>(m.pos);
        break;
      }
    }
    for (int r = group.moved; r >= 0; r = Rec(r).next) {
      const Moving& m = Rec(r);
      if (m.pos > i && m.pos < best && m.key <= xmax && along(m.pos)) best = m.pos;
    }
  }
  // Only a moved line can start right of its key, and so end the scan early.
  std::size_t k = std::min(rightFrom_, rightDrift_.size());
  if (k > 0 && rightDrift_[k - 1] > i) {
    k = static_cast<std::size_t>(std::upper_bound(rightDrift_.begin(), rightDrift_.end(), i) -
                                 rightDrift_.begin());
  }
  while (k < rightDrift_.size() && rightDrift_[k] <= i) ++k;
  rightFrom_ = k;
  for (; k < rightDrift_.size() && rightDrift_[k] <= best; ++k) {
    int p = rightDrift_[k];
    if (KeyAt(p) > xmax) break;
    if (LineAt(p).MinX() > xmax && reaches(p)) return -1;
  }
  return best == INT_MAX ? -1 : best;
}

int CCollinearIndex::NextAlong(int j, const CLineRec& b) const {
  int n = Count();
  std::int32_t xmax = b.MaxX();
  if (!keyed_ || b.IsZeroLength()) {
    for (int k = j + 1; k < n; ++k) {
      const CLineRec& c = LineAt(k);
      if (xmax < c.MinX()) return -1;
      ++checks_;
      if (b.IsCoincident(c)) return k;
    }
    return -1;
  }
  // Where the scan ends: the first later line starting right of b. Lines
  // that were not moved start at their keys, which ascend; a moved line may
  // start left of its key (and be passed) or right of it (and end the scan).
  const CXSLArray& sweep = lines_->Sweep();
  int lo = j + 1, hi = n;
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (sweep[mid].key <= xmax) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  int stop = lo;
  while (stop < n && IsMoved(stop) && LineAt(stop).MinX() <= xmax) ++stop;
  for (auto it = std::upper_bound(rightDrift_.begin(), rightDrift_.end(), j);
       it != rightDrift_.end() && *it < stop; ++it) {
    if (LineAt(*it).MinX() > xmax) {
      stop = *it;
      break;
    }
  }
  // A line lies along b only on b's straight line, or when it has zero
  // length (a point is on every straight line).
  int best = stop;
  auto along = [&](int p) {
    ++checks_;
    return b.IsCoincident(LineAt(p));
  };
  for (int g : {Find(LineHash(b)), zeroGroup_}) {
    if (g < 0) continue;
    const Group& group = GroupAt(g);
    int end = group.first + group.count;
    for (int s = FirstSlotAfter(g, j); s < end; ++s) {
      const Member& m = members_[static_cast<std::size_t>(s)];
      if (static_cast<int>(m.pos & ~kMovedBit) >= best) break;
      if (!(m.pos & kMovedBit) && along(static_cast<int>(m.pos))) {
        best = static_cast<int>(m.pos);
        break;
      }
    }
    for (int r = group.moved; r >= 0; r = Rec(r).next) {
      const Moving& m = Rec(r);
      if (m.pos > j && m.pos < best && along(m.pos)) best = m.pos;
    }
  }
  return best < stop ? best : -1;
}

int CCollinearIndex::AnyOverlapping(int line) const {
  const CLineRec& b = lines_->Line(line);
  if (b.IsZeroLength()) return -1;
  int g = Find(LineHash(b));
  if (g < 0) return -1;
  int lo = bands_->BandOf(b.MinY()), hi = bands_->BandOf(b.MaxY());
  // Lines that lie along each other overlap in both ranges.
  auto meets = [&](std::int32_t minX, std::int32_t maxX, std::int32_t minY, std::int32_t maxY) {
    return maxX >= b.MinX() && minX <= b.MaxX() && maxY >= b.MinY() && minY <= b.MaxY();
  };
  auto along = [&](int p) {
    int m = lines_->Sweep()[p].index;
    if (m == line) return false;
    ++checks_;
    return lines_->Line(m).OverlapsAlong(b) && Reaches(p, lo, hi);
  };
  const Group& group = GroupAt(g);
  int s = group.first, end = group.first + group.count;
  if (keyed_) {
    // The lines start at their keys, which ascend in the group; one
    // overlapping b starts no further left than the group's widest line
    // allows.
    std::int64_t from = static_cast<std::int64_t>(b.MinX()) - group.width;
    s = static_cast<int>(std::partition_point(members_.begin() + s, members_.begin() + end,
                                              [&](const Member& m) { return m.key < from; }) -
                         members_.begin());
  }
  for (; s < end; ++s) {
    const Member& m = members_[static_cast<std::size_t>(s)];
    if (keyed_ && m.key > b.MaxX()) break;
    if (m.pos & kMovedBit) continue;
    auto p = static_cast<int>(m.pos);
    const CLineRec& l = LineAt(p);
    if (meets(l.MinX(), l.MaxX(), l.MinY(), l.MaxY()) && along(p)) return lines_->Sweep()[p].index;
  }
  for (int r = group.moved; r >= 0; r = Rec(r).next) {
    const Moving& m = Rec(r);
    if (meets(m.minX, m.maxX, m.minY, m.maxY) && along(m.pos)) return lines_->Sweep()[m.pos].index;
  }
  return -1;
}
