// Rebuilding a mirrored loop from its reference part.
#include "tools/vecedit/Mirrorer.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/guides/Guideline.h"
#include "geometry/curves/lineseg.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "ui/RulerWindow.h"

namespace {

// The flags that move on to the second piece of a split element: the loop
// end, a polygon break and a sharp turn.
constexpr DWORD kSplitMovesOn = VT_END | VT_NEWPOLY | VT_SHARP_TURN;
constexpr float kAxisReach = 100000;

// The flips of the four-way copies: copy k of reference quadrant q is the
// one before it mirrored across the vertical axis with kFlipX[q + k] and
// across the horizontal one with kFlipY[q + k].
constexpr int kFlipX[8] = {0, 0, 1, 0, 1, 0, 1, 0};
constexpr int kFlipY[8] = {0, 1, 0, 1, 0, 1, 0, 1};

const char* Num(float v) {
  static char buffers[4][32];
  static int next = 0;
  char* b = buffers[next++ & 3];
  std::snprintf(b, 32, "%.4f", v);
  return b;
}

int ModeOf(const CGraphic* graphic) {
  int mode = 0;
  if (CBaseGraphic::HasPF2Flags(graphic, PF2_MIRROR_X)) mode |= 1;
  if (CBaseGraphic::HasPF2Flags(graphic, PF2_MIRROR_Y)) mode |= 2;
  return mode;
}

// The element after v in its loop: across a loop's end to its first
// element.
VEC* LoopNext(const MIRRORER& m, VEC* v) {
  if (v->IsEnd()) return m.loopStart ? m.list->GetNext(m.loopStart) : nullptr;
  return m.list->GetNext(v);
}

// The middle of the element, drawn from its predecessor (a loop start's:
// its successor's middle).
FPOINT MidOf(const MIRRORER& m, VEC* v) {
  if (v->IsStart()) {
    VEC* next = m.list->GetNext(v);
    return next ? next->MidPoint(v) : v->end;
  }
  VEC* prev = m.list->GetPrev(v);
  return prev ? v->MidPoint(prev) : v->end;
}

// The part in a scratch list of its own, made a loop ending at its last
// element, so that it can be reversed.
VECLIST* CopyOf(const VECLIST& part) {
  auto* copy = new VECLIST("VEC");
  copy->CopyFrom(&part);
  return copy;
}

}  // namespace

MIRRORER MakeMirrorer(CGraphic* graphic, VEC* element, float axisX, float axisY) {
  MIRRORER m;
  m.graphic = graphic;
  m.axisX = axisX;
  m.axisY = axisY;
  m.mode = ModeOf(graphic);
  m.list = graphic ? graphic->Vecs : nullptr;
  m.element = element ? element : (m.list ? m.list->GetFirst() : nullptr);
  if (m.list && m.element) {
    m.loopStart = m.list->FindLoopStart(m.element);
    m.loopEnd = m.list->FindLoopEnd(m.element);
  }
  LINESEG h;
  h.start = FPOINT(-kAxisReach, axisY);
  h.end = FPOINT(kAxisReach, axisY);
  h.angle = 0;
  m.horizontalAxis.SetLine(h);
  LINESEG v;
  v.start = FPOINT(axisX, kAxisReach);
  v.end = FPOINT(axisX, -kAxisReach);
  v.angle = 3 * kPi / 2;
  m.verticalAxis.SetLine(v);
  return m;
}

int CalcQuadrant(const MIRRORER& m, const FPOINT& p) {
  TraceMsg("CalcQuadrant(center %s,%s  pt %s,%s)", Num(m.axisX), Num(m.axisY), Num(p.x), Num(p.y));
  int q;
  if (m.mode == 1)
    q = p.x > m.axisX ? 1 : 2;
  else if (m.mode == 2)
    q = p.y > m.axisY ? 1 : 2;
  else if (p.x > m.axisX)
    q = p.y > m.axisY ? 1 : 2;
  else
    q = p.y > m.axisY ? 4 : 3;
  TraceMsg(" = %d", q);
  return q;
}

void SetMirrorGuides(CPartEditor* editor, CGraphic* graphic, float axisX, float axisY) {
  if (!editor || !graphic) return;
  const int mode = ModeOf(graphic);
  const FPOINT at = graphic->LocalToLayoutPoint(axisX, axisY);
  // The guide carrying the marker moves to the axis point; without one it is
  // added there.
  auto show = [&](DWORD flags, DWORD marker) {
    Guideline guide;
    guide.Set(at.x, at.y, flags);
    SetFlaggedGuide(*editor, guide, marker);
  };
  if (mode & 1) show(kMirrorGuideVertical, kGuideMirrorX);
  if (mode & 2) show(kMirrorGuideHorizontal, kGuideMirrorY);
}

