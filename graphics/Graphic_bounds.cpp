// Bounds and origin of a graphic, and the small vector helpers around them.
#include <algorithm>
#include <cmath>

#include "core/logs/Trace.h"
#include "core/Units.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "graphics/devicedata/PointList.h"

namespace {

// Debug output kinds.
constexpr unsigned kDebugKindBounds = 8;

// `Flags5`: a dynamic dependant that keeps the bounds it was given.
constexpr DWORD kPF5KeepDependantBounds = 0x8000000;

}  // namespace

FRECT* CGraphic::RecalcBoundsAndOrigin(int anchor, int mode, BYTE* corrupt) {
  // The measured bounds are returned untouched here, and no regeneration is flagged.
  if ((IsDynamicDependant() && (Flags5 & kPF5KeepDependantBounds)) ||
      (Flags6 & PF6_NEVER_RECALC_BOUNDS))
    return &Actual;

  // An empty graphic still gets a size of 1 by 1, although its bounds have no width.
  if (!Vecs || Vecs->GetCount() == 0 || !Vecs->GetFirst()) {
    Actual.left = Actual.right = Actual.bottom = 0;
    Actual.top = 1;
    Size = {1, 1};
    return &Actual;
  }

  // Measure, keeping the start points of up to two open loops.
  Actual = FRECT::Inverted();
  FPOINT open[2];
  int openCount = 0;
  VEC* loopStart = nullptr;
  FPOINT previous(0, 0);
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (v->flags & VT_START) loopStart = v;
    if (v->flags & VT_END) {
      if (!loopStart) {
        DebugOutFmt(kDebugKindBounds, "Found w/no start point!");
      } else if ((std::fabs(loopStart->end.x - v->end.x) >= 0.01f ||
                  std::fabs(loopStart->end.y - v->end.y) >= 0.01f) &&
                 openCount < 2) {
        // A loop counts as open when its ends differ by 0.01 or more in x or y. Recording stops
        // after two, so a count of 2 below means two or more.
        open[openCount++] = loopStart->end;
      }
    }
    // A bad element stops the measuring only if the caller passed `corrupt`. The result is then
    // null and `Actual` holds just the elements measured so far.
    if (!v->AddToBounds(Actual, previous) && corrupt) {
      *corrupt = 1;
      return nullptr;
    }
    previous = v->end;
  }
  VEC* last = Vecs->GetLast();
  // A new-part marker at the end of the list still adds its width to the right edge.
  if (last && last->IsNewPart()) Actual.right += static_cast<float>(last->GetWidth());

  if (mode == 0 && (Type & (EO_CHAR | EO_TEXTLINE))) {
    Size.cy = 10;
    if (Actual.top < 10) Actual.top = 10;
  } else {
    // The height is taken from y = 0 up to the top, so anything below zero does not add to it.
    Size.cy = Actual.top;
  }
  Size.cx = Actual.right - Actual.left;
  TextRight = Actual.right;

  // A character drawn with two open strokes starts at its leftmost stroke.
  if ((Type & EO_CHAR) && !IsNeonGraphic(this) && !(Type & EO_SHAPE) && openCount == 2) {
    float x0 = std::min(open[0].x, open[1].x);
    float x1 = std::max(open[0].x, open[1].x);
    const char first = Name[0];
    // Strokes starting at x = 3 and x = 11 are moved left by 3, and the bounds then run from 0 to
    // 8. These start points replace the measured left and right edges.
    if (x0 == 0) {
      DebugOutFmt(kDebugKindBounds, "Not originating char %c - Open[0].x == 0", first);
    } else {
      DebugOutFmt(kDebugKindBounds, "Originating char %c at X0=%s", first,
                  FormatUnitsInSlot(x0, 0, false));
      Vecs->Offset(-x0, 0);
      x1 -= x0;
      x0 = 0;
    }
    Actual.left = x0;
    Actual.right = x1;
  }

  // Anchor 0 leaves the vectors where they are. A positive anchor moves them so that the left
  // edge, or the centre with PF3_CENTERORG, lies at local zero.
  if (anchor > 0) {
    // Characters, text lines and horizontally mirrored shapes keep their vertical position unless
    // they are centred.
    const bool useY = !((Type & EO_CHAR) || (Type & EO_TEXTLINE) ||
                        ((Type & EO_SHAPE) && (Type & EO_HORZMIRROR)));
    const bool centred = (Flags3 & PF3_CENTERORG) != 0;
    const float cx = (Actual.left + Actual.right) / 2;
    const float cy = (Actual.top + Actual.bottom) / 2;
    const float dx = centred ? -cx : -Actual.left;
    const float dy = centred ? -cy : (useY ? -Actual.bottom : 0.0f);

    if (anchor == 2) {
      // The layout point must be worked out while `Actual` still holds the old local coordinates,
      // before the bounds are rewritten and the vectors shifted.
      const FPOINT p =
          centred ? LocalToLayoutPoint(cx, cy) : LocalToLayoutPoint(Actual.left, Actual.bottom);
      Org.x = p.x;
      if (useY) Org.y = p.y;
    } else if (anchor == 1 || anchor == 4) {
      Org.x -= centred ? cx : Actual.left;
    }

    const float w = Actual.right - Actual.left;
    const float h = Actual.top - Actual.bottom;
    // Bounds of 2 to 10 across and 1 to 5 up become -4 to 4 and -2 to 2.
    if (centred) {
      Actual.left = -w / 2;
      Actual.top = h / 2;
      Actual.right = w / 2;
      Actual.bottom = -h / 2;
    } else {
      Actual.right = w;
      Size.cx = w;
      if (useY) {
        Actual.top = h;
        Size.cy = h;
        Actual.bottom = 0;
      }
      Actual.left = 0;
    }

    // The offsets were computed from the bounds before they were rewritten above, so vectors and
    // bounds end up in the same coordinates.
    Vecs->Offset(dx, dy);

    if (centred) {
      Align = 1;
    } else if (anchor != 4) {
      const int align = Align;
      Align = 0;
      SetAlign(align, true, false);
    }
  }

  FlagRegen(0, 0, 0, 0);
  return &Actual;
}

