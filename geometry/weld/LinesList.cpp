// Building, linking, walking and splitting the lines of a weld's line list.
#include "geometry/weld/LinesList.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "geometry/weld/LinesPipe.h"
#include "geometry/weld/WeldContext.h"

namespace {

// The line storage of a list that ended on this thread, kept for the next
// list: a weld's line array runs to megabytes, and memory fresh from the
// system costs a page fault for every page the weld then touches. Only the
// largest is kept, and none beyond the limit.
thread_local std::vector<CLineRec> tSpareLines;
constexpr std::size_t kMaxSpareLines = std::size_t{1} << 20;  // 1 M lines, 28 MB

}  // namespace

CLinesList::CLinesList(CWeldContext& context) : context_(&context) {}

CLinesList::~CLinesList() {
  if (lines_.capacity() > tSpareLines.capacity() && lines_.capacity() <= kMaxSpareLines) {
    lines_.clear();
    tSpareLines.swap(lines_);
  }
}

void CLinesList::Reserve(int count) {
  std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  if (n > lines_.capacity()) {
    if (lines_.empty() && tSpareLines.capacity() >= n) {
      lines_.swap(tSpareLines);
    } else {
      lines_.reserve(n);
    }
  }
  sweep_.Reserve(count);
}

void CLinesList::Grow() {
  if (lines_.size() < lines_.capacity()) return;
  std::size_t n = CWeldContext::GrownCapacity(lines_.size(), context_->growthStep);
  if (tSpareLines.capacity() >= n) {
    // Into the kept storage; the outgrown one is kept instead.
    tSpareLines.assign(lines_.begin(), lines_.end());
    lines_.swap(tSpareLines);
    tSpareLines.clear();
  } else {
    lines_.reserve(n);
  }
}

int CLinesList::AppendRecord(const CLineRec& record) {
  // A copy first: the record may be one of this list's own lines, which
  // growing the storage moves.
  CLineRec copy = record;
  Grow();
  lines_.push_back(copy);
  return GetCount() - 1;
}

// Flattened: the pipe adds every chord here, and the push it makes was
// otherwise a call.
[[gnu::flatten]] int CLinesList::AddLine(const CLineRec& record) {
  if (record.IsZeroLength()) return -1;
  settledKnown_ = false;
  const int d = GetCount();
  if (lines_.size() < lines_.capacity()) {
    // Straight into the room there is; growing would move the record
    // should it be one of this list's own lines.
    lines_.push_back(record);
  } else {
    AppendRecord(record);
  }
  CLineRec& added = lines_.back();
  sweep_.Add({added.MinX(), d}, context_->growthStep);
  added.next = -1;
  added.prev = d - 1;
  if (d > 0) {
    lines_[static_cast<std::size_t>(d) - 1].next = d;
  } else {
    walkStart_ = 0;
  }
  return d;
}

int CLinesList::SetNext(int i, int v) {
  if (i < 0 || i > GetCount()) return 0;
  settledKnown_ = false;
  if (i == GetCount()) AppendRecord(CLineRec());
  Line(i).next = v;
  return 1;
}

int CLinesList::SetPrev(int i, int v) {
  if (i < 0 || i > GetCount()) return 0;
  settledKnown_ = false;
  if (i == GetCount()) AppendRecord(CLineRec());
  Line(i).prev = v;
  if (v == -1) walkStart_ = i;
  return 1;
}

int CLinesList::LoopStartOf(int i) const {
  // The count bounds the walk should the links ever form a circle without
  // a loop start.
  for (int steps = GetCount(); IsValid(i) && steps >= 0; --steps) {
    if (Line(i).flags & LR_LOOPSTART) return i;
    i = Line(i).prev;
  }
  return -1;
}

int CLinesList::LoopEndOf(int i) const {
  if (!IsValid(i)) return i;
  for (int steps = GetCount(); steps >= 0; --steps) {
    int n = Line(i).next;
    if (!IsValid(n) || (Line(n).flags & LR_LOOPSTART)) break;
    i = n;
  }
  return i;
}

int CLinesList::First(CLineRec& out) {
  int i = WalkBegin();
  if (i >= 0) out = Line(i);
  return i;
}

int CLinesList::Next(int& index, CLineRec& out) {
  if (!IsValid(index)) return 0;
  int n = WalkStep(index, lines_.data(), GetCount());
  if (n < 0) return 0;
  out = Line(n);
  index = n;
  return 1;
}