VEC* FlagAxisBreaks(MIRRORER& m, VEC* first, int quadrant) {
  VEC* result = nullptr;
  int count = 0;
  for (VEC* v = first; v; v = m.list->GetNext(v)) {
    const float dx = std::fabs(v->end.x - m.axisX);
    const float dy = std::fabs(v->end.y - m.axisY);
    bool onAxis = false;
    if ((m.mode & 1) && dx < m.tolerance) {
      TraceMsg("Flagging horz axis break: %d (diff %s, pt %s,%s)", ++count, Num(dx), Num(v->end.x),
               Num(v->end.y));
      onAxis = true;
    } else if ((m.mode & 2) && dy < m.tolerance) {
      TraceMsg("Flagging vert axis break: %d (diff %s, pt %s,%s)", ++count, Num(dy), Num(v->end.x),
               Num(v->end.y));
      onAxis = true;
    }
    if (onAxis && !v->IsStart()) {
      v->flags |= VT_AXISBREAK;
      if (VEC* next = LoopNext(m, v)) {
        const int q = CalcQuadrant(m, MidOf(m, next));
        TraceMsg("axis break: %d == %d?", q, quadrant);
        if (q == quadrant) result = v;
      }
    }
    if (v->IsEnd()) break;
  }
  if (!result) TraceMsg("/////// no start found!!");
  return result;
}

VEC* BreakAlongAxes(MIRRORER& m) {
  if (!m.list || !m.element || !m.loopStart) return nullptr;
  const int selected = CalcQuadrant(m, MidOf(m, m.element));
  TraceMsg("Breaking @ axis: selected quadrant = %d", selected);
  const float tol = m.tolerance;
  auto left = [&](const FPOINT& p) { return p.x < m.axisX - tol; };
  auto above = [&](const FPOINT& p) { return p.y > m.axisY + tol; };
  auto offV = [&](const FPOINT& p) { return std::fabs(p.x - m.axisX) >= tol; };
  auto offH = [&](const FPOINT& p) { return std::fabs(p.y - m.axisY) >= tol; };
  for (VEC* v = m.list->GetNext(m.loopStart); v && !v->IsStart();) {
    VEC* prev = m.list->GetPrev(v);
    const bool wasEnd = v->IsEnd();
    if (!prev || (v->flags & VT_BEZIER) || !(v->flags & (VT_LINE | VT_ARC))) {
      if (wasEnd) break;
      v = m.list->GetNext(v);
      continue;
    }
    const FPOINT s = prev->end;
    const FPOINT e = v->end;
    SAVEC segment;
    segment.SetFromVecs(prev, *v);
    FPOINT crossing[2];
    bool crosses = false;
    if ((m.mode & 1) && left(s) != left(e) && offV(s) && offV(e) &&
        IntersectSavecs(crossing, segment, m.verticalAxis, 0, tol) > 0) {
      TraceMsg("Cross vert at %s, %s", Num(crossing[0].x), Num(crossing[0].y));
      crossing[0].x = m.axisX;
      crosses = true;
    } else if ((m.mode & 2) && above(s) != above(e) && offH(s) && offH(e) &&
               IntersectSavecs(crossing, segment, m.horizontalAxis, 0, tol) > 0) {
      TraceMsg("Cross horz at %s, %s", Num(crossing[0].x), Num(crossing[0].y));
      crossing[0].y = m.axisY;
      crosses = true;
    }
    if (!crosses) {
      if (wasEnd) break;
      v = m.list->GetNext(v);
      continue;
    }
    // The element ends at the axis; the rest goes on after it with the
    // loop end and the marks, and is not tested again.
    const DWORD moving = v->flags & kSplitMovesOn;
    VEC rest;
    v->SplitAtPoint(prev, crossing[0], rest);
    v->flags &= ~kSplitMovesOn;
    rest.flags = (rest.flags & ~kSplitMovesOn) | moving;
    VEC* inserted = m.list->InsertVecAfter(v, rest);
    if (!inserted || wasEnd) break;
    v = m.list->GetNext(inserted);
  }
  m.loopEnd = m.list->FindLoopEnd(m.loopStart);
  VEC* start = FlagAxisBreaks(m, m.loopStart, selected);
  if (start) TraceMsg("New start = [%s,%s]", Num(start->end.x), Num(start->end.y));
  return start;
}