// `Actual` takes the plain vector bounds, without the text and origin adjustments of
// RecalcBoundsAndOrigin, while the caller receives the rotated rectangle in `out`.
FRECT& CGraphic::RecalcActualFromVectors(FRECT& out) {
  if (Vecs) Actual = Vecs->GetBounds();
  return GetRotatedBoundsRect(out);
}

VEC* CGraphic::AddVector(const VEC& element, bool fixLoopEnd, bool regenerate, bool growBounds) {
  if (!Vecs) Vecs = new VECLIST("VEC");
  // Fetched before the append because the new element starts where this one ends. The first
  // element of a list has no predecessor and so does not grow the bounds.
  VEC* previous = Vecs->GetLast();
  VEC* added = Vecs->AddVec(element);
  if (!added) return nullptr;
  if (growBounds && previous) added->AddToBounds(Actual, previous->end);
  if (fixLoopEnd) Vecs->FixEndFlags(added);
  if (regenerate) FlagRegen(0, 0, 0, 0);
  return added;
}

VEC* CGraphic::AddLineSegment(float x0, float y0, float x1, float y1, VEC** first) {
  if (!Vecs) Vecs = new VECLIST("VEC");
  VEC* start = Vecs->AddNode(VEC(VT_START, x0, y0));
  if (first) *first = start;
  return Vecs->AddNode(VEC(VT_END | VT_LINE, x1, y1));
}

bool CGraphic::CalcLoopDirection(VEC* start, int) {
  return Vecs && start && Vecs->CalcLoopDirection(start);
}

// Undoes the graphic's scale and then that of its direct owner group: 12 at scales 2 and 3 gives
// 2. Neither scale may be zero here.
float CGraphic::UnscaleLength(float length) const {
  float value = length / scale;
  if (OwnerGroup) value /= OwnerGroup->scale;
  return value;
}

float CGraphic::ScaleToLocalY(float length) const {
  // A zero scale is skipped instead of divided by, so the length passes through that step
  // unchanged.
  float value = scale != 0 ? length / scale : length;
  if (OwnerGroup && OwnerGroup->scale != 0) value /= OwnerGroup->scale;
  return value;
}
