#include "geometry/weld/CollinearIndex.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <tuple>

#include "geometry/weld/LinesList.h"

namespace {

// floor(num / den) for den > 0.
inline std::int64_t FloorDiv(std::int64_t num, std::int64_t den) {
  constexpr std::int64_t kExact = std::int64_t{1} << 52;
  if (num > -kExact && num < kExact) {
    // Both are exact doubles and the quotient is correctly rounded: it
    // cannot reach an integer that the exact one falls short of, since that
    // lies at least 1 / den away.
    double t = static_cast<double>(num) / static_cast<double>(den);
    auto q = static_cast<std::int64_t>(t);
    return q > t ? q - 1 : q;
  }
  // The integer quotient rounds towards zero.
  std::int64_t q = num / den;
  return q * den > num ? q - 1 : q;
}

// The same for a numerator beyond 64 bits.
[[gnu::noinline]] std::int64_t FloorDiv(__int128 num, std::int64_t den) {
  // A floating-point quotient lands within one of the floor; the exact
  // products settle it.
  auto q = static_cast<std::int64_t>(static_cast<double>(num) / static_cast<double>(den));
  while (static_cast<__int128>(q) * den > num) --q;
  while (static_cast<__int128>(q + 1) * den <= num) ++q;
  return q;
}

constexpr std::uint32_t Mix(std::uint64_t slope, std::int64_t code) {
  // The high half of one odd product: well mixed in all its bits, the low
  // ones included, which the tables probe by.
  std::uint64_t h =
      (slope ^ static_cast<std::uint64_t>(code) * 0xC2B2AE3D27D4EB4FULL) * 0xD6E8FEB86659FD93ULL;
  return static_cast<std::uint32_t>(h >> 32);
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
  std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  bool flat = ady < adx;
  // The run made positive, the rise taking its sign.
  std::int64_t run = flat ? adx : ady;
  std::int64_t rise = flat ? (dx < 0 ? -dy : dy) : (dy < 0 ? -dx : dx);
  std::int64_t along = flat ? l.x1 : l.y1, across = flat ? l.y1 : l.x1;
  double slope = static_cast<double>(rise) / static_cast<double>(run);
  // The intercept's numerator in 64 bits when it fits (nearly always), else
  // in 128.
  std::int64_t p = 0, q = 0, num64 = 0;
  std::int64_t intercept;
  if (!__builtin_mul_overflow(across, run, &p) && !__builtin_mul_overflow(along, rise, &q) &&
      !__builtin_sub_overflow(p, q, &num64)) [[likely]] {
    intercept = FloorDiv(num64, run);
  } else {
    intercept =
        FloorDiv(static_cast<__int128>(across) * run - static_cast<__int128>(along) * rise, run);
  }
  return Mix(std::bit_cast<std::uint64_t>(slope), intercept * 4 + (flat ? 0 : 1));
}

void CCollinearIndex::Map::Reset(std::size_t capacity) {
  std::size_t c = 16;
  while (c < capacity) c *= 2;
  slots_.assign(c, Slot());
  size_ = 0;
}

int CCollinearIndex::Map::Find(std::uint32_t key) const {
  if (slots_.empty()) return -1;
  std::size_t mask = slots_.size() - 1;
  for (std::size_t s = Spread(key) & mask;; s = (s + 1) & mask) {
    const Slot& slot = slots_[s];
    if (slot.value < 0 || slot.key == key) return slot.value;
  }
}

CCollinearIndex::Slot& CCollinearIndex::Map::At(std::uint32_t key) {
  if (slots_.empty()) Reset(16);
  std::size_t mask = slots_.size() - 1;
  std::size_t s = Spread(key) & mask;
  while (slots_[s].value >= 0 && slots_[s].key != key) s = (s + 1) & mask;
  slots_[s].key = key;
  return slots_[s];
}

void CCollinearIndex::Map::Filled() {
  // Kept at most three quarters full.
  if (4 * ++size_ <= 3 * slots_.size()) return;
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(2 * old.size(), Slot());
  std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.value < 0) continue;
    std::size_t s = Spread(slot.key) & mask;
    while (slots_[s].value >= 0) s = (s + 1) & mask;
    slots_[s] = slot;
  }
}