bool CLinesList::LoopsLieInLineOrder() const {
  const int n = GetCount();
  const CLineRec* const lines = lines_.data();
  // Loop by loop: the start, the only line of its loop with the flag, then
  // the others in a row, each linked to the lines beside it, the last one
  // linked back to the start and the start to it. The inner loop reads one
  // record a line, as the walks around it do.
  for (int start = 0; start < n;) {
    if (!(lines[start].flags & LR_LOOPSTART)) return false;
    int i = start;
    while (lines[i].next == i + 1) {
      if (++i >= n) return false;
      const CLineRec& l = lines[i];
      if ((l.flags & LR_LOOPSTART) || l.prev != i - 1) return false;
    }
    if (lines[i].next != start || lines[start].prev != i) return false;
    start = i + 1;
  }
  return true;
}

void CLinesList::WalkOrder(std::vector<std::int32_t>& order, std::vector<std::int32_t>& starts) {
  starts.clear();
  // Loops in a row each, from line 0: the walk goes through the lines in
  // line order, every line visited, and ends as it would.
  if (!lines_.empty() && (IsValid(walkStart_) ? walkStart_ : 0) == 0 && LoopsLieInLineOrder()) {
    const int n = GetCount();
    order.resize(lines_.size());
    for (int i = 0; i < n; ++i) {
      CLineRec& l = lines_[static_cast<std::size_t>(i)];
      l.flags |= LR_VISITED;
      order[static_cast<std::size_t>(i)] = i;
      if (l.flags & LR_LOOPSTART) {
        starts.push_back(i);
        currentLoopStart_ = i;
      }
    }
    walkScan_ = n;
    return;
  }
  // Every line is walked once at most: the order is written into room for
  // all of them, then cut to the lines walked.
  order.resize(lines_.size());
  std::int32_t* out = order.data();
  std::int32_t walked = 0;
  Walk([&](int i, const CLineRec& line) {
    if (line.flags & LR_LOOPSTART) starts.push_back(walked);
    out[walked++] = i;
  });
  order.resize(static_cast<std::size_t>(walked));
}

void CLinesList::CloseLoops() {
  // Lines as the list is built, one chain in line order from a loop start
  // at line 0: the walk below goes through them in that order, and each
  // loop runs from its start to the line before the next one. The same
  // links, flags and walk state, without the walk.
  int count = GetCount();
  bool chain = count > 0 && walkStart_ == 0 && (Line(0).flags & LR_LOOPSTART);
  for (int i = 0; i < count && chain; ++i) {
    chain = Line(i).prev == i - 1 && Line(i).next == (i + 1 < count ? i + 1 : -1);
  }
  if (chain) {
    int start = 0;
    for (int i = 0; i < count; ++i) {
      CLineRec& l = Line(i);
      l.flags |= LR_VISITED;
      if (i + 1 == count || (Line(i + 1).flags & LR_LOOPSTART)) {
        l.next = start;
        Line(start).prev = i;
        currentLoopStart_ = start;
        start = i + 1;
      }
    }
    walkScan_ = count;
    return;
  }
  CLineRec rec;
  int a = First(rec);
  if (a < 0) return;
  int b = -1, c = -1;
  do {
    if (rec.flags & LR_LOOPSTART) {
      if (c >= 0 && b >= 0) {
        SetNext(b, c);
        SetPrev(c, b);
      }
      c = a;
    }
    b = a;
  } while (Next(a, rec));
  if (c >= 0 && b >= 0) {
    SetNext(b, c);
    SetPrev(c, b);
  }
}

int CLinesList::InsertBefore(int l, const CLineRec& record) {
  if (!IsValid(l)) return -1;
  int n = AppendRecord(record);
  int oldPrev = Line(l).prev;
  Line(l).prev = n;
  SetNext(n, l);
  SetPrev(n, oldPrev);
  SetNext(oldPrev, n);
  sweep_.Add({record.MinX(), n}, context_->growthStep);
  return n;
}

int CLinesList::SplitLineAt(int l, const LPOINT& p) {
  if (!IsValid(l)) return -1;
  settledKnown_ = false;
  CLineRec t = Line(l);
  Line(l).x1 = p.x;
  Line(l).y1 = p.y;
  t.x2 = p.x;
  t.y2 = p.y;
  int r = InsertBefore(l, t);
  CLineRec& first = Line(r);
  CLineRec& rest = Line(l);
  first.flags |= LR_SPLIT;
  first.next = l;
  if (rest.flags & LR_LOOPSTART) {
    rest.flags &= ~LR_LOOPSTART;
    first.flags |= LR_LOOPSTART | LR_SPLITSTART | LR_SPLIT;
  }
  return r;
}

void CLinesList::DetachStart(int l) {
  if (!IsValid(l)) return;
  settledKnown_ = false;
  int s = LoopStartOf(l);
  if (s >= 0 && Line(LoopEndOf(l)).next == s) Line(s).flags &= ~LR_LOOPSTART;
  int p = Line(l).prev;
  if (IsValid(p)) Line(p).next = -1;
  SetPrev(l, -1);
  Line(l).flags |= LR_LOOPSTART | LR_SPLITSTART | LR_SPLIT;
}

