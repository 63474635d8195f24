/*
 * Collects the lines a dimension handle can snap to and finds the best one, or the crossing of the
 * best two, near a point. Build refills the target list in a fixed order: page edges, bounds of
 * the graphics, then lines along their outlines. That order matters, because Add keeps the earlier
 * of two equal segments and Snap settles equal scores by it. Snap writes its working values into
 * the targets themselves, and its result points into the list, so a result must not be used after
 * the list changes.
 */
#include "editor/tools/DimensionSnapper.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "layers/Dimension.h"

namespace {

double Distance(const FPOINT& a, const FPOINT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool SameSegment(const LINESEG& a, const LINESEG& b) {
  return a.start == b.start && a.end == b.end;
}

DIMSNAPTARGET Line(DWORD flags, const FPOINT& from, const FPOINT& to, double angle,
                   const LINKID& link) {
  DIMSNAPTARGET t;
  t.line.flags = flags;
  t.line.x = from.x;
  t.line.y = from.y;
  t.line.angle = angle;
  t.link = link;
  t.segment.InitPoints(from, to);
  t.hasSegment = true;
  return t;
}

DIMSNAPTARGET Horizontal(float y, float left, float right, DWORD align, const LINKID& link) {
  return Line(kDimSnapHorizontal | align, FPOINT(left, y), FPOINT(right, y), 0, link);
}

DIMSNAPTARGET Vertical(float x, float bottom, float top, DWORD align, const LINKID& link) {
  return Line(kDimSnapVertical | align, FPOINT(x, bottom), FPOINT(x, top), kGuideVerticalAngle,
              link);
}

}  // namespace

// A set horizontal or vertical bit outweighs the angled bit.
bool DIMSNAPTARGET::IsAngled() const {
  return (line.flags & kDimSnapAngled) && !(line.flags & (kDimSnapHorizontal | kDimSnapVertical));
}

// Equality is exact and direction counts, so a segment with its ends swapped is a different one.
// The first target's flags and link survive; a target without a segment is stored unconditionally.
void CDimensionSnapper::Add(const DIMSNAPTARGET& target) {
  if (target.hasSegment)
    for (const DIMSNAPTARGET& t : targets_)
      if (t.hasSegment && SameSegment(t.segment, target.segment)) return;
  targets_.push_back(target);
}

// The edges carry an empty link and no alignment bits, as they belong to no graphic.
void CDimensionSnapper::AddPageEdges(float width, float height) {
  const LINKID none;
  Add(Vertical(0, 0, height, 0, none));
  Add(Horizontal(0, 0, width, 0, none));
  Add(Vertical(width, 0, height, 0, none));
  Add(Horizontal(height, 0, width, 0, none));
}

void CDimensionSnapper::AddGraphicEdges(const CGraphic& graphic) {
  const FRECT b = graphic.GetRotatedBounds();
  const FRECT base = graphic.GetTextRotatedBounds();
  const LINKID& id = graphic.LinkID;
  Add(Vertical(b.left, b.bottom, b.top, DIM_ALIGN_LEFT, id));
  Add(Vertical(b.right, b.bottom, b.top, DIM_ALIGN_RIGHT, id));
  Add(Horizontal(b.top, b.left, b.right, DIM_ALIGN_TOP, id));
  Add(Horizontal(b.bottom, b.left, b.right, DIM_ALIGN_BOTTOM, id));
  // When this line has the same ends as the bottom edge, Add drops it and the target keeps
  // DIM_ALIGN_BOTTOM.
  Add(Horizontal(base.bottom, base.left, base.right, DIM_ALIGN_BASELINE, id));
}

void CDimensionSnapper::AddVertexLines(const CGraphic& graphic, bool diagonal) {
  if (!graphic.Vecs) return;
  bool havePrevious = false;
  FPOINT previous;
  for (VEC* v = graphic.Vecs->GetFirst(); v; v = graphic.Vecs->GetNext(v)) {
    if (v->flags == VT_NEWPART) {
      // Without this reset, a line would join the last point of one part to the first of the next.
      havePrevious = false;
      continue;
    }
    const FPOINT p = graphic.LocalToLayoutPoint(v->end.x, v->end.y);
    if ((v->flags & VT_LINE) && havePrevious && !(p == previous)) {
      // The test is exact and uses layout coordinates, so an edge that rotation leaves slightly
      // off an axis counts as diagonal.
      if (p.x == previous.x)
        Add(Vertical(p.x, std::fmin(p.y, previous.y), std::fmax(p.y, previous.y), 0,
                     graphic.LinkID));
      else if (p.y == previous.y)
        Add(Horizontal(p.y, std::fmin(p.x, previous.x), std::fmax(p.x, previous.x), 0,
                       graphic.LinkID));
      else if (diagonal)
        Add(Line(kDimSnapAngled, previous, p, previous.AngleTo(p), graphic.LinkID));
    }
    // Elements without VT_LINE add no target, but their end still starts the next line.
    previous = p;
    havePrevious = true;
  }
}

// vertexSnap is read and written: it comes back false when the vertex pass runs over limitMs. The
// clock is read after each graphic, so one complex graphic can overrun the limit.
void CDimensionSnapper::Build(const CEditorLink& editor, float pageWidth, float pageHeight,
                              bool& vertexSnap, bool diagonal, double limitMs) {
  Clear();
  AddPageEdges(pageWidth, pageHeight);
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (!(g->Flags2 & PF2_DIMENSION)) AddGraphicEdges(*g);
  if (!vertexSnap) return;
  const std::size_t before = targets_.size();
  const auto start = std::chrono::steady_clock::now();
  position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (g->Flags2 & PF2_DIMENSION) continue;
    AddVertexLines(*g, diagonal);
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    if (ms > limitMs) {
      // Too many elements to follow at the mouse's pace: the bounds stay.
      vertexSnap = false;
      // Drops the vertex lines of all graphics, including those already finished, so no graphic is
      // favoured over another.
      Truncate(before);
      return;
    }
  }
}