int CCollinearIndex::Map::FindOrAdd(std::uint32_t key, int value) {
  Slot& slot = At(key);
  if (slot.value >= 0) return slot.value;
  slot.value = value;
  Filled();
  return value;
}

bool CCollinearIndex::Build(const CLinesList& lines, const CWeldBandLayout& bands,
                            std::int64_t margin) {
  Clear();
  lines_ = &lines;
  bands_ = &bands;
  margin_ = margin;
  const CXSLArray& sweep = lines.Sweep();
  int n = sweep.GetCount();
  auto count = static_cast<std::size_t>(n);
  auto lineCount = static_cast<std::size_t>(lines.GetCount());
  // The next passes of a weld have about as many lines, some more: room
  // for them saves new storage (and its first touch) each pass.
  // Every entry below is written before it is read: the entries are not
  // cleared first.
  for (std::vector<std::uint32_t>* v : {&hash_, &link_}) {
    if (v->size() < count) {
      if (v->capacity() < count) v->reserve(count + count / 4);
      v->resize(count);
    }
  }
  count_ = n;
  if (posOf_.capacity() < lineCount) posOf_.reserve(lineCount + lineCount / 4);
  posOf_.assign(lineCount, -1);
  // At most two thirds full.
  std::size_t capacity = 16;
  while (2 * capacity < 3 * count) capacity *= 2;
  first_.assign(capacity, -1);
  keyed_ = true;
  once_ = count == lineCount;
  // The list makes one entry per line; should one repeat a line, its first
  // is the one moves are filed under.
  for (int p = n - 1; p >= 0; --p) {
    std::int32_t& at = posOf_[static_cast<std::size_t>(sweep[p].index)];
    // A repeat is filed with hash 0.
    if (at >= 0) {
      hash_[static_cast<std::size_t>(at)] = 0;
      once_ = false;
    }
    at = p;
    if (p > 0 && sweep[p - 1].key > sweep[p].key) keyed_ = false;
  }
  // The hashes in line order, the order of the records in memory.
  for (int line = 0; line < lines.GetCount(); ++line) {
    int p = posOf_[static_cast<std::size_t>(line)];
    if (p < 0) continue;
    const CLineRec& l = lines.Line(line);
    if (sweep[p].key != l.MinX()) keyed_ = false;
    hash_[static_cast<std::size_t>(p)] = LineHash(l);
  }
  // From the last position to the first, so that each hash's first
  // position so far is the next one of the position filed before it.
  for (int p = n - 1; p >= 0; --p) {
    std::uint32_t h = hash_[static_cast<std::size_t>(p)];
    std::size_t mask = first_.size() - 1, s = h & mask;
    while (first_[s] >= 0 && hash_[static_cast<std::size_t>(first_[s])] != h) s = (s + 1) & mask;
    if (first_[s] >= 0 || h == kZeroHash) candidates_.push_back(p);
    link_[static_cast<std::size_t>(p)] = static_cast<std::uint32_t>(first_[s] + 1);
    first_[s] = p;
  }
  std::reverse(candidates_.begin(), candidates_.end());
  return keyed_;
}

void CCollinearIndex::Clear() {
  lines_ = nullptr;
  bands_ = nullptr;
  keyed_ = false;
  once_ = false;
  checks_ = 0;
  count_ = 0;
  first_.clear();
  candidates_.clear();
  posOf_.clear();
  // Only a move fills the groups and sets bits (the first move makes
  // them): a list without one (most small welds) leaves them empty, and
  // clearing them again would cost more than its whole adjustment.
  if (!moving_.empty()) {
    movedGroup_.Reset(1024);
    movedBits_.assign(kMovedBits / 64, 0);
  }
  moving_.clear();
  for (std::size_t g = 0; g < groupCount_; ++g) movedGroups_[g].clear();
  groupCount_ = 0;
  rightDrift_.clear();
  rightFrom_ = 0;
}