VEC* DoMirroring(MIRRORER& m, VEC* r) {
  if (!r || !m.list) return nullptr;
  // The reference part: r up to the first axis node after it, never past
  // the loop's end (a loop without a second axis node has no part to copy).
  VECLIST reference("VEC");
  VEC* last = nullptr;
  bool reachedAxis = false;
  for (VEC* v = r; v; v = m.list->GetNext(v)) {
    if (v != r && v->IsStart()) break;
    reference.AddVec(*v);
    last = v;
    if (v != r && (v->flags & VT_AXISBREAK)) {
      reachedAxis = true;
      break;
    }
    if (v->IsEnd()) break;
  }
  TraceMsg("source built = %d vecs", reference.GetCount());
  if (!reachedAxis) {
    TraceMsg("DoMirroring: no axis node after the start: the loop is left as it is");
    m.list->ClearFlags(VT_AXISBREAK);
    return nullptr;
  }
  reference.GetLast()->flags |= VT_END;
  int q = CalcQuadrant(m, MidOf(m, last));
  TraceMsg("DoMirroring: quadrant = %d", q);
  if (r->flags & VT_CCW) q += 1;
  // The first copy must go on from the axis the part ends on: flipped
  // across that axis. The flip table gives this order when the loop's
  // direction mark is right; the part's own end decides, so that a loop
  // without a mark stays connected too.
  const bool endsOnVertical = std::fabs(last->end.x - m.axisX) < m.tolerance;
  if ((kFlipX[q] != 0) != endsOnVertical) q += 1;
  // The table repeats every two rows: the first two keep the index in it.
  q = q % 2 == 0 ? 2 : 1;
  std::vector<VECLIST*> copies;
  if (m.mode == 3) {
    VECLIST* from = &reference;
    for (int k = 0; k < 3; ++k) {
      TraceMsg(k == 0 ? "4W - second quadrant" : k == 1 ? "4W - third quadrant"
                                                       : "4W - fourth quadrant");
      VECLIST* copy = CopyOf(*from);
      copy->Mirror(m.axisX, m.axisY, kFlipX[q + k] != 0, kFlipY[q + k] != 0);
      copies.push_back(copy);
      from = copy;
    }
    copies[0]->ReverseLoop(copies[0]->GetFirst());
    copies[2]->ReverseLoop(copies[2]->GetFirst());
  } else {
    VECLIST* copy = CopyOf(reference);
    copy->Mirror(m.axisX, m.axisY, m.mode == 1, m.mode == 2);
    copy->ReverseLoop(copy->GetFirst());
    copies.push_back(copy);
  }
  VEC* after = last;
  for (VECLIST* copy : copies) {
    TraceMsg("Adding quadrant");
    if (VEC* end = copy->GetLast()) end->flags &= ~VT_END;
    for (VEC* v = copy->GetFirst(); v; v = copy->GetNext(v)) {
      if (v->IsStart()) continue;
      VEC fresh = *v;
      fresh.flags &= ~VT_AXISBREAK;
      after = m.list->InsertVecAfter(after, fresh);
    }
    delete copy;
  }
  after->flags |= VT_END;
  m.list->ClearFlags(VT_AXISBREAK);
  return last;
}

bool MirrorLoop(CPartEditor* editor, CGraphic* graphic, VEC* element, float axisX, float axisY) {
  if (!graphic || !graphic->Vecs || !element) return false;
  MIRRORER m = MakeMirrorer(graphic, element, axisX, axisY);
  if (m.mode == 0 || !m.loopStart) return false;
  SetMirrorGuides(editor, graphic, axisX, axisY);
  VEC* start = BreakAlongAxes(m);
  TraceMsg("After break along axes");
  // A rebuild needs the loop to meet the axes at two nodes at least: the
  // part from one to the next is mirrored. With one, the loop stays.
  int axisNodes = 0;
  for (VEC* v = m.loopStart; v; v = m.list->GetNext(v)) {
    if (v->flags & VT_AXISBREAK) ++axisNodes;
    if (v->IsEnd()) break;
  }
  if (!start || axisNodes < 2 || !m.list->IsLoopClosed(m.loopStart)) {
    TraceMsg("MirrorLoop: the loop meets the axes at %d node(s): left as it is", axisNodes);
    m.list->ClearFlags(VT_AXISBREAK);
    return false;
  }
  // The loop keeps its direction marks through the rotations.
  const DWORD direction = m.loopStart->flags & (VT_CW | VT_CCW);
  VEC* r = m.list->MakeLoopStart(start);
  r->flags = (r->flags & ~(VT_CW | VT_CCW)) | direction;
  // Only the reference part stays: everything after the first axis node
  // following the new start goes.
  VEC* v = m.list->GetNext(r);
  while (v && !(v->flags & VT_AXISBREAK) && !v->IsEnd()) v = m.list->GetNext(v);
  if (v && !v->IsEnd()) {
    for (VEC* gone = m.list->GetNext(v); gone;) {
      VEC* following = m.list->GetNext(gone);
      const bool end = gone->IsEnd();
      m.list->MarkDeleted(gone);
      if (end) break;
      gone = following;
    }
  }
  VEC* last = DoMirroring(m, r);
  if (last) {
    VEC* begin = m.list->MakeLoopStart(last);
    begin->flags = (begin->flags & ~(VT_CW | VT_CCW)) | direction;
  }
  graphic->RecalcBoundsDefault();
  graphic->Update(0, 0);
  return true;
}
