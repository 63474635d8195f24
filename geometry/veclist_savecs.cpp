// Outline segments appended to a vector list as elements.
#include <cmath>

#include "effects/SavecList.h"
#include "geometry/GeomConstants.h"
#include "geometry/veclist.h"

namespace {

// Arcs turning more than this are replaced by their complement.
constexpr double kLargestSweep = 4.712388981;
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

}  // namespace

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