const CLineRec& CCollinearIndex::LineAt(int p) const {
  return lines_->Line(lines_->Sweep()[p].index);
}

std::int32_t CCollinearIndex::KeyAt(int p) const { return lines_->Sweep()[p].key; }

bool CCollinearIndex::Reaches(std::int32_t minY, std::int32_t maxY, int lo, int hi) const {
  return bands_->BandOf(minY - margin_) <= hi && bands_->BandOf(maxY + margin_) >= lo;
}

int CCollinearIndex::FirstOf(std::uint32_t hash) const {
  if (first_.empty()) return -1;
  std::size_t mask = first_.size() - 1;
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    int p = first_[s];
    if (p < 0 || hash_[static_cast<std::size_t>(p)] == hash) return p;
  }
}

int CCollinearIndex::FirstAfter(std::uint32_t hash, int p) const {
  // Every position is filed in the chain of its hash, the chain in
  // ascending positions: after a position of that chain comes its next.
  if (p >= 0 && p < count_ && hash_[static_cast<std::size_t>(p)] == hash) return NextOf(p);
  int q = FirstOf(hash);
  while (q >= 0 && q <= p) q = NextOf(q);
  return q;
}

const CCollinearIndex::Group* CCollinearIndex::MovedGroup(std::uint32_t hash) const {
  if (moving_.empty()) return nullptr;
  if (!(movedBits_[(hash >> 6) & (kMovedBits / 64 - 1)] & (std::uint64_t{1} << (hash & 63)))) {
    return nullptr;
  }
  int g = movedGroup_.Find(hash);
  if (g < 0) return nullptr;
  const Group& group = movedGroups_[static_cast<std::size_t>(g)];
  return group.empty() ? nullptr : &group;
}

void CCollinearIndex::Unlink(int r) {
  Moving& m = Rec(r);
  Group& group = movedGroups_[static_cast<std::size_t>(m.group)];
  // The last entry takes its place.
  Filed& slot = group[static_cast<std::size_t>(m.slot)];
  slot = group.back();
  Rec(slot.rec).slot = m.slot;
  group.pop_back();
  m.group = -1;
  m.slot = -1;
}

void CCollinearIndex::Link(int r, int group, const CLineRec& now) {
  Moving& m = Rec(r);
  Group& entries = movedGroups_[static_cast<std::size_t>(group)];
  m.group = group;
  m.slot = static_cast<std::int32_t>(entries.size());
  Filed f;
  f.pos = m.pos;
  f.key = m.key;
  f.line = m.line;
  f.minX = now.MinX();
  f.maxX = now.MaxX();
  f.minY = now.MinY();
  f.maxY = now.MaxY();
  f.filedMinY = m.filedMinY;
  f.filedMaxY = m.filedMaxY;
  f.rec = r;
  entries.push_back(f);
}

void CCollinearIndex::SetRightDrift(int r, bool on) {
  Moving& m = Rec(r);
  if (m.rightDrift == on) return;
  m.rightDrift = on;
  auto it = std::lower_bound(rightDrift_.begin(), rightDrift_.end(), std::make_pair(m.pos, r));
  // The place remembered for the scans moves with the entries before it.
  bool before = static_cast<std::size_t>(it - rightDrift_.begin()) < rightFrom_;
  if (on) {
    rightDrift_.insert(it, {m.pos, r});
    if (before) ++rightFrom_;
  } else {
    rightDrift_.erase(it);
    if (before) --rightFrom_;
  }
}

