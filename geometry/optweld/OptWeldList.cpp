#include "geometry/optweld/OptWeldList.h"
#include "core/GeomConstants.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "geometry/RectTests.h"
#include "geometry/veclist.h"

namespace {

static_assert(std::is_trivially_copyable_v<WELDSEG>, "segments live in LIST items");

constexpr double kNodeTolerance = 5e-05;
constexpr double kPointTolerance = 0.01;
constexpr double kSpliceTolerance = 0.0005;
constexpr double kNearTolerance = 0.001;
constexpr double kShortest = 0.0005;
constexpr float kRescanMargin = 0.05f;
// How many times fewer segments the grid must read than the sorted array
// before the whole scans use it (a grid read costs more for each segment).
constexpr double kGridAdvantage = 1.5;

bool Overlap(const FRECT& a, const FRECT& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool IsNear(const DPOINT& a, const DPOINT& b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy) < kNearTolerance;
}

// The place in the sorted array (left edge, then when the segment went in)
// as one integer in the same order, for a left edge that is a number: a
// float's bits read as an integer keep the order of the non-negative values
// and reverse that of the negative ones.
std::uint64_t SortKey(float left, std::uint32_t sortedAt) {
  const float l = left + 0.0f;  // -0 as +0, which compare equal
  std::uint32_t bits = 0;
  std::memcpy(&bits, &l, sizeof bits);
  bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
  return (std::uint64_t{bits} << 32) | sortedAt;
}

FPOINT ToF(const DPOINT& p) { return FPOINT(static_cast<float>(p.x), static_cast<float>(p.y)); }

// The y of the first point and of the second, less that of the line's end,
// after turning all three so that r starts along the x axis; true when both
// lie strictly on the same side (the path only touches r there).
bool SameSide(const SAVEC& r, const DPOINT& first, const DPOINT& second) {
  double angle = -r.StartTangentAngle();
  double cs = std::cos(angle), sn = std::sin(angle);
  auto RotY = [&](const DPOINT& p) { return p.x * sn + p.y * cs; };
  double level = RotY(r.EndPointD());
  double y1 = RotY(first) - level, y2 = RotY(second) - level;
  if (y1 == 0 || y2 == 0) return false;
  return (y1 > 0) == (y2 > 0);
}

}  // namespace

COptWeldList::COptWeldList()
    : segments_(static_cast<int>(sizeof(WELDSEG))),
      spliced_(kSpliceTolerance),
      processed_(kPointTolerance) {}

std::int64_t COptWeldList::CPointSet::CellOf(double v) const {
  constexpr double kEnd = 4.0e18;  // well inside the 64-bit range, neighbours included
  const double k = std::floor(v / tolerance_);
  if (!(k > -kEnd)) return static_cast<std::int64_t>(-kEnd);
  if (k > kEnd) return static_cast<std::int64_t>(kEnd);
  return static_cast<std::int64_t>(k);
}

std::size_t COptWeldList::CPointSet::Slot(std::int64_t i, std::int64_t j) const {
  std::uint64_t h = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^
                    static_cast<std::uint64_t>(j) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  const std::size_t mask = table_.size() - 1;
  for (std::size_t at = static_cast<std::size_t>(h) & mask;; at = (at + 1) & mask) {
    const Cell& c = table_[at];
    if (c.first < 0 || (c.i == i && c.j == j)) return at;
  }
}

void COptWeldList::CPointSet::Add(const DPOINT& p) {
  if (2 * (cells_ + 1) > table_.size()) {
    // Twice as many slots, the cells filed again.
    std::vector<Cell> old(std::max<std::size_t>(64, 2 * table_.size()));
    old.swap(table_);
    for (const Cell& c : old) {
      if (c.first >= 0) table_[Slot(c.i, c.j)] = c;
    }
  }
  const std::int64_t i = CellOf(p.x), j = CellOf(p.y);
  Cell& c = table_[Slot(i, j)];
  if (c.first < 0) {
    c.i = i;
    c.j = j;
    ++cells_;
  }
  points_.emplace_back(p, tolerance_);
  next_.push_back(c.first);
  c.first = static_cast<int>(points_.size()) - 1;
}

