// Operations that treat a vector list loop by loop: reversing directions and
// order, deleting loops by size, direction or contact, tidying start elements
// and final lines, marking coincident copies, copying and deleting ranges and
// splitting a list into parts.
#include <utility>
#include <vector>

#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "geometry/list.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"

namespace {

constexpr DWORD kCopyBits = VT_1STCOPY | VT_2NDCOPY | VT_3RDCOPY;

// Activity-log kinds of entering and leaving a traced operation.
constexpr int kActivityEnter = 23;
constexpr int kActivityLeave = 24;

// Entry and exit of an operation in the activity log, while it is enabled.
class ActivityScope {
 public:
  explicit ActivityScope(const char* name) : name_(name) {
    CActivityLog::Global().AddEntry(kActivityEnter, name_, __LINE__, "");
  }
  ~ActivityScope() { CActivityLog::Global().AddEntry(kActivityLeave, name_, __LINE__, ""); }
  ActivityScope(const ActivityScope&) = delete;
  ActivityScope& operator=(const ActivityScope&) = delete;

 private:
  const char* name_;
};

// "> name" on entry and "< name" on exit to the trace.
class TracedScope {
 public:
  explicit TracedScope(const char* name) : name_(name) { TraceMsg("> %s", name_); }
  ~TracedScope() { TraceMsg("< %s", name_); }
  TracedScope(const TracedScope&) = delete;
  TracedScope& operator=(const TracedScope&) = delete;

 private:
  const char* name_;
};

// Deletes every loop that the test picks; returns how many. Deleting marks
// a loop absent up to its end, so the next loop start stays where it was.
template <typename Test>
int DeleteLoopsWhere(VECLIST& list, Test test) {
  int deleted = 0;
  VEC* start = list.LoopStartAtOrAfter(nullptr);
  while (start) {
    VEC* next = list.NextLoopStart(start);
    if (test(start)) {
      list.DeleteLoop(start, false);
      ++deleted;
    }
    start = next;
  }
  return deleted;
}

bool IsSmallerThan(VECLIST& list, VEC* start, double size) {
  FRECT r = list.GetBoundsUntil(start, VT_END);
  return r.Width() < size && r.Height() < size;
}

LIST* NewHandleList(const char* name) {
  return CreateList(static_cast<int>(sizeof(void*)), name, "veclist", __LINE__);
}

}  // namespace

// ---- Directions and order -------------------------------------------------------

int VECLIST::ReverseLoopsNotInDirection(DWORD directionBits) {
  constexpr DWORD kDirection = VT_CCW | VT_CW;
  int reversed = 0;
  for (VEC* s = LoopStartAtOrAfter(nullptr); s; s = NextLoopStart(s)) {
    if ((s->flags & kDirection) == (directionBits & kDirection)) continue;
    ReverseLoop(s);
    ++reversed;
  }
  return reversed;
}

void VECLIST::ReverseLoopOrder() {
  LIST* starts = GetLoopStartList();
  VECLIST* rebuilt = NewResultList();
  for (void* item = starts->GetLast(); item; item = starts->GetPrev(item)) {
    VEC* start = *static_cast<VEC**>(item);
    for (VEC* v = start; v; v = GetNext(v)) {
      if (v != start && v->IsStart()) break;
      rebuilt->AddVec(*v);
      if (v->IsEnd()) break;
    }
  }
  CopyFrom(rebuilt);
  Destroy(rebuilt);
  LIST::Destroy(starts);
}

// ---- Deleting loops ------------------------------------------------------------

int VECLIST::DeleteTinyLoops(double minLength) {
  ActivityScope scope("VECLIST::DeleteTinyLoops");
  return DeleteLoopsWhere(*this, [this, minLength](VEC* start) {
    float length = 0;
    GetLoopLength(start, &length);
    return length < minLength;
  });
}

void VECLIST::DeleteLoopsSmallerThan(double size) { DeleteSmallLoops(size); }

int VECLIST::DeleteSmallLoops(double size) {
  return DeleteLoopsWhere(*this,
                          [this, size](VEC* start) { return IsSmallerThan(*this, start, size); });
}