void CCollinearIndex::Moved(int line, const CLineRec& before) {
  if (!lines_ || line < 0 || static_cast<std::size_t>(line) >= posOf_.size()) return;
  std::int32_t& at = posOf_[static_cast<std::size_t>(line)];
  if (at == -1) return;
  int r;
  if (at < -1) {
    r = -2 - at;
    Unlink(r);
  } else {
    int p = at;
    // Its first filing stays, marked.
    link_[static_cast<std::size_t>(p)] |= kMovedBit;
    Moving m;
    m.pos = p;
    m.key = KeyAt(p);
    m.line = line;
    m.filedMinY = before.MinY();
    m.filedMaxY = before.MaxY();
    r = static_cast<int>(moving_.size());
    moving_.push_back(m);
    at = -2 - r;
  }
  const CLineRec& l = lines_->Line(line);
  std::uint32_t h = LineHash(l);
  if (movedBits_.empty()) {
    movedGroup_.Reset(1024);
    movedBits_.assign(kMovedBits / 64, 0);
  }
  movedBits_[(h >> 6) & (kMovedBits / 64 - 1)] |= std::uint64_t{1} << (h & 63);
  int group = movedGroup_.FindOrAdd(h, static_cast<int>(groupCount_));
  if (static_cast<std::size_t>(group) == groupCount_) {
    if (movedGroups_.size() == groupCount_) movedGroups_.emplace_back();
    ++groupCount_;
  }
  Link(r, group, l);
  Moving& m = Rec(r);
  m.minX = l.MinX();
  SetRightDrift(r, m.minX > m.key);
}

bool CCollinearIndex::MayFindAlong(int i) const {
  if (IsMoved(i)) return true;
  std::uint32_t h = hash_[static_cast<std::size_t>(i)];
  return h == kZeroHash || NextOf(i) >= 0 || MovedGroup(h) != nullptr;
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
  auto reaches = [&](std::int32_t minY, std::int32_t maxY) {
    if (vertical) return true;
    if (hi < lo) std::tie(lo, hi) = bands_->BandsOf(a.MinY(), a.MaxY());
    return Reaches(minY, maxY, lo, hi);
  };
  auto along = [&](int p) {
    const CLineRec& b = LineAt(p);
    if (b.IsZeroLength()) return false;
    ++checks_;
    return a.IsCoincident(b);
  };
  int best = INT_MAX;
  bool moved = IsMoved(i);
  std::uint32_t h = moved ? LineHash(a) : hash_[static_cast<std::size_t>(i)];
  for (int p = moved ? FirstAfter(h, i) : NextOf(i); p >= 0; p = NextOf(p)) {
    if (KeyAt(p) > xmax) break;
    if (IsMoved(p) || !along(p)) continue;
    const CLineRec& b = LineAt(p);
    if (reaches(b.MinY(), b.MaxY())) {
      best = p;
      break;
    }
  }
  if (const Group* group = MovedGroup(h)) {
    for (const Filed& m : *group) {
      if (m.pos > i && m.pos < best && m.key <= xmax && along(m.pos) &&
          reaches(m.filedMinY, m.filedMaxY)) {
        best = m.pos;
      }
    }
  }
  if (best == INT_MAX) return -1;
  // Only a moved line can start right of its key, and so end the scan
  // early, before the line found.
  std::size_t k = std::min(rightFrom_, rightDrift_.size());
  if (k > 0 && rightDrift_[k - 1].first > i) {
    k = static_cast<std::size_t>(
        std::upper_bound(rightDrift_.begin(), rightDrift_.end(), std::make_pair(i, INT_MAX)) -
        rightDrift_.begin());
  }
  while (k < rightDrift_.size() && rightDrift_[k].first <= i) ++k;
  rightFrom_ = k;
  for (; k < rightDrift_.size() && rightDrift_[k].first <= best; ++k) {
    const Moving& m = Rec(rightDrift_[k].second);
    if (m.key > xmax) break;
    if (m.minX > xmax && reaches(m.filedMinY, m.filedMaxY)) return -1;
  }
  return best;
}