bool COptWeldList::CPointSet::Matches(const DPOINT& p) const {
  if (points_.empty()) return false;
  const std::int64_t i = CellOf(p.x), j = CellOf(p.y);
  for (std::int64_t di = -1; di <= 1; ++di) {
    for (std::int64_t dj = -1; dj <= 1; ++dj) {
      for (int k = table_[Slot(i + di, j + dj)].first; k >= 0;
           k = next_[static_cast<std::size_t>(k)]) {
        if (points_[static_cast<std::size_t>(k)].Matches(p)) return true;
      }
    }
  }
  return false;
}

void COptWeldList::BuildGrid(const FRECT& bounds) {
  gridBounds_ = bounds;
  double w = static_cast<double>(bounds.right) - bounds.left;
  double h = static_cast<double>(bounds.top) - bounds.bottom;
  cellWidth_ = w / 8;
  cellHeight_ = h / 8;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) {
      FRECT& c = grid_[8 * i + j];
      c.left = static_cast<float>(bounds.left + i * w / 8);
      c.right = static_cast<float>(bounds.left + (i + 1) * w / 8);
      c.bottom = static_cast<float>(bounds.bottom + j * h / 8);
      c.top = static_cast<float>(bounds.bottom + (j + 1) * h / 8);
    }
  }
}

std::uint64_t COptWeldList::CellMask(const FRECT& r) const {
  // The cell range each side of the rectangle falls in; monotone in the
  // coordinate, so two rectangles that overlap always share a cell.
  auto Index = [](double v, double origin, double size) {
    if (!(size > 0)) return 0;
    const double k = (v - origin) / size;
    // NaN and anything below the first cell in the first; above 0,
    // truncation is the floor.
    if (!(k > 0)) return 0;
    return k >= 7 ? 7 : static_cast<int>(k);
  };
  int i0 = Index(r.left, gridBounds_.left, cellWidth_);
  int i1 = Index(r.right, gridBounds_.left, cellWidth_);
  int j0 = Index(r.bottom, gridBounds_.bottom, cellHeight_);
  int j1 = Index(r.top, gridBounds_.bottom, cellHeight_);
  // Rows j0 to j1 of one column, then that column's bits in each column.
  const std::uint64_t column = ((std::uint64_t{2} << j1) - 1) & ~((std::uint64_t{1} << j0) - 1);
  std::uint64_t mask = 0;
  for (int i = i0; i <= i1; ++i) mask |= column << (8 * i);
  return mask;
}

std::uint32_t COptWeldList::BandMask(const FRECT& r) const {
  // Monotone in the coordinate, as the cell masks, so two boxes that
  // overlap up and down always share a band.
  auto Band = [this](double y) {
    if (!(cellHeight_ > 0)) return 0;
    const double k = (y - gridBounds_.bottom) / cellHeight_ * 4;
    if (!(k > 0)) return 0;
    return k >= 31 ? 31 : static_cast<int>(k);
  };
  const int j0 = Band(r.bottom), j1 = Band(r.top);
  return static_cast<std::uint32_t>(((std::uint64_t{2} << j1) - 1) &
                                    ~((std::uint64_t{1} << j0) - 1));
}

COptWeldList::SortedEntry COptWeldList::EntryOf(WELDSEG* s) const {
  return SortedEntry{s, s->bounds.left, BandMask(s->bounds)};
}

WELDSEG* COptWeldList::Append(const WELDSEG& s) {
  auto* added = static_cast<WELDSEG*>(segments_.AddTail(&s));
  if (!marksAtEnd_) loops_.Add(added);
  return added;
}

void COptWeldList::Relinked(WELDSEG* first, WELDSEG* second) {
  const int at = static_cast<int>(relinks_.size());
  relinks_.emplace_back(first, second);
  first->relinkedAt = at;
  second->relinkedAt = at;
}

