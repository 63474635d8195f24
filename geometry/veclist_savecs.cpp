// Outline segments appended to a vector list as elements, and the segment
// lists and arrays built from a vector list.
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/lineseg.h"
#include "geometry/savec/SavecList.h"
#include "geometry/veclist.h"

namespace {

// Arcs turning more than this are replaced by their complement.
constexpr double kLargestSweep = kThreeHalfPi;
// Bits of a segment's word that a loop start element keeps in AppendSavecs.
constexpr DWORD kStartKeepBits = 0x7C000000;

// The segment as an element with the given flag word; false for a record
// of no kind, which gives no element.
bool SegmentElement(const SAVEC& s, DWORD flags, VEC& out) {
  if (!s.HasKind()) return false;
  out.FromSAVEC(s);
  out.flags = flags;
  return true;
}

void NormaliseLargeSweeps(VECLIST& list) {
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (!(v->flags & VT_ARC)) continue;
    double sweep = v->GetSweep();
    if (std::fabs(sweep) > kLargestSweep) v->SetSweep(sweep > 0 ? sweep - kTwoPi : sweep + kTwoPi);
  }
}

// Moves the end of the last element onto the point, re-fitting an arc.
void CloseLastOnto(VECLIST& list, const FPOINT& p) {
  VEC* last = list.GetLast();
  if (!last || last->IsStart()) return;
  last->SetEndPoint(p, list.GetPrev(last));
}

// Walks the list and hands each segment and part-marker entry to add, in
// order. P is the element the next segment starts from, PP the one before
// it; both are cleared at a part marker, and a loop start begins a new P.
template <typename Add>
void BuildSegments(VECLIST& list, Add add) {
  VEC* p = nullptr;
  VEC* pp = nullptr;
  std::int32_t index = 0;
  for (VEC* e = list.GetFirst(); e; e = list.GetNext(e)) {
    if (e->IsNewPart()) {
      SAVEC marker;
      marker.type = VT_NEWPART;
      marker.elementCopy = *e;
      marker.index = ++index;
      add(marker);
      p = pp = nullptr;
    } else if (e->IsStart()) {
      p = e;
      pp = nullptr;
    } else if (e->flags & (VT_LINE | VT_ARC | VT_BEZIER)) {
      if (!p) {
        // Nothing before it to start from: it gives no segment, but the
        // elements after it draw from its end point.
        p = e;
        pp = nullptr;
        continue;
      }
      SAVEC s;
      s.SetFromVecs(p, *e);
      if (pp) s.joinAngle = static_cast<float>(p->JointAngle(pp, e, 20));
      s.prevElement = p;
      s.element = e;
      s.index = ++index;
      s.normal = AddAngles(p->end.AngleTo(e->end), kHalfPi);
      add(s);
      pp = p;
      p = e;
    }
  }
}

}  // namespace

CSavecList* VECLIST::ToSAVECs(CSavecList* segments) {
  CSavecList* out = segments ? segments : new CSavecList();
  BuildSegments(*this, [out](const SAVEC& s) { out->AddSavec(s); });
  return out;
}

std::vector<SAVEC>* VECLIST::ToSAVECVector(std::vector<SAVEC>* segments) {
  std::vector<SAVEC>* out = segments ? segments : new std::vector<SAVEC>();
  out->reserve(out->size() + static_cast<std::size_t>(GetCount()));
  BuildSegments(*this, [out](const SAVEC& s) { out->push_back(s); });
  return out;
}