void CLinesList::Link(int p, int q) {
  if (!IsValid(p) || !IsValid(q)) return;
  if (p != LoopEndOf(q) && q != LoopStartOf(p)) Line(q).flags &= ~LR_LOOPSTART;
  SetNext(p, q);
  SetPrev(q, p);
}

int CLinesList::ToVecList(CLinesPipe& pipe, bool rebuildArcs) {
  if (lines_.empty()) return 1;
  bool prevSplit = false;
  Walk([&](int, const CLineRec& rec) {
    if (rec.flags & LR_LOOPSTART) pipe.Emit(rec.x1, rec.y1, CLinesPipe::kMove);
    int kind = CLinesPipe::kLine;
    if (rebuildArcs && (rec.flags & LR_CHORD)) {
      kind = (rec.flags & LR_FIRSTCHORD) || prevSplit ? CLinesPipe::kFirstArcPoint
                                                      : CLinesPipe::kArcPoint;
    }
    pipe.Emit(rec.x2, rec.y2, kind);
    prevSplit = (rec.flags & LR_SPLIT) != 0;
  });
  pipe.Finish();
  return 1;
}

void CLinesList::Assign(const CLinesList& other) {
  settledKnown_ = false;
  lines_ = other.lines_;
  sweep_ = other.sweep_;
  walkStart_ = 0;
  currentLoopStart_ = 0;
}

void CLinesList::Clear() {
  settledKnown_ = false;
  lines_.clear();
  sweep_.Clear();
  walkStart_ = 0;
  currentLoopStart_ = 0;
}

void CLinesList::RebuildSweep() {
  // The result is every line's entry in ascending order of key, equal keys
  // in line order, as sorting fresh entries in line order gives it. Moves
  // and splits change few keys: the entries of the index that still hold
  // their line's key, in that order, stay; the other lines get fresh
  // entries, sorted, merged in.
  int count = GetCount();
  // Where the coincident adjustment just before began with every line's
  // key current, once each, only the lines it moved can hold stale keys,
  // and none where it moved none.
  const bool movesKnown =
      sweepMovesKnown_ && sweep_.GetCount() == count &&
      (!sweepMovedAny_ || sweepMoved_.size() == static_cast<std::size_t>(count));
  const bool anyMoved = movesKnown && sweepMovedAny_;
  sweepMovesKnown_ = false;
  // Most small welds move no line: an index of one entry per line, each
  // key current and the entries strictly ascending by key and line, is
  // already that result. (Where lines moved, the compaction below keeps
  // every entry of such an index all the same.)
  if (sweep_.GetCount() == count && !anyMoved) {
    bool current = true;
    for (int p = 0; p < count && current; ++p) {
      const CXSL& e = sweep_[p];
      current = IsValid(e.index) && (movesKnown || e.key == Line(e.index).MinX()) &&
                (p == 0 || sweep_[p - 1].key < e.key ||
                 (sweep_[p - 1].key == e.key && sweep_[p - 1].index < e.index));
    }
    if (current) return;
  }
  std::vector<std::uint8_t> kept(static_cast<std::size_t>(count), 0);
  int k = 0;
  // Reading every line is right in any case; only where the moved lines
  // are marked are the others passed over.
  const bool readAll = !anyMoved;
  for (int p = 0; p < sweep_.GetCount(); ++p) {
    // The lines are read in the index's order, in no order in memory.
    if (readAll && p + 8 < sweep_.GetCount() && IsValid(sweep_[p + 8].index))
      __builtin_prefetch(&Line(sweep_[p + 8].index));
    CXSL e = sweep_[p];
    if (!IsValid(e.index) || kept[static_cast<std::size_t>(e.index)]) continue;
    if ((readAll || sweepMoved_[static_cast<std::size_t>(e.index)]) &&
        e.key != Line(e.index).MinX()) {
      continue;
    }
    if (k > 0) {
      const CXSL& last = sweep_[k - 1];
      if (e.key < last.key || (e.key == last.key && e.index < last.index)) continue;
    }
    kept[static_cast<std::size_t>(e.index)] = 1;
    sweep_[k++] = e;
  }
  sweep_.Truncate(k);
  CXSLArray fresh;
  fresh.Reserve(count - k);
  for (int i = 0; i < count; ++i) {
    if (!kept[static_cast<std::size_t>(i)]) fresh.Add({Line(i).MinX(), i}, count);
  }
  fresh.SortByKey();
  sweep_.MergeSorted(fresh);
}