CDimensionSnapper::Result CDimensionSnapper::Snap(const FPOINT& p, double tolerance) {
  std::vector<DIMSNAPTARGET*> hits;
  for (DIMSNAPTARGET& t : targets_) {
    const FPOINT foot = t.line.Project(p);
    const double fromCursor = Distance(p, foot);
    t.snapped = foot;
    t.hit = fromCursor <= tolerance;
    if (!t.hit) {
      // Misses are reset too, since the targets still hold values from the previous call.
      t.score = 0;
      t.endDistance = t.cursorDistance = 5000000;
      continue;
    }
    t.cursorDistance = fromCursor;
    t.endDistance = t.hasSegment ? std::fmin(Distance(foot, t.segment.start),
                                             Distance(foot, t.segment.end))
                                 : 0;
    // A point right on a line's end scores highest; the sum is never let
    // reach 0.
    t.score = 1 / std::fmax(t.endDistance + t.cursorDistance, 1e-9);
    hits.push_back(&t);
  }
  Result r;
  if (hits.empty()) return r;
  std::stable_sort(hits.begin(), hits.end(), [](const DIMSNAPTARGET* a, const DIMSNAPTARGET* b) {
    return a->score > b->score;
  });
  r.snapped = true;
  r.first = hits[0];
  r.point = hits[0]->snapped;
  r.flags = hits[0]->line.flags;
  if (hits.size() < 2) return r;
  const DIMSNAPTARGET* second = hits[1];
  FPOINT crossing;
  // The remainder treats angles half a turn apart as parallel, such as 0 and pi. Then the best
  // line alone decides; a third hit is not tried.
  if (std::fabs(std::remainder(second->line.angle - r.first->line.angle, kPiExact)) < 1e-9 ||
      !Guideline::Intersect(r.first->line, second->line, crossing))
    return r;
  // Two lines that cross: a vertical line's x is exact, and so is a
  // horizontal one's y.
  for (const DIMSNAPTARGET* t : {r.first, second}) {
    if (t->line.flags & kDimSnapVertical) crossing.x = t->line.x;
    if (t->line.flags & kDimSnapHorizontal) crossing.y = t->line.y;
  }
  r.point = crossing;
  r.second = second;
  r.flags |= second->line.flags;
  return r;
}