int CCollinearIndex::NextAlong(const CLinesList& lines, int j, const CLineRec& b) const {
  std::int32_t xmax = b.MaxX();
  if (&lines != lines_ || !keyed_ || b.IsZeroLength()) {
    const CXSLArray& sweep = lines.Sweep();
    for (int k = j + 1; k < sweep.GetCount(); ++k) {
      const CLineRec& c = lines.Line(sweep[k].index);
      if (xmax < c.MinX()) return -1;
      ++checks_;
      if (b.IsCoincident(c)) return k;
    }
    return -1;
  }
  int n = Count();
  // Where the scan ends: the first later line starting right of b. Lines
  // that were not moved start at their keys, which ascend; a moved line may
  // start left of its key (and be passed) or right of it (and end the scan).
  const CXSLArray& sweep = lines_->Sweep();
  // It lies near j: galloping out from there, then halving.
  int lo = j + 1, step = 1;
  while (lo + step - 1 < n && sweep[lo + step - 1].key <= xmax) {
    lo += step;
    step *= 2;
  }
  int hi = std::min(n, lo + step - 1);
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
  for (auto it =
           std::upper_bound(rightDrift_.begin(), rightDrift_.end(), std::make_pair(j, INT_MAX));
       it != rightDrift_.end() && it->first < stop; ++it) {
    if (Rec(it->second).minX > xmax) {
      stop = it->first;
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
  std::uint32_t h = LineHash(b);
  for (std::uint32_t hash : {h, kZeroHash}) {
    for (int p = FirstAfter(hash, j); p >= 0 && p < best; p = NextOf(p)) {
      if (!IsMoved(p) && along(p)) {
        best = p;
        break;
      }
    }
    if (const Group* group = MovedGroup(hash)) {
      for (const Filed& m : *group) {
        if (m.pos > j && m.pos < best && along(m.pos)) best = m.pos;
      }
    }
    if (h == kZeroHash) break;
  }
  return best < stop ? best : -1;
}

int CCollinearIndex::AnyOverlapping(int line) const {
  const CLineRec& b = lines_->Line(line);
  if (b.IsZeroLength()) return -1;
  std::uint32_t h = LineHash(b);
  // The bands of b, found when a first line asks.
  int lo = 0, hi = -1;
  auto reaches = [&](std::int32_t minY, std::int32_t maxY) {
    if (hi < lo) std::tie(lo, hi) = bands_->BandsOf(b.MinY(), b.MaxY());
    return Reaches(minY, maxY, lo, hi);
  };
  // Lines that lie along each other overlap in both ranges.
  auto meets = [&](std::int32_t minX, std::int32_t maxX, std::int32_t minY, std::int32_t maxY) {
    return maxX >= b.MinX() && minX <= b.MaxX() && maxY >= b.MinY() && minY <= b.MaxY();
  };
  for (int p = FirstOf(h); p >= 0; p = NextOf(p)) {
    // Lines not moved start at their keys, which ascend.
    if (keyed_ && KeyAt(p) > b.MaxX()) break;
    if (IsMoved(p)) continue;
    int m = lines_->Sweep()[p].index;
    const CLineRec& l = lines_->Line(m);
    if (m == line || !meets(l.MinX(), l.MaxX(), l.MinY(), l.MaxY())) continue;
    ++checks_;
    if (l.OverlapsAlong(b) && reaches(l.MinY(), l.MaxY())) return m;
  }
  const Group* group = MovedGroup(h);
  if (!group) return -1;
  for (const Filed& rec : *group) {
    if (rec.line == line || !meets(rec.minX, rec.maxX, rec.minY, rec.maxY)) continue;
    ++checks_;
    if (lines_->Line(rec.line).OverlapsAlong(b) && reaches(rec.filedMinY, rec.filedMaxY)) {
      return rec.line;
    }
  }
  return -1;
}

int CCollinearIndex::LineOf(int p) const { return lines_->Sweep()[p].index; }

int CCollinearIndex::OverlappingAfter(int p) const {
  // Most lines are alone on their straight line: answered without reading
  // the line.
  int q = NextOf(p);
  if (q < 0) return -1;
  const CLineRec& a = LineAt(p);
  if (a.IsZeroLength()) return -1;
  const std::int32_t maxX = a.MaxX(), minX = a.MinX();
  for (; q >= 0; q = NextOf(q)) {
    // Lines not moved start at their keys, which ascend.
    if (keyed_ && KeyAt(q) > maxX) break;
    if (IsMoved(q)) continue;
    const CLineRec& b = LineAt(q);
    if (b.MaxX() < minX || b.MinX() > maxX) continue;
    ++checks_;
    if (a.OverlapsAlong(b)) return q;
  }
  return -1;
}
