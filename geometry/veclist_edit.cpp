// Element-level editing of a vector list: inserting, deleting and moving
// elements and loops while the loops stay connected and flagged right.
#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"

namespace {

// A joint turning more than this counts as a corner when a deletion decides
// which neighbour to stretch.
constexpr double kSharpJoint = 0.34906585044444444;  // 20 degrees

// The bits an element gives up when it stops being the end of its loop.
constexpr DWORD kEndBits = VT_END | VT_NEWPOLY | VT_SHARP_TURN;

// A marker that opens a new part or polygon without ending a loop.
bool IsOpenMarker(const VEC* v) { return v && (v->flags & VT_NEWPOLY) && !v->IsEnd(); }

bool EndsHere(const VEC* next) { return !next || next->IsStart() || IsOpenMarker(next); }

}  // namespace

VEC* VECLIST::InsertVecBefore(VEC* v, const VEC& fresh) {
  return static_cast<VEC*>(InsertBefore(v, &fresh));
}

VEC* VECLIST::InsertVecAfter(VEC* v, const VEC& fresh) {
  if (!v) return AddVec(fresh);
  VEC* following = GetNext(v);
  if (following && !following->IsStart()) following->SetStartPoint(fresh.end, v);
  VEC copy = fresh;
  if (v->IsEnd() && !copy.IsStart()) {
    v->flags &= ~VT_END;
    copy.flags |= VT_END;
  }
  return static_cast<VEC*>(InsertAfter(v, &copy));
}

VEC* VECLIST::InsertListAfter(VEC* v, VECLIST* other) {
  if (!other) return nullptr;
  // Copied first, so that inserting a list into itself copies it once.
  std::vector<VEC> copies;
  for (VEC* p = other->GetFirst(); p; p = other->GetNext(p)) copies.push_back(*p);
  VEC* at = v;
  for (const VEC& c : copies) at = static_cast<VEC*>(at ? InsertAfter(at, &c) : AddTail(&c));
  return copies.empty() ? nullptr : at;
}

void VECLIST::UpdateEndFlag(VEC* v) {
  if (!v) return;
  if (EndsHere(GetNext(v))) {
    v->flags |= VT_END;
  } else {
    v->flags &= ~VT_END;
  }
}

void VECLIST::FixEndFlags(VEC* v) {
  if (!v || v->IsStart()) return;
  if (EndsHere(GetNext(v))) v->flags |= VT_END;
  for (VEC* p = GetPrev(v); p; p = GetPrev(p)) {
    p->flags &= ~VT_END;
    if (p->IsStart()) break;
  }
}

void VECLIST::FindCommonPoints(VEC* v, VEC** a, VEC** b) {
  if (a) *a = nullptr;
  if (b) *b = nullptr;
  if (!v) return;
  VEC** outs[2] = {a, b};
  int found = 0;
  for (VEC* p = GetFirst(); p && found < 2; p = GetNext(p)) {
    if (p == v || !p->IsDrawable() || !(p->end == v->end)) continue;
    if (outs[found]) *outs[found] = p;
    ++found;
  }
}

VEC* VECLIST::DeleteVec(VEC* v, int mode) {
  if (!v) return nullptr;
  VEC* prev = GetPrev(v);
  if (!prev) {
    DebugOutFmt(2, "**** Attempted to delete a vec with no prev!");
    return v;
  }
  if (v->IsStart()) {
    DebugOutFmt(2, "**** Attempted to delete a start/end point!");
    return v;
  }
  VEC* following = GetNext(v);
  bool wasEnd = v->IsEnd();
  // Whether the loop is closed matters only when its end goes; asking
  // walks the whole loop.
  bool closed = false;
  if (wasEnd && (mode & kDeleteKeepClosed)) closed = IsLoopClosed(v);
  if (mode & kDeleteForceClosed) closed = true;

  // The joints on either side of v, and v's successor within its loop (an
  // end element has none: what follows belongs to another loop).
  VEC* beforePrev = GetPrev(prev);
  VEC* next = wasEnd ? nullptr : following;
  bool prevIsArc = (prev->flags & VT_ARC) != 0;
  bool nextIsArc = next && (next->flags & VT_ARC);

  if (wasEnd) {
    DWORD bits = v->flags & (VT_END | VT_SHARP_TURN);
    DebugOutFmt(2, "flagging prev of end with 0x%X", static_cast<unsigned>(bits));
    prev->flags |= bits;
  }

  // The joints are measured, and the hint taken, before anything moves; an
  // end element has no successor to reconnect.
  if (!(mode & kDeleteNoReconnect) && next) {
    FPOINT hint = next->MidPoint(v);
    bool sharpAfter = v->JointAngle(prev, next, 0) > kSharpJoint;
    auto sharpBefore = [&] {
      return beforePrev && prev->JointAngle(beforePrev, v, 0) > kSharpJoint;
    };
    if ((!sharpAfter && !nextIsArc) || prev->IsStart()) {
      next->SetStartPoint(prev->end, v, &hint);
    } else if (!sharpBefore() && !prevIsArc) {
      prev->SetEndPoint(v->end, beforePrev);
    } else {
      next->SetEndPoint(next->end, prev, &hint);
    }
  }

  if (!(mode & kDeleteReconnectOnly)) {
    if (mode & kDeleteMarkAbsent) {
      MarkDeleted(v);
    } else {
      Remove(v);
    }
  }

  if (wasEnd && closed) {
    DebugOutFmt(2, "Forcing loop closed...");
    CloseLoop(prev);
  }
  return following;
}

VEC* VECLIST::DeleteLoop(VEC* v, bool remove) { return MoveLoopTo(v, nullptr, remove); }

