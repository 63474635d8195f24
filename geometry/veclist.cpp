#include "geometry/veclist.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/GeometrySettings.h"
#include "geometry/curves/Angles.h"

VECLIST* VECLIST::NewResultList() { return new VECLIST("VEC"); }

VECLIST* VECLIST::Destroy(VECLIST* list) {
  delete list;
  return nullptr;
}

VECLIST* VECLIST::Clone() {
  VECLIST* copy = new VECLIST(GetName());
  for (VEC* v = GetFirst(); v; v = GetNext(v)) copy->AddVec(*v);
  return copy;
}

// ---- Loops ---------------------------------------------------------------------

VEC* VECLIST::FindLoopStart(VEC* v) {
  while (v && !v->IsStart()) v = GetPrev(v);
  return v;
}

VEC* VECLIST::FindLoopEnd(VEC* v) {
  if (!v) return nullptr;
  constexpr DWORD kHousingStart = VT_START | VT_END | VT_NEONHOUSING;
  VEC* last = v;
  VEC* p = (v->flags & kHousingStart) == kHousingStart ? GetNext(v) : v;
  for (; p; p = GetNext(p)) {
    if (p->IsEnd()) return p;
    last = p;
  }
  return last;
}

VEC* VECLIST::GetLastNonTubeVec() {
  VEC* v = GetLast();
  while (v && (v->flags & VT_NEONTUBE)) v = GetPrev(v);
  return v;
}

VEC* VECLIST::NextLoopStart(VEC* v) {
  for (VEC* p = GetNext(v); p; p = GetNext(p)) {
    if (p->IsStart()) return p;
  }
  return nullptr;
}

VEC* VECLIST::NextOpenLoop(VEC* v, int skipHousing) {
  for (VEC* s = NextLoopStart(v); s; s = NextLoopStart(s)) {
    if (s->IsNeonHousing()) {
      if (skipHousing == 0) return s;
    } else if (!(s->flags & VT_NEONTUBE) && !IsLoopClosed(s)) {
      return s;
    }
  }
  return nullptr;
}

int VECLIST::GetLoopIndex(VEC* v) {
  int n = 0;
  for (VEC* p = GetFirst(); p && p != v; p = GetNext(p)) {
    if (p->IsStart()) ++n;
  }
  return n;
}

VEC* VECLIST::GetLoopStartAt(int n) {
  if (n < 0) return nullptr;
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    if (p->IsStart() && n-- == 0) return p;
  }
  return nullptr;
}

int VECLIST::CountLoops() {
  int n = 0;
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    if (p->IsStart()) ++n;
  }
  return n;
}

// ---- Loop queries --------------------------------------------------------------

bool VECLIST::IsLoopClosed(VEC* v) {
  VEC* start = FindLoopStart(v);
  if (!start || start->IsEnd()) return false;
  VEC* end = FindLoopEnd(start);
  return end && end != start && end->end == start->end;
}

int VECLIST::CountOpenLoops(int* closed) {
  int open = 0, shut = 0;
  for (VEC* s = NextLoopStart(nullptr); s; s = NextLoopStart(s)) {
    if (IsLoopClosed(s)) {
      ++shut;
    } else {
      ++open;
    }
  }
  if (closed) *closed = shut;
  return open;
}

bool VECLIST::HasOpenLoops() {
  void* cursor = GetCurrent();
  bool found = false;
  VEC* start = nullptr;
  for (VEC* p = GetFirst(); p && !found; p = GetNext(p)) {
    if (p->IsStart()) start = p;
    if (p->IsEnd() && start && p != start && p->end != start->end) found = true;
  }
  SetCurrent(cursor);
  return found;
}

VEC* VECLIST::GetLoopLength(VEC* v, float* length, int* segments, VEC** endOut) {
  float total = 0;
  int count = 0;
  VEC* end = nullptr;
  VEC* start = FindLoopStart(v);
  if (start && start->IsEnd()) {
    end = start;
  } else if (start) {
    VEC* prev = start;
    for (VEC* p = GetNext(start); p; prev = p, p = GetNext(p)) {
      total += p->Length(prev->end);
      ++count;
      if (p->IsEnd()) {
        end = p;
        break;
      }
    }
  }
  if (length) *length = total;
  if (segments) *segments = count;
  if (endOut) *endOut = end;
  return end;
}

VEC* VECLIST::FindSharpTurn(int* position) {
  int n = 0;
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    ++n;
    if (p->flags & VT_SHARP_TURN) {
      if (position) *position = n;
      return p;
    }
  }
  return nullptr;
}

bool VECLIST::HasNeonTubeFlag() {
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    if (p->flags & VT_NEONTUBE) return true;
  }
  return false;
}

// ---- Bounds and flags ----------------------------------------------------------

FRECT VECLIST::GetBounds(WORD stopMask) {
  if (GetCount() == 0) return FRECT();
  FRECT r = FRECT::Inverted();
  FPOINT prev(0, 0);
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    if (!p->IsDrawable()) continue;
    p->AddToBounds(r, prev);
    prev = p->end;
    if (p->flags & stopMask) break;
  }
  return r;
}