int VECLIST::DeleteCCWLoops() {
  return DeleteLoopsWhere(*this, [](VEC* start) { return (start->flags & VT_CCW) != 0; });
}

// ---- Tidying -------------------------------------------------------------------

int VECLIST::CleanStartFlags() {
  int deleted = 0;
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    if (!v->IsStart()) continue;
    if (v->IsEnd()) {
      MarkDeleted(v);
      ++deleted;
    } else if (v->flags & VT_BEZIER) {
      v->flags &= ~VT_BEZIER;
    } else {
      v->flags &= ~VT_ARC;
    }
  }
  return deleted;
}

void VECLIST::RemoveDupFinalLine() {
  TracedScope scope("VECLIST::RemoveDupFinalLine");
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    if (!v->IsLine() || !v->IsEnd()) continue;
    VEC* before = GetPrev(v);
    if (before && before->IsLine() && before->end == v->end) Remove(before);
  }
}

// ---- Copying, ranges and splitting ------------------------------------------------

void VECLIST::CopyLoopTo(VECLIST* destination, VEC* v) {
  if (!destination) return;
  for (; v; v = GetNext(v)) {
    destination->AddVec(*v);
    if (v->IsEnd()) break;
  }
}

VEC* VECLIST::DeleteRange(VEC* a, VEC* b) {
  if (!a || !b) return nullptr;
  if (GetIndex(a) > GetIndex(b)) std::swap(a, b);
  VEC* v = a;
  while (v) {
    VEC* next = GetNext(v);
    MarkDeleted(v);
    if (v == b) return next;
    v = next;
  }
  return nullptr;
}

VEC* VECLIST::FindAttachedHousing(VEC* v) {
  if (!v) return nullptr;
  if (v->IsEnd()) {
    for (VEC* p = GetNext(v); p; p = GetNext(p)) {
      if (p->IsAttachedPrev()) return p;
      if (p->IsEnd()) break;
    }
  } else if (v->IsStart()) {
    for (VEC* p = GetPrev(v); p; p = GetPrev(p)) {
      if (p->IsAttachedNext()) return p;
      if (p->IsEnd()) break;
    }
  }
  return nullptr;
}

LIST* VECLIST::GetLoopStartList() {
  LIST* starts = NewHandleList("LPVEC");
  for (VEC* s = LoopStartAtOrAfter(nullptr); s; s = NextLoopStart(s)) starts->AddTail(&s);
  return starts;
}

LIST* VECLIST::SplitIntoParts() {
  LIST* parts = NewHandleList("HLIST");
  VECLIST* current = NewResultList();
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    current->AddVec(*v);
    if ((v->flags & (VT_END | VT_NEWPOLY)) == (VT_END | VT_NEWPOLY)) {
      parts->AddTail(&current);
      current = NewResultList();
    }
  }
  // Elements after the last part's end belong to no part.
  Destroy(current);
  return parts;
}

int VECLIST::CountParts() {
  int n = 0;
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    if ((v->flags & (VT_END | VT_NEWPOLY)) == (VT_END | VT_NEWPOLY)) ++n;
  }
  return n;
}

int VECLIST::SplitIntoLoops(std::vector<std::pair<VECLIST*, int>>& pairs, bool keepAll) {
  if (!keepAll) ReorderLoops(nullptr, kReorderCornerMode, nullptr, nullptr);
  const int count = GetCount();
  // The first list takes what stands before the first loop; it is in the
  // vector from the start, so it must not be added a second time.
  VECLIST* current = NewResultList();
  pairs.emplace_back(current, count);
  bool added = true;
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    if (!keepAll && (v->flags & VT_CCW)) continue;
    // Each loop begins a list of its own; an empty one not yet added is
    // simply used for it.
    if (v->IsStart() && (added || current->GetCount() > 0)) {
      if (!added) pairs.emplace_back(current, count);
      current = NewResultList();
      added = false;
    }
    current->AddVec(*v);
  }
  if (!added) {
    if (current->GetCount() > 0) {
      pairs.emplace_back(current, count);
    } else {
      Destroy(current);
    }
  }
  return static_cast<int>(pairs.size());
}