void COptWeldList::SettleStarts() {
  for (void* p = segments_.GetFirst(); p; p = segments_.GetNext(p)) {
    auto* s = static_cast<WELDSEG*>(p);
    if (s->visited & WELDSEG_MARKED) continue;
    // The last re-linking that named one of the ring's segments changed the
    // ring last: it marked the first segment it named when that one lies on
    // the ring (two rings joined, or the first's part of a ring cut in two),
    // else the second. Every mark the ring held before was cleared by it or
    // by an earlier one.
    int last = -1;
    WELDSEG* at = s;
    do {
      at->visited |= WELDSEG_MARKED;
      last = std::max(last, at->relinkedAt);
      at = at->next;
    } while (at != s);
    if (last < 0) continue;  // no split changed it: its own mark stands
    const auto& [first, second] = relinks_[static_cast<std::size_t>(last)];
    bool firstOnIt = false;
    do {
      firstOnIt = firstOnIt || at == first;
      at->loopStart = 0;
      at = at->next;
    } while (at != s);
    (firstOnIt ? first : second)->loopStart = 1;
  }
}

void COptWeldList::Build(VECLIST& list) {
  VEC* prev = nullptr;
  WELDSEG* previous = nullptr;
  WELDSEG* first = nullptr;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->flags & VT_START) {
      prev = v;
      previous = nullptr;
      first = nullptr;
      continue;
    }
    if (!(v->flags & (VT_LINE | VT_ARC | VT_BEZIER)) || !prev) continue;
    WELDSEG s;
    s.segment.SetFromVecs(prev, *v);
    s.segment.type &= ~VT_NEWLETTER;
    s.endPoint = v->end;
    s.loopStart = (s.segment.type & VT_START) ? 1 : 0;
    s.UpdateBounds(*this);
    // Into the loop trees below, once it is known whether they are kept.
    auto* added = static_cast<WELDSEG*>(segments_.AddTail(&s));
    if (added->loopStart || !first) first = added;
    if (previous) previous->next = added;
    previous = added;
    if (v->flags & VT_END) {
      added->next = first;
      previous = nullptr;
      first = nullptr;
    }
    prev = v;
  }
  std::vector<WELDSEG*> entries;
  for (void* p = segments_.GetFirst(); p; p = segments_.GetNext(p)) {
    entries.push_back(static_cast<WELDSEG*>(p));
  }
  // The marks are settled at the end when every loop is a ring (each
  // segment followed, and followed by one) of at most one mark.
  marksAtEnd_ = true;
  for (WELDSEG* e : entries) {
    if (!e->next || e->next->prev) {
      marksAtEnd_ = false;
      break;
    }
    e->next->prev = e;
  }
  for (WELDSEG* e : entries) {
    if (!marksAtEnd_ || (e->visited & WELDSEG_MARKED)) continue;
    int marks = 0;
    WELDSEG* at = e;
    do {
      at->visited |= WELDSEG_MARKED;
      marks += at->loopStart ? 1 : 0;
      at = at->next;
    } while (at != e);
    if (marks > 1) marksAtEnd_ = false;
  }
  for (WELDSEG* e : entries) e->visited &= ~WELDSEG_MARKED;
  if (!marksAtEnd_) {
    // In list order, as the trees' priorities have always been drawn.
    for (WELDSEG* e : entries) loops_.Add(e);
  }
  std::stable_sort(entries.begin(), entries.end(), [](const WELDSEG* x, const WELDSEG* y) {
    return x->bounds.left < y->bounds.left;
  });
  if (!marksAtEnd_) loops_.Link(entries);
  for (WELDSEG* e : entries) e->sortedAt = sortings_++;
  // The whole scans read either the sorted segments whose left edge lies
  // within a segment's x extent (every row of a tall layout) or the grid
  // cells under its box, whichever reads fewer segments on average; the
  // candidates, their order and so the splits are the same either way.
  index_.Build(gridBounds_, entries.size());
  // Measured on every fourth segment.
  double window = 0, filed = 0, under = 0;
  for (std::size_t k = 0; k < entries.size(); k += 4) {
    const float right = entries[k]->bounds.right;
    const auto end =
        std::upper_bound(entries.begin() + static_cast<std::ptrdiff_t>(k), entries.end(), right,
                         [](float r, const WELDSEG* e) { return r < e->bounds.left; });
    window += static_cast<double>(end - entries.begin()) - static_cast<double>(k);
    const double cells = static_cast<double>(index_.CellsUnder(entries[k]->bounds));
    filed += cells;
    under += cells * cells;
  }
  // Read from the grid: the cells under a box, each holding its share of
  // the filed entries.
  const double gathered = under * 4 * filed / static_cast<double>(index_.CellCount());
  gridScans_ = gathered * kGridAdvantage < window;
  if (gridScans_) index_.AddAll(entries);
  std::vector<SortedEntry> inOrder;
  inOrder.reserve(entries.size());
  for (WELDSEG* e : entries) inOrder.push_back(EntryOf(e));
  sorted_.Assign(std::move(inOrder));
}