void VECLIST::ClearFlags(DWORD bits) {
  for (VEC* p = GetFirst(); p; p = GetNext(p)) p->flags &= ~bits;
}

// ---- Direction -----------------------------------------------------------------

namespace {

constexpr DWORD kDirectionBits = VT_CW | VT_CCW;

DWORD DirectionOf(const VEC& v) {
  if (v.flags & VT_CCW) return VT_CCW;
  if (v.flags & VT_CW) return VT_CW;
  return 0;
}

void SetDirection(VEC& v, DWORD bit) { v.flags = (v.flags & ~kDirectionBits) | bit; }

// An element that adds no turning: it ends where the one before it ends. A
// full-circle arc also ends there but turns a whole turn, which decides the
// direction of a circle drawn as one arc.
bool IsZeroLength(const VEC& p, const VEC& q) {
  if (p.end != q.end) return false;
  return !((p.flags & VT_ARC) && p.GetSweep() != 0);
}

// How far a Bezier turns from its start to its end, summed leg by leg along
// its control polygon: the difference of its end and start tangents alone
// cannot tell a half turn or more (a circle of two Beziers) from a turn the
// other way. Legs of no length have no direction and are left out.
double BezierTurning(const FPOINT& start, const VEC& bez) {
  const FPOINT points[4] = {start, bez.GetCP1(), bez.GetCP2(), bez.end};
  double turning = 0;
  double previous = 0;
  bool havePrevious = false;
  for (int i = 0; i < 3; ++i) {
    if (points[i] == points[i + 1]) continue;
    double direction = points[i].AngleTo(points[i + 1]);
    if (havePrevious) turning += AngleDifference(direction, previous);
    previous = direction;
    havePrevious = true;
  }
  return turning;
}

// An element's tangent where it leaves the end of the one before it and
// where it arrives at its own end; a line's two are one direction.
struct ElementTangents {
  double start;
  double end;
};

ElementTangents TangentsOf(const VEC& before, const VEC& element) {
  const double s = before.GetStartTangentOfNext(&element);
  return {s, (element.flags & VT_LINE) ? s : element.GetEndTangent(&before)};
}

// VEC_SetTangentFlag from the two tangents it compares.
void SetTangentMark(VEC& v, double endTangent, double nextStart, double tangency) {
  if (std::fabs(AngleDifference(endTangent, nextStart)) < tangency) {
    v.flags |= VT_TANGENT;
  } else {
    v.flags &= ~VT_TANGENT;
  }
}

}  // namespace

bool VECLIST::CalcLoopDirection(VEC* start) {
  if (GetCount() == 0 || !start) return false;
  DWORD oldDirection = DirectionOf(*start);
  if (!IsLoopClosed(start)) {
    ClearLoopDirection(start);
    return false;
  }

  // Each element's start and end tangent, measured once in the walk: the
  // turning sums them, and the tangent marks compare an element's end
  // tangent with the next one's start tangent, the same values.
  static thread_local std::vector<ElementTangents> tangents;
  tangents.clear();
  double total = 0;
  double firstTangent = 0;
  double prevEnd = 0;
  bool haveSegment = false;
  VEC* q = start;
  for (;;) {
    VEC* p = GetNext(q);
    if (!p) {
      TraceMsg("Ran out of vectors before VT_END encountered!");
      return false;
    }
    const ElementTangents t = TangentsOf(*q, *p);
    tangents.push_back(t);
    if (!IsZeroLength(*p, *q)) {
      double s = t.start;
      if (!haveSegment) {
        firstTangent = s;
        haveSegment = true;
      } else {
        total += AngleDifference(s, prevEnd);
      }
      if (p->flags & VT_ARC) {
        total += p->GetSweep();
      } else if (p->flags & VT_BEZIER) {
        total += static_cast<float>(BezierTurning(q->end, *p));
      }
      prevEnd = t.end;
    }
    q = p;
    if (p->IsEnd() || p->IsStart()) break;
  }
  if (haveSegment) total += AngleDifference(firstTangent, prevEnd);

  DWORD direction = total > 0 ? VT_CCW : VT_CW;
  VEC* last = q;
  SetDirection(*start, direction);
  SetDirection(*last, direction);
  // tangents[k] belongs to the k-th element after the start; the last is
  // tangents.back().
  const double tangency = GetTangencyRadians();
  std::size_t k = tangents.size() - 1;
  for (VEC* e = GetPrev(last); e && e != start && k > 0; e = GetPrev(e)) {
    SetDirection(*e, direction);
    --k;
    SetTangentMark(*e, tangents[k].end, tangents[k + 1].start, tangency);
  }
  VEC* afterStart = GetNext(start);
  if (afterStart && last) {
    SetTangentMark(*last, tangents.back().end, last->GetStartTangentOfNext(afterStart), tangency);
  } else {
    start->flags &= ~VT_TANGENT;
  }
  // A thread keeps the storage of loops up to this many elements.
  constexpr std::size_t kKeptTangents = std::size_t{1} << 16;
  if (tangents.capacity() > kKeptTangents) std::vector<ElementTangents>().swap(tangents);
  return direction != oldDirection;
}

