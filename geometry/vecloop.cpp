/*
 * Names one loop of a vector list by its two end elements, and copies, cuts or pastes it through a
 * buffer of element copies. Init walks the list once to find the end element and gather count and
 * bounds; the other operations rely on those ends staying in the list. Cut fills an empty buffer
 * before marking anything, so a later Paste still has the elements.
 */
#include "geometry/vecloop.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/logs/Trace.h"
#include "geometry/veclist.h"

VECLOOP::VECLOOP(VECLIST* loopList, VEC* loopFirst, int loopMode) {
  Init(loopList, loopFirst, loopMode);
}

VECLOOP::~VECLOOP() { VECLIST::Destroy(buffer); }

VECLOOP::VECLOOP(VECLOOP&& other) noexcept { *this = std::move(other); }

// Only the buffer changes hands; the other record goes on naming the same loop, without copies.
VECLOOP& VECLOOP::operator=(VECLOOP&& other) noexcept {
  if (this == &other) return *this;
  VECLIST::Destroy(buffer);
  list = other.list;
  buffer = std::exchange(other.buffer, nullptr);
  first = other.first;
  last = other.last;
  count = other.count;
  reserved = other.reserved;
  flags = other.flags;
  mode = other.mode;
  bounds = other.bounds;
  return *this;
}

void VECLOOP::Init(VECLIST* loopList, VEC* loopFirst, int loopMode) {
  list = loopList;
  first = last = loopFirst;
  mode = loopMode;
  count = 1;
  reserved = -1;
  flags = 0;
  bounds = FRECT::Inverted();
  buffer = VECLIST::Destroy(buffer);
  if (!list || !first) return;
  if (mode & kWithPartMarker) {
    VEC* before = list->GetPrev(first);
    if (before && before->IsNewPart()) first = last = before;
  }
  // The end element closes the loop: it is not counted, but its extent
  // belongs to the bounds (a loop ending in an arc would otherwise lose
  // the arc's bulge, and the weld groups loops by these bounds).
  FPOINT previous = first->end;
  if (first->IsDrawable()) first->AddToBounds(bounds, previous);
  // A start, two lines and a third line carrying VT_END give count 3, with last on the third line.
  // Without a VT_END the walk runs to the list's end and counts every element.
  for (VEC* v = list->GetNext(first); v && !first->IsEnd(); v = list->GetNext(v)) {
    if (v->IsDrawable()) v->AddToBounds(bounds, previous);
    previous = v->end;
    last = v;
    if (v->IsEnd()) break;
    ++count;
  }
}

template <typename F>
void VECLOOP::ForEach(F f) const {
  if (!list || !first) return;
  for (VEC* v = first; v; v = list->GetNext(v)) {
    if (!f(v) || v == last) return;
  }
}

int VECLOOP::CopyToBuffer() {
  if (!buffer)
    buffer = VECLIST::NewResultList();
  else
    buffer->RemoveAll();
  ForEach([this](VEC* v) {
    buffer->AddVec(*v);
    return true;
  });
  return buffer->GetCount();
}

int VECLOOP::Cut() {
  if (!first) return 0;
  // Copies already buffered are kept, even if the loop changed after they were taken.
  if (!buffer || buffer->GetCount() == 0) CopyToBuffer();
  TraceMsg("VECLOOP::Cut() start");
  // The next element is taken before the mark: the walk must not depend
  // on how absent elements are skipped.
  int cut = 0;
  for (VEC* v = first; v;) {
    VEC* next = v == last ? nullptr : list->GetNext(v);
    list->MarkDeleted(v);
    ++cut;
    v = next;
  }
  TraceMsg("VECLOOP::Cut() done");
  return cut;
}

VEC* VECLOOP::Paste(VECLOOP& target) {
  VECLIST* into = target.list ? target.list : list;
  if (!into) return nullptr;
  // Copied out before the first insertion, since the target may lie in the very list being read.
  std::vector<VEC> copies;
  if (buffer && buffer->GetCount() > 0) {
    for (VEC* v = buffer->GetFirst(); v; v = buffer->GetNext(v)) copies.push_back(*v);
  } else {
    ForEach([&copies](VEC* v) {
      copies.push_back(*v);
      return true;
    });
  }
  if (copies.empty()) return nullptr;
  VEC* inserted = nullptr;
  VEC* anchor = target.last;
  for (const VEC& v : copies) {
    VEC* made;
    if (anchor) {
      made = static_cast<VEC*>(into->InsertAfter(anchor, &v));
    } else {
      VEC* head = into->GetFirst();
      made = static_cast<VEC*>(head ? into->InsertBefore(head, &v) : into->AddTail(&v));
    }
    if (!made) break;
    if (!inserted) inserted = made;
    // Each copy goes after the previous one: A, B, C pasted after X give X, A, B, C. target.last
    // stays on X, so a second paste lands ahead of the first.
    anchor = made;
  }
  return inserted;
}