VEC* VECLIST::MoveLoopTo(VEC* v, VECLIST* destination, bool remove) {
  if (!v) return nullptr;
  VEC* end = FindLoopEnd(v);
  VEC* p = v;
  VEC* next = nullptr;
  while (p) {
    next = GetNext(p);
    if (destination) destination->AddVec(*p);
    if (remove) {
      Remove(p);
    } else {
      MarkDeleted(p);
    }
    if (p == end || !next || next->IsStart()) break;
    p = next;
  }
  return next;
}

void VECLIST::KeepNeonTubesOnly() {
  if (!HasNeonTubeFlag()) return;
  VEC* s = NextLoopStart(nullptr);  // from the first element on
  while (s) {
    VEC* end = FindLoopEnd(s);
    bool tube = false;
    for (VEC* v = s; v && !tube; v = v == end ? nullptr : GetNext(v))
      tube = (v->flags & VT_NEONTUBE) != 0;
    if (tube) {
      s = NextLoopStart(end);
      continue;
    }
    VEC* after = DeleteLoop(s, true);
    s = !after ? nullptr : after->IsStart() ? after : NextLoopStart(after);
  }
  constexpr DWORD kNeonMarks = VT_NEONHOUSING | VT_NEONTUBE | VT_SPECIALBEND | VT_BLACKOUT;
  for (VEC* v = GetFirst(); v; v = GetNext(v)) v->flags &= ~kNeonMarks;
}

VEC* VECLIST::CloseLoop(VEC* v) {
  VEC* start = FindLoopStart(v);
  if (!start) return nullptr;
  VEC* end = FindLoopEnd(start);
  if (end && end != start && !end->IsStart()) end->SetEndPoint(start->end, GetPrev(end));
  return start;
}

VEC* VECLIST::MakeLoopStart(VEC* x) {
  if (!x || x->IsStart()) return x;
  VEC* start = FindLoopStart(x);
  if (!start) return x;
  if (x->IsEnd()) return start;
  VEC* oldEnd = FindLoopEnd(start);

  std::vector<VEC> scratch;
  VEC head(VT_START | (x->flags & (VT_CW | VT_CCW)), x->end.x, x->end.y);
  if (start->flags & VT_NEWLETTER) {
    head.flags |= VT_NEWLETTER;
    start->flags &= ~VT_NEWLETTER;
  }
  // The loop's colour stays with whichever element starts it.
  if (start->flags & VT_NEWCOLOR) {
    head.flags |= VT_NEWCOLOR;
    head.SetColor(start->GetColor());
  }
  scratch.push_back(head);
  for (VEC* p = GetNext(x); p; p = GetNext(p)) {
    VEC c = *p;
    if (p == oldEnd) c.flags &= ~kEndBits;
    scratch.push_back(c);
    if (p == oldEnd) break;
  }
  for (VEC* p = GetNext(start); p; p = GetNext(p)) {
    VEC c = *p;
    if (p == x) c.flags |= VT_END;
    scratch.push_back(c);
    if (p == x) break;
  }
  // The loop keeps its number of elements: overwrite it in place.
  VEC* p = start;
  for (const VEC& c : scratch) {
    if (!p) break;
    *p = c;
    p = GetNext(p);
  }
  return start;
}

VEC* VECLIST::SplitVecAtPoint(VEC* v, VEC* prev, const FPOINT& q) {
  if (!v || !prev) return nullptr;
  VEC first = *v;
  VEC second = *v;
  const FPOINT start = prev->end;
  if (v->flags & VT_LINE) {
    FPOINT foot;
    if (start.x == v->end.x) {
      foot = FPOINT(v->end.x, q.y);
    } else if (start.y == v->end.y) {
      foot = FPOINT(q.x, v->end.y);
    } else {
      foot = q.ProjectedOntoLine(start, v->end);
    }
    first.SetEndPointWithArc(foot, start, nullptr);
  } else if (v->flags & VT_ARC) {
    ARC oldArc = v->ToArc(start);
    ARC circle(start, q, v->end);
    if (circle.radius == 0) return nullptr;
    FPOINT at = circle.PointAtAngle(circle.centre.AngleTo(q));
    second.SetStartPointWithArc(at, oldArc);
    first.SetEndPointWithArc(at, start, &oldArc);
  } else {
    return nullptr;
  }
  first.flags &= ~kEndBits;
  *v = first;
  return static_cast<VEC*>(InsertAfter(v, &second));
}

void VECLIST::ExtendVec(VEC* v, double delta) {
  if (!v) return;
  VEC* prev = GetPrev(v);
  if (!prev) return;
  double length = v->Length(prev->end) + delta;
  if (length > 0) v->SetLength(prev->end, length, false);
}

int VECLIST::BreakAtCorners(double limit, float gap) {
  constexpr DWORD kSegmentBits = VT_LINE | VT_ARC | VT_BEZIER;
  int breaks = 0;
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    if (v->IsStart() || v->IsEnd() || !(v->flags & kSegmentBits)) continue;
    VEC* prev = GetPrev(v);
    VEC* next = GetNext(v);
    if (!prev || !next || next->IsStart() || !(next->flags & kSegmentBits)) continue;
    if (v->JointAngle(prev, next, 0) <= limit) continue;
    // The new start takes the joint's point before the ended segment moves
    // back from it; the segment after the joint still runs from there.
    const VEC start(VT_START, v->end.x, v->end.y);
    v->flags = (v->flags & ~VT_TANGENT) | VT_END;
    VEC* fresh = static_cast<VEC*>(InsertAfter(v, &start));
    ExtendVec(v, -static_cast<double>(gap));
    v = fresh;
    ++breaks;
  }
  return breaks;
}