VEC* VECLIST::AppendSavecLoop(CSavecList* source, bool closed, bool breakAtStarts) {
  if (!source) return nullptr;
  SAVEC* s0 = source->GetFirst();
  if (!s0) return nullptr;

  FPOINT p;
  s0->StartPoint(p);
  VEC* first = AddVec(VEC((s0->type & (VT_NEWLETTER | VT_CW | VT_CCW)) | VT_START, p.x, p.y));
  VEC* loopStart = first;
  VEC e;
  if (SegmentElement(*s0, s0->type & ~(VT_START | VT_NEWLETTER), e)) AddVec(e);

  for (SAVEC* s = source->GetNext(s0); s; s = source->GetNext(s)) {
    if ((s->type & VT_START) && (breakAtStarts || (!closed && (s->type & VT_NEONTUBE)))) {
      if (VEC* last = GetLast()) {
        last->flags |= VT_END;
        CloseLastOnto(*this, loopStart->end);
      }
      FPOINT q;
      s->StartPoint(q);
      loopStart = AddVec(VEC(s->type & ~(VT_LINE | VT_ARC | VT_END), q.x, q.y));
    }
    DWORD flags = s->type & ~(VT_START | VT_END);
    if (s->IsLine()) {
      flags &= ~VT_ARC;
    } else if (s->IsArc()) {
      flags &= ~VT_LINE;
    }
    if (SegmentElement(*s, flags, e)) AddVec(e);
  }

  if (closed) CloseLastOnto(*this, loopStart->end);
  if (VEC* last = GetLast()) last->flags |= VT_END;
  NormaliseLargeSweeps(*this);
  return first;
}

int VECLIST::AppendSavecs(CSavecList* source, int mode, DWORD skipMask, bool keepMarkers) {
  if (!source || source->GetCount() == 0) return 0;
  int count = 0;
  VEC* firstAppended = nullptr;
  auto append = [&](const VEC& v) {
    VEC* added = AddVec(v);
    if (!firstAppended) firstAppended = added;
    ++count;
    return added;
  };

  SAVEC* r = source->GetFirst();
  if (r->type == VT_NEWPART) {
    append(r->elementCopy);
    r = source->GetNext(r);
  }
  VEC* loopStart = nullptr;
  VEC e;
  if (r) {
    FPOINT p;
    r->StartPoint(p);
    loopStart =
        append(VEC((r->type & (VT_CW | VT_CCW)) | VT_START | (r->type & kStartKeepBits), p.x, p.y));
    if (SegmentElement(*r, r->type & ~VT_START, e)) append(e);

    for (SAVEC* s = source->GetNext(r); s; s = source->GetNext(s)) {
      if (skipMask != 0 && (s->type & skipMask)) continue;
      const bool newLoop = (s->type & VT_START) &&
                           (mode == 20 || mode == 5 || (mode == 0 && (s->type & VT_NEONTUBE)));
      if (newLoop) {
        VEC* last = GetLast();
        if (last && last->flags != VT_NEWPART) last->flags |= VT_END;
        const VEC* marker = s->prevElement;
        if (keepMarkers && marker && (marker->flags & VT_NEWPART) && !(marker->flags & VT_END)) {
          append(*marker);
        }
        FPOINT q;
        s->StartPoint(q);
        loopStart = append(VEC(s->type & ~(VT_LINE | VT_ARC | VT_END), q.x, q.y));
      }
      if (s->type == VT_NEWPART) {
        append(s->elementCopy);
        continue;
      }
      if (!SegmentElement(*s, s->type & ~VT_START, e)) continue;
      if (mode == 20 && (s->type & VT_END) && loopStart) e.SetEndPoint(loopStart->end, GetLast());
      append(e);
    }
  }

  if (mode != 0 && mode != 5 && mode != 10 && loopStart) CloseLastOnto(*this, loopStart->end);
  if (VEC* last = GetLast(); last && count > 0 && last->flags != VT_NEWPART) last->flags |= VT_END;
  // Only the elements appended here: what the list held before is not ours
  // to change.
  for (VEC* v = firstAppended; v; v = GetNext(v)) {
    if (!(v->flags & VT_START)) v->flags &= ~(0x8000000u | 0x4000000u);
  }
  NormaliseLargeSweeps(*this);
  return count;
}
