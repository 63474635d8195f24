// Loop reversal, travel order and polyline forms of a vector list.
#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "core/ProgressSink.h"
#include "geometry/GeometrySettings.h"
#include "geometry/LoopTravelOrder.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "geometry/plnode.h"
#include "geometry/veclist.h"

namespace {

// The neon attributes of an element that survive its reversal.
constexpr DWORD kNeonBits = VT_NEONHOUSING | VT_NEONTUBE | VT_SPECIALBEND | VT_BLACKOUT |
                            VT_NEONDOUBLEBACK | VT_NEONTUBESUPPORT;
constexpr DWORD kHousingStart = VT_START | VT_END | VT_NEONHOUSING;

LIST* NewNodeList() {
  return CreateList(static_cast<int>(sizeof(PLNODE)), "PLNODE", __FILE__, __LINE__);
}

void AddPolyNode(LIST* nodes, const VEC& v, DWORD flags, const FPOINT& pt) {
  PLNODE n{};
  n.flags = flags;
  n.pt = pt;
  for (int i = 0; i < 8; ++i) n.rest[i] = v.last[i];
  nodes->AddTail(&n);
}

// Element kinds that give a node as they are.
bool IsPlainNode(const VEC& v) {
  return (v.flags & (VT_START | VT_LINE)) || ((v.flags & VT_NEWPOLY) && !v.IsEnd());
}

}  // namespace

void VECLIST::ReverseLoop(VEC* start) {
  if (!start) return;
  VEC* end = FindLoopEnd(start);
  if (!end || end == start) return;

  std::vector<VEC> scratch;
  if ((start->flags & kHousingStart) == kHousingStart) scratch.push_back(*start);
  VEC head(VT_START | (end->flags & kNeonBits), end->end.x, end->end.y);
  if (start->flags & VT_NEWLETTER) head.flags |= VT_NEWLETTER;
  if (start->HasNewColor()) {
    head.flags |= VT_NEWCOLOR;
    head.SetColor(start->GetColor());
  }
  scratch.push_back(head);
  VEC* afterStart = GetNext(start);
  for (VEC* a = end; a; a = GetPrev(a)) {
    VEC* d = GetPrev(a);
    if (!d) break;
    VEC r;
    bool adds = true;
    if (a->flags & VT_ARC) {
      r.SetArc(d->end, a->aux, -a->GetSweep(), a->flags & kNeonBits);
    } else if (a->flags & VT_LINE) {
      r = VEC(VT_LINE | (a->flags & kNeonBits), d->end.x, d->end.y);
    } else if (a->flags & VT_BEZIER) {
      r.SetBezier(a->GetCP2(), a->GetCP1(), d->end);
    } else {
      adds = false;
    }
    if (adds) scratch.push_back(r);
    if (a == afterStart) break;
  }
  scratch.back().flags |= VT_END;

  // Overwrite the loop in place. Elements that gave nothing (none in a
  // well-formed loop) would leave stale copies behind: they are removed.
  VEC* p = start;
  std::size_t i = 0;
  for (; p && i < scratch.size(); ++i) {
    bool last = p == end;
    *p = scratch[i];
    if (last) {
      p = nullptr;
      break;
    }
    p = GetNext(p);
  }
  while (p) {
    VEC* next = GetNext(p);
    bool last = p == end;
    Remove(p);
    if (last) break;
    p = next;
  }
}

void VECLIST::ReorderLoopsByTravel() {
  LIST* starts = new LIST(static_cast<int>(sizeof(VEC*)), "LPVEC");
  for (VEC* s = NextLoopStart(nullptr); s; s = NextLoopStart(s)) starts->AddTail(&s);
  LIST* ordered = SortLoopStartsByTravel(starts);
  VECLIST* rebuilt = NewResultList();
  for (void* item = ordered->GetFirst(); item; item = ordered->GetNext(item)) {
    VEC* s = *static_cast<VEC**>(item);
    VEC* end = FindLoopEnd(s);
    for (VEC* p = s; p; p = GetNext(p)) {
      rebuilt->AddVec(*p);
      if (p == end) break;
    }
  }
  CopyFrom(rebuilt);
  Destroy(rebuilt);
  LIST::Destroy(ordered);
}

LIST* VECLIST::ToPolyline(double chordDegrees) {
  CBusyScope busy(ProgramProgress());
  LIST* nodes = NewNodeList();
  FPOINT prev(0, 0);
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    if (IsPlainNode(*v)) {
      AddPolyNode(nodes, *v, v->flags, v->end);
    } else if (v->flags & VT_ARC) {
      // A given step is taken as it is: the caller chose the precision.
      ARCPOLY poly(v->ToArc(prev), chordDegrees / kRadToDeg, chordDegrees != 0);
      poly.points[poly.count - 1] = v->end;
      DWORD flags = (v->flags & ~(VT_END | VT_ARC)) | VT_LINE;
      for (int i = 0; i < poly.count; ++i) AddPolyNode(nodes, *v, flags, poly.points[i]);
      auto* last = static_cast<PLNODE*>(nodes->GetLast());
      last->flags |= VT_LINE | VT_ARC | (v->flags & VT_END);
    } else if (v->flags & VT_BEZIER) {
      BEZ bez = BEZ::FromVec(prev, *v);
      FPOINT points[kBezChordLimit + 1];
      int n = bez.Flatten(bez.ChordCount(GetBezMaxChords(), 0), points);
      points[n - 1] = v->end;
      DWORD flags = (v->flags & ~(VT_END | VT_BEZIER)) | VT_LINE;
      for (int i = 1; i < n; ++i) AddPolyNode(nodes, *v, flags, points[i]);
      auto* last = static_cast<PLNODE*>(nodes->GetLast());
      last->flags |= VT_LINE | VT_ARC | (v->flags & VT_END);
    }
    if (v->IsDrawable()) prev = v->end;
  }
  return nodes;
}

LIST* VECLIST::ToChordPolyline() {
  LIST* nodes = NewNodeList();
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    if (IsPlainNode(*v)) {
      AddPolyNode(nodes, *v, v->flags, v->end);
    } else if (v->flags & VT_ARC) {
      AddPolyNode(nodes, *v, (v->flags & ~VT_ARC) | VT_LINE, v->end);
    } else if (v->flags & VT_BEZIER) {
      AddPolyNode(nodes, *v, (v->flags & ~VT_BEZIER) | VT_LINE, v->end);
    }
  }
  return nodes;
}