void COptWeldList::CGapArray::Assign(std::vector<SortedEntry> entries) {
  data_ = std::move(entries);
  gap_ = data_.size();
  gapSize_ = 0;
}

void COptWeldList::CGapArray::MoveGap(std::size_t at) {
  if (gapSize_ == 0) {
    gap_ = at;
  } else if (at < gap_) {
    std::move_backward(data_.begin() + static_cast<std::ptrdiff_t>(at),
                       data_.begin() + static_cast<std::ptrdiff_t>(gap_),
                       data_.begin() + static_cast<std::ptrdiff_t>(gap_ + gapSize_));
  } else if (at > gap_) {
    std::move(data_.begin() + static_cast<std::ptrdiff_t>(gap_ + gapSize_),
              data_.begin() + static_cast<std::ptrdiff_t>(at + gapSize_),
              data_.begin() + static_cast<std::ptrdiff_t>(gap_));
  }
  gap_ = at;
}

void COptWeldList::CGapArray::Insert(std::size_t at, const SortedEntry& s) {
  if (gapSize_ == 0) {
    // A new gap, an eighth of the entries wide, at the place of insertion.
    MoveGap(size());
    const std::size_t grow = std::max<std::size_t>(1024, data_.size() / 8);
    data_.resize(data_.size() + grow);
    gapSize_ = grow;
  }
  MoveGap(at);
  data_[gap_++] = s;
  --gapSize_;
}

void COptWeldList::CGapArray::Move(std::size_t from, std::size_t to, const SortedEntry& s) {
  const std::size_t low = std::min(from, to), high = std::max(from, to);
  if (low < gap_ && high >= gap_) {
    // Across the gap: out and in again.
    Erase(from);
    Insert(to, s);
    return;
  }
  const std::size_t shift = high < gap_ ? 0 : gapSize_;
  SortedEntry* const base = data_.data() + shift;
  if (from < to) {
    std::move(base + from + 1, base + to + 1, base + from);
  } else if (to < from) {
    std::move_backward(base + to, base + from, base + from + 1);
  }
  base[to] = s;
}

void COptWeldList::CGapArray::Erase(std::size_t at) {
  MoveGap(at);
  ++gapSize_;
}

int COptWeldList::LowerBound(float left) const {
  std::size_t low = 0, high = sorted_.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (sorted_[mid].left < left) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return static_cast<int>(low);
}

void COptWeldList::InsertSorted(WELDSEG* s) {
  // The upper bound of its left: after every segment of the same left,
  // which all went in before it.
  const std::size_t at = UpperBound(s->bounds.left);
  s->sortedAt = sortings_++;
  sorted_.Insert(at, EntryOf(s));
}

std::size_t COptWeldList::FindSorted(const WELDSEG* s, float left) const {
  // The array is ordered by left and, within a left, by when the segments
  // went in.
  std::size_t low = 0, high = sorted_.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    const SortedEntry& m = sorted_[mid];
    if (m.left < left || (m.left == left && m.segment->sortedAt < s->sortedAt)) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  if (low < sorted_.size() && sorted_[low].segment == s) return low;
  for (std::size_t k = 0; k < sorted_.size(); ++k) {
    if (sorted_[k].segment == s) return k;
  }
  return sorted_.size();
}