void VECLIST::ClearLoopDirection(VEC* start) {
  if (!start) return;
  start->flags &= ~kDirectionBits;
  for (VEC* p = GetNext(start); p && !p->IsStart(); p = GetNext(p)) {
    if (p->IsEnd()) {
      p->flags &= ~kDirectionBits;
      break;
    }
    VEC* before = GetPrev(p);
    VEC* after = GetNext(p);
    if (before && after) {
      VEC_SetTangentFlag(p, before, after);
    } else {
      p->flags &= ~VT_TANGENT;
    }
    p->flags &= ~kDirectionBits;
  }
}

// ---- Transforms and copies -----------------------------------------------------

void VECLIST::Offset(float dx, float dy) {
  FPOINT d(dx, dy);
  for (VEC* p = GetFirst(); p; p = GetNext(p)) p->Offset(d, true);
}

void VECLIST::Scale(double factor) {
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    if (p->IsDrawable()) p->Scale(factor);
  }
  SnapLoopEnds();
}

void VECLIST::ScaleXY(double sx, double sy) {
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    if (p->IsDrawable()) p->ScaleXY(sx, sy);
  }
  SnapLoopEnds();
}

void VECLIST::Rotate(double angle) {
  // VEC::Rotate about the origin, with the sine and cosine taken once.
  double cs = std::cos(angle);
  double sn = std::sin(angle);
  auto turn = [cs, sn](const FPOINT& q) {
    return FPOINT(static_cast<float>(q.x * cs - q.y * sn), static_cast<float>(q.x * sn + q.y * cs));
  };
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    if (p->flags == 0) continue;  // colour elements have no geometry
    p->end = turn(p->end);
    if (p->IsNewPart()) continue;
    if (p->flags & (VT_ARC | VT_BEZIER)) p->aux = turn(p->aux);
    if (p->flags & VT_BEZIER) p->SetCP1(turn(p->GetCP1()));
  }
}

void VECLIST::Mirror(float x0, float y0, bool mirrorX, bool mirrorY) {
  auto mx = [&](float x) { return mirrorX ? 2 * x0 - x : x; };
  auto my = [&](float y) { return mirrorY ? 2 * y0 - y : y; };
  auto mirror = [&](const FPOINT& p) { return FPOINT(mx(p.x), my(p.y)); };
  // Mirroring in one axis turns every arc the other way; in both it is a
  // half turn, which keeps them.
  bool flips = mirrorX != mirrorY;
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    if (p->flags & VT_ARC) {
      if (flips) p->SetSweep(-p->GetSweep());
      p->end = mirror(p->end);
      p->aux = mirror(p->aux);
    } else if (p->flags & VT_BEZIER) {
      p->end = mirror(p->end);
      p->aux = mirror(p->aux);
      p->SetCP1(mirror(p->GetCP1()));
    } else if (p->flags & (VT_START | VT_LINE)) {
      p->end = mirror(p->end);
    }
  }
}

VECLIST* VECLIST::ScaledCopy(double factor) {
  VECLIST* copy = NewResultList();
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    if (!p->IsDrawable()) continue;
    VEC v = *p;
    v.Scale(factor);
    copy->AddVec(v);
  }
  copy->SnapLoopEnds();
  return copy;
}

VECLIST* VECLIST::CopyClosedLoops() {
  VECLIST* copy = NewResultList();
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    if (p->IsStart() && !IsLoopClosed(p)) {
      p = FindLoopEnd(p);
      continue;
    }
    copy->AddVec(*p);
  }
  return copy;
}

int VECLIST::CopyToArray(VEC* buffer, int startIndex) {
  int n = 0;
  for (VEC* p = static_cast<VEC*>(GetAt(startIndex)); p; p = GetNext(p)) buffer[n++] = *p;
  return n;
}

void VECLIST::AppendArray(const VEC* elements, int count) {
  for (int i = 0; i < count; ++i) AddVec(elements[i]);
}

void VECLIST::SnapLoopEnds() {
  constexpr double kSnap = 0.001;
  auto near = [](const FPOINT& a, const FPOINT& b) {
    return std::fabs(static_cast<double>(a.x) - b.x) < kSnap &&
           std::fabs(static_cast<double>(a.y) - b.y) < kSnap;
  };
  VEC* start = nullptr;
  for (VEC* p = GetFirst(); p; p = GetNext(p)) {
    if (p->IsStart()) start = p;
    if (!p->IsEnd() || !start || p == start || p->end == start->end) continue;
    if (!near(p->end, start->end)) continue;
    VEC* prev = GetPrev(p);
    FPOINT target = start->end;
    if ((p->flags & VT_ARC) && prev && near(prev->end, target)) {
      // A full circle starts where it ends: a fit through three points would
      // collapse it, so its end is moved and its centre and sweep kept.
      p->end = target;
    } else {
      p->SetEndPoint(target, prev);
    }
  }
}