std::size_t COptWeldList::UpperBound(float left) const {
  std::size_t low = 0, high = sorted_.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (!(left < sorted_[mid].left)) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

WELDSEG* COptWeldList::SplitAt(WELDSEG* s, const FPOINT& p, int* rescan) {
  WELDSEG piece = *s;
  piece.SetStart(p, *this);
  piece.segment.type |= WELDSEG_SPLIT_START;
  piece.loopStart = 0;
  piece.changedAt = splitsMade_;
  piece.scannedAt = -1;
  piece.relinkedAt = -1;
  piece.prev = s;
  WELDSEG* added = Append(piece);
  InsertSorted(added);
  if (gridScans_) index_.Add(added);
  s->changedAt = splitsMade_;
  changed_.push_back(s);
  changed_.push_back(added);

  // The segment goes to the place that taking it out and putting it back
  // gives (after every other segment of a left edge up to its new one),
  // found while the array still holds it at its old left, and is moved
  // there without moving the array's gap.
  const float oldLeft = s->bounds.left;
  const std::size_t was = FindSorted(s, oldLeft);
  s->SetEnd(p, *this);
  s->segment.type |= WELDSEG_SPLIT_END;
  s->sortedAt = sortings_++;
  std::size_t to = UpperBound(s->bounds.left);
  if (was == sorted_.size()) {
    sorted_.Insert(to, EntryOf(s));
  } else {
    if (was < to) --to;  // its own entry, at the old left, is counted
    sorted_.Move(was, to, EntryOf(s));
  }
  if (gridScans_) index_.Update(s);
  s->next = added;
  if (marksAtEnd_) {
    added->next->prev = added;
  } else {
    loops_.InsertAfter(s, added);
  }
  if (gridScans_) Touch(s, added);

  float from = std::min({oldLeft, s->bounds.left, added->bounds.left});
  int r = LowerBound(from - kRescanMargin) - 2;
  if (rescan) *rescan = std::max(r, 0);
  return added;
}

void COptWeldList::Touch(const WELDSEG* s, const WELDSEG* t) {
  FRECT both = s->bounds;
  both.left = std::min(both.left, t->bounds.left);
  both.right = std::max(both.right, t->bounds.right);
  both.bottom = std::min(both.bottom, t->bounds.bottom);
  both.top = std::max(both.top, t->bounds.top);
  // Boxes that overlap always share a cell of the segments' cell masks, so
  // the box tests alone decide.
  index_.ForEachUnder(both, [&](const CSegmentGrid::Entry& e) {
    if (Overlap(e.bounds, s->bounds) || Overlap(e.bounds, t->bounds)) {
      e.segment->touchedAt = splitsMade_;
    }
  });
}

WELDSEG* COptWeldList::LoopStartOf(WELDSEG* s) const { return loops_.LoopStartOf(s); }

WELDSEG* COptWeldList::PredecessorOf(WELDSEG* s) const {
  return marksAtEnd_ ? s->prev : loops_.PredecessorOf(s);
}

int COptWeldList::SplitCrossing(int, int, WELDSEG* a, WELDSEG* b, const FPOINT& p) {
  if (marksAtEnd_) {
    int ia = 0, ib = 0;
    WELDSEG* a2 = SplitAt(a, p, &ia);
    WELDSEG* b2 = SplitAt(b, p, &ib);
    a->next = b2;
    b->next = a2;
    b2->prev = a;
    a2->prev = b;
    Relinked(a2, b2);
    return std::min(ia, ib);
  }
  WELDSEG* ra = LoopStartOf(a);
  WELDSEG* rb = LoopStartOf(b);
  int ia = 0, ib = 0;
  WELDSEG* a2 = SplitAt(a, p, &ia);
  WELDSEG* b2 = SplitAt(b, p, &ib);
  a->next = b2;
  b->next = a2;
  const bool same = loops_.Exchange(a, b);
  if (ra) loops_.SetLoopStart(ra, false);
  if (rb) loops_.SetLoopStart(rb, false);
  loops_.SetLoopStart(a2, true);
  loops_.SetLoopStart(b2, !same);
  return std::min(ia, ib);
}

int COptWeldList::SplitTouching(int i, int, WELDSEG* a, WELDSEG* b, const FPOINT& p) {
  const DPOINT point(p);
  if (spliced_.Matches(point)) return i;
  WELDSEG *a2 = nullptr, *b2 = nullptr, *na = nullptr, *nb = nullptr;
  int r = i;
  if (IsNear(a->End(), point)) {
    b2 = SplitAt(b, p, &r);
    na = a->next;
    if (!na || SameSide(b->segment, a->Start(), na->End())) return r;
  } else if (IsNear(a->Start(), point)) {
    b2 = SplitAt(b, p, &r);
    WELDSEG* before = PredecessorOf(a);
    if (!before) return r;
    double t = before->segment.JoinAngle(b2->segment) * kRadToDeg;
    if (std::fabs(t) < 1 || std::fabs(std::fabs(t) - 180) < 1) return r;
    if (SameSide(b->segment, before->Start(), a->End())) return r;
    a = before;
    na = a->next;
  } else if (IsNear(b->End(), point)) {
    a2 = SplitAt(a, p, &r);
    nb = b->next;
    if (!nb || SameSide(a->segment, b->Start(), nb->End())) return r;
  } else if (IsNear(b->Start(), point)) {
    a2 = SplitAt(a, p, &r);
    WELDSEG* before = PredecessorOf(b);
    if (!before) return r;
    double t = before->segment.JoinAngle(a2->segment) * kRadToDeg;
    if (std::fabs(t) < 1 || std::fabs(std::fabs(t) - 180) < 1) return r;
    if (SameSide(a->segment, before->Start(), b->End())) return r;
    b = before;
    nb = b->next;
  } else {
    return r;
  }
  if (marksAtEnd_) {
    a->next = b2 ? b2 : nb;
    b->next = a2 ? a2 : na;
    a->next->prev = a;
    b->next->prev = b;
    Relinked(b->next, a->next);
    spliced_.Add(point);
    return r;
  }
  WELDSEG* ra = LoopStartOf(a);
  WELDSEG* rb = LoopStartOf(b);
  a->next = b2 ? b2 : nb;
  b->next = a2 ? a2 : na;
  const bool same = loops_.Exchange(a, b);
  if (ra) loops_.SetLoopStart(ra, false);
  if (rb) loops_.SetLoopStart(rb, false);
  if (b->next) loops_.SetLoopStart(b->next, true);
  if (a->next) loops_.SetLoopStart(a->next, !same);
  spliced_.Add(point);
  return r;
}

int COptWeldList::IntersectAll(const std::function<void(int, int)>& progress, int* counterOut,
                               const std::function<void(const SplitMade&)>& onSplit) {
  int total = 0;
  int splitFree = 0;
  int counter = 0;
  // Whether a pair splits depends only on the two segments' geometry and on
  // the points already used, which only grow: a pair of segments both
  // unchanged since one of them last had all its candidates looked at
  // without a split never splits. A scan that comes back over unchanged
  // segments after a split therefore looks only at the segments changed
  // since, in sorted order, and finds the same split the whole scan would;
  // and passes over a segment at once when no segment whose box meets its
  // own changed since (every split marks the segments its pieces overlap).
  constexpr std::size_t kMostChanged = 64;
  // The whole scans so far, for the segments decided in each.
  int scans = 0;
  // Reports the counter's values in (from, to] that are multiples of 25, as
  // counting one by one does.
  auto ReportPassed = [&](int from, int to) {
    if (!progress) return;
    int c = from + 1;
    const int r = c % 25;
    if (r != 0) c += r > 0 ? 25 - r : -r;
    for (; c <= to; c += 25) progress(GetCount() + 30, c);
  };
  for (;;) {
    int splits = 0;
    for (int i = 0; i < GetCount(); ++i) {
      if (gridScans_) {
        // The segments that nothing near has changed since their last scan
        // (the short path below), passed over in one walk of the array.
        int passed = 0;
        const std::size_t next =
            sorted_.FindFrom(static_cast<std::size_t>(i), [&](const SortedEntry& e) {
              WELDSEG* s = e.segment;
              const int since = s->scannedAt;
              if (since < 0 || s->changedAt > since || s->touchedAt > since) return true;
              s->scannedAt = splitsMade_;
              ++passed;
              return false;
            });
        ReportPassed(counter, counter + passed);
        counter += passed;
        i = static_cast<int>(next);
        if (i >= GetCount()) break;
      }
      WELDSEG* a = sorted_[static_cast<std::size_t>(i)].segment;
      if (++counter % 25 == 0 && progress) progress(GetCount() + 30, counter);
      // Whether the pair (a, b) splits, and where: decided on the two
      // segments and the points used so far, changing nothing.
      struct Plan {
        DPOINT point;
        int ends;  // how many of the four ends lie on the meeting point
      };
      auto Decide = [&](WELDSEG* b, Plan& plan) {
        DPOINT hits[2];
        int k = a->Intersect(*b, hits);
        if (k == 0) return false;
        const DPOINT ends[4] = {a->Start(), a->End(), b->Start(), b->End()};
        const TOLPOINT node(hits[0], kNodeTolerance);
        int n = 0;
        for (const DPOINT& e : ends) n += node.Matches(e) ? 1 : 0;
        if (n >= 2 && !(n == 2 && k == 2)) return false;  // they only meet at shared nodes
        const DPOINT* use = nullptr;
        if (!processed_.Matches(hits[0])) {
          use = &hits[0];
        } else if (k == 2 && !processed_.Matches(hits[1])) {
          const TOLPOINT q(hits[1], kPointTolerance);
          bool atNode = false;
          for (const DPOINT& e : ends) atNode = atNode || q.Matches(e);
          if (!atNode) use = &hits[1];
        }
        if (!use) return false;
        plan = Plan{*use, n};
        return true;
      };
      // Splits the pair as decided, i set to where the scan goes on from.
      auto Split = [&](WELDSEG* b, const Plan& plan) {
        if (onSplit) onSplit(SplitMade{a->Start(), a->End(), b->Start(), b->End(), plan.point, plan.ends == 1});
        processed_.Add(plan.point);
        ++splitsMade_;
        changedFrom_.push_back(changed_.size());
        int r = plan.ends == 1 ? SplitTouching(i, 0, a, b, ToF(plan.point))
                               : SplitCrossing(i, 0, a, b, ToF(plan.point));
        ++splits;
        counter -= 5;
        i = std::max(r - 5, -1);
      };
      auto Examine = [&](WELDSEG* b) {
        Plan plan;
        if (!Decide(b, plan)) return false;
        Split(b, plan);
        return true;
      };
      auto Candidate = [&](WELDSEG* b) {
        return b != a && (a->cells & b->cells) && Overlap(a->bounds, b->bounds);
      };
      const int since = a->scannedAt;
      const bool unchanged = since >= 0 && a->changedAt <= since;
      if (gridScans_ && unchanged && a->touchedAt <= since) {
        // Nothing that could meet it changed since its last scan.
        a->scannedAt = splitsMade_;
        continue;
      }
      const std::size_t from = unchanged && since < splitsMade_
                                   ? changedFrom_[static_cast<std::size_t>(since)]
                                   : changed_.size();
      // The candidates of a's window (after it in sorted order, left edge
      // up to its right edge) that pass the box tests: those changed since
      // a's last scan when a is unchanged and they are few, otherwise the
      // window itself or those filed in the grid cells under a's box (less
      // those unchanged since a's last scan). The first in sorted order
      // whose pair splits is split: a decision changes nothing, so where
      // the candidates come in another order (the grid's cells, the change
      // log), each is decided as it comes and the one of the smallest
      // sorted place that splits is kept, the candidates placed after it
      // passed over, each segment decided once (a segment filed in several
      // cells comes more than once).
      ++scans;
      WELDSEG* best = nullptr;
      std::uint64_t bestKey = ~std::uint64_t{0};
      Plan bestPlan{};
      // The candidate with its left edge and sorted place as it is filed;
      // its sort key is made only where it is compared or kept.
      auto Offer = [&](WELDSEG* b, float left, std::uint32_t sortedAt) {
        if (best && SortKey(left, sortedAt) >= bestKey) return;
        if (b->decidedAt == scans) return;
        b->decidedAt = scans;
        Plan plan;
        if (!Decide(b, plan)) return;
        best = b;
        bestKey = SortKey(left, sortedAt);
        bestPlan = plan;
      };
      bool split = false;
      if (unchanged && changed_.size() - from <= kMostChanged) {
        for (std::size_t c = from; c < changed_.size(); ++c) {
          WELDSEG* b = changed_[c];
          if (b->bounds.left < a->bounds.left || !Candidate(b)) continue;
          if (b->bounds.left == a->bounds.left && b->sortedAt <= a->sortedAt) continue;
          Offer(b, b->bounds.left, b->sortedAt);
        }
      } else if (!gridScans_) {
        // The window in sorted order, looked at in place, with a's fields
        // read once: a split ends the walk before the array is read again.
        const FRECT box = a->bounds;
        const std::uint32_t bands = BandMask(box);
        split = sorted_.AnyFrom(static_cast<std::size_t>(i), [&](const SortedEntry& e) {
          if (box.right < e.left) return kNone;
          // After a in sorted order and its left edge within a's x extent:
          // the boxes overlap where they do up and down (and its right edge
          // is a number past a's left), which the bands decide first.
          if (!(bands & e.bands)) return kGoOn;
          WELDSEG* b = e.segment;
          if (b == a) return kGoOn;
          if (unchanged && b->changedAt <= since) return kGoOn;  // looked at already
          if (b->bounds.bottom <= box.top && box.bottom <= b->bounds.top &&
              box.left <= b->bounds.right && Examine(b)) {
            return kFound;
          }
          return kGoOn;
        });
      } else {
        // The tests on the filing's copy first, so that only the segments
        // that pass them are read.
        const FRECT box = a->bounds;
        const std::uint32_t at = a->sortedAt;
        index_.ForEachAfter(box, box.left, at, box.right, [&](const CSegmentGrid::Entry& e) {
          if (unchanged && e.changedAt <= since) return;  // looked at already
          // Its left edge lies within a's x extent, so the boxes overlap
          // across once its right edge is a number past a's left: they
          // overlap where they do up and down.
          if (!(e.bounds.bottom <= box.top && box.bottom <= e.bounds.top &&
                box.left <= e.bounds.right)) {
            return;
          }
          if (e.segment == a) return;
          Offer(e.segment, e.bounds.left, e.sortedAt);
        });
      }
      if (best) {
        Split(best, bestPlan);
        split = true;
      }
      if (!split) a->scannedAt = splitsMade_;
    }
    total += splits;
    if (splits == 0 && ++splitFree >= 2) break;
  }
  if (marksAtEnd_) SettleStarts();
  if (counterOut) *counterOut = counter;
  return total;
}

void COptWeldList::Rebuild(VECLIST& list) {
  for (void* p = segments_.GetFirst(); p; p = segments_.GetNext(p)) {
    static_cast<WELDSEG*>(p)->visited &= ~WELDSEG_TAKEN;
  }
  constexpr DWORD kDirection = VT_CW | VT_CCW;
  constexpr DWORD kLoopBits = VT_START | VT_END | VT_NEWPOLY;
  auto WriteLoop = [&](WELDSEG* first) {
    FPOINT startPoint;
    first->segment.StartPoint(startPoint);
    VEC start(VT_START | (first->segment.type & (kDirection | WELDSEG_SPLIT_START)), startPoint.x,
              startPoint.y);
    VEC* startElement = list.AddVec(start);
    VEC* last = startElement;
    WELDSEG* at = first;
    while (at && !(at->visited & WELDSEG_TAKEN)) {
      at->visited |= WELDSEG_TAKEN;
      if (at->segment.GetLength() >= kShortest) {
        VEC e;
        e.FromSAVEC(at->segment);
        e.flags &= ~kLoopBits;
        e.flags |= at->segment.type & (kDirection | VT_SHARP_TURN);
        e.end = at->endPoint;
        last = list.AddVec(e);
      }
      at = at->next;
      if (at && at->loopStart) break;
    }
    if (last == startElement) {
      list.MarkDeleted(startElement);
      return;
    }
    // A ring ends on its start point; a chain that ends (an open path)
    // keeps its own end.
    if (at) last->end = startPoint;
    last->flags |= VT_END;
  };
  for (void* p = segments_.GetFirst(); p; p = segments_.GetNext(p)) {
    auto* s = static_cast<WELDSEG*>(p);
    if (s->loopStart && !(s->visited & WELDSEG_TAKEN)) WriteLoop(s);
  }
  // A ring that lost its start mark in the re-linking is still written, so
  // that no outline goes missing.
  for (void* p = segments_.GetFirst(); p; p = segments_.GetNext(p)) {
    auto* s = static_cast<WELDSEG*>(p);
    if (!(s->visited & WELDSEG_TAKEN)) WriteLoop(s);
  }
}
