// Loop nesting order: every loop after the loops nested in it, the end of
// each outermost loop marked VT_NEWPOLY, and directions alternating with
// the nesting depth (clockwise outside). The LED letters and every other
// consumer of holes and islands rely on this order.
#include <algorithm>
#include <vector>

#include "core/logs/Trace.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/reorder/ReorderLoops.h"
#include "geometry/reorder/roloop.h"
#include "geometry/RectTests.h"
#include "geometry/list.h"
#include "geometry/plnode.h"
#include "geometry/veclist.h"

namespace {

// The "Veclist" trace tag.
constexpr int kVeclistTag = 28;
// Lists up to this size decide containment on every point of a loop.
constexpr int kAllPointsLimit = 1000;
constexpr double kPassChordDegrees = 5.0;

PLNODE* NextNode(LIST* polyline, PLNODE* n) { return static_cast<PLNODE*>(polyline->GetNext(n)); }

// One straight piece of a loop's polyline.
struct Piece {
  FPOINT a;
  FPOINT b;
  float minX;
  float maxX;
};

// The pieces between consecutive points of each loop of the polyline, up
// to its VT_END node; nodes of EMF Bezier control points are passed over
// when asked.
std::vector<Piece> LoopPieces(const std::vector<PLNODE*>& points, bool skipEmfBeziers) {
  std::vector<Piece> pieces;
  const PLNODE* prev = nullptr;
  for (const PLNODE* n : points) {
    if (skipEmfBeziers && (n->flags & VT_EMF_BEZIER) && !(n->flags & VT_LINE)) continue;
    if (prev) {
      pieces.push_back(
          Piece{prev->pt, n->pt, std::min(prev->pt.x, n->pt.x), std::max(prev->pt.x, n->pt.x)});
    }
    prev = n;
  }
  return pieces;
}

// True when two pieces of the loops cross (within a loop or between
// loops). The pieces are swept in order of their smallest x, so only those
// whose x ranges overlap are tested.
bool LoopsHaveCrossings(const std::vector<ROLOOP>& loops) {
  std::vector<Piece> all;
  for (const ROLOOP& r : loops) {
    std::vector<Piece> p = LoopPieces(r.points, false);
    all.insert(all.end(), p.begin(), p.end());
  }
  std::sort(all.begin(), all.end(), [](const Piece& l, const Piece& r) { return l.minX < r.minX; });
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size() && all[j].minX < all[i].maxX; ++j) {
      if (SegmentsCross(all[i].a, all[i].b, all[j].a, all[j].b)) return true;
    }
  }
  return false;
}

// Marks the loop deleted, each element first appended to the destination
// when one is given.
void DeleteLoopInto(VECLIST& list, VEC* start, VECLIST* destination) {
  list.MoveLoopTo(start, destination, false);
}

// Moves every descendant of the loop before it: each child right before
// its parent in chain order, the child's own descendants before the child.
void PlaceChildren(VECLIST& list, ROLOOP& parent) {
  for (ROLOOP* c = parent.firstChild; c; c = c->nextSibling) {
    if (c->flags & ROLOOP_PLACED) continue;
    list.MoveLoopToBefore(c->start, parent.start);
    PlaceChildren(list, *c);
    c->flags |= ROLOOP_PLACED;
  }
}

}  // namespace

int ReorderVecListLoops(VECLIST& list, LIST* polyline, int flags, int* result,
                        VECLIST* destination) {
  int deleted = 0;
  if (result) *result = 0;
  const bool corner = (flags & VECLIST::kReorderCornerMode) != 0;

  LIST* own = nullptr;
  LIST* poly = polyline;
  if ((flags & VECLIST::kReorderOwnPolyline) || !poly || poly->GetCount() == 0) {
    own = corner ? list.ToChordPolyline() : list.ToPolyline(kPassChordDegrees);
    poly = own;
  }
  if (poly == polyline || !corner) {
    // Control points of EMF Beziers are no points of the outline. Loop
    // starts stay, whatever other bits they share, so that every loop
    // keeps its first node.
    for (auto* n = static_cast<PLNODE*>(poly->GetFirst()); n;) {
      const bool emf = (n->flags & VT_EMF_BEZIER) && !(n->flags & VT_LINE);
      if (emf && !(n->flags & VT_START)) {
        n = static_cast<PLNODE*>(poly->Remove(n));
      } else {
        n = NextNode(poly, n);
      }
    }
  }

  // GetLoopList.
  DWORD recordFlags = 0;
  if (flags & VECLIST::kReorderVertexInside) recordFlags |= ROLOOP_VERTEX_INSIDE;
  if (corner) recordFlags |= ROLOOP_CORNER_MODE;
  std::vector<ROLOOP> loops;
  BuildLoopRecords(list, poly, recordFlags, false, loops);
  bool allPoints = false;
  if (!corner) allPoints = list.GetCount() <= kAllPointsLimit || LoopsHaveCrossings(loops);
  for (ROLOOP& r : loops) r.allPoints = allPoints;

  // GetParentList.
  for (ROLOOP& l : loops) {
    for (ROLOOP& c : loops) {
      if (&c == &l || c.node == l.node) continue;
      if (c.BoundsInside(l) && c.Contains(l)) l.containers.push_back(&c);
    }
  }
  // FindParents: the container with the most containers of its own.
  for (ROLOOP& l : loops) {
    for (ROLOOP* c : l.containers) {
      if (!l.parent || c->containers.size() > l.parent->containers.size()) l.parent = c;
    }
  }
  // FindChildren.
  for (ROLOOP& l : loops) {
    if (!l.parent) continue;
    ROLOOP** link = &l.parent->firstChild;
    while (*link) link = &(*link)->nextSibling;
    *link = &l;
  }

  // SetParentChildOrder.
  if (!(flags & (VECLIST::kReorderDeleteOutOfSequence | VECLIST::kReorderNoMoves))) {
    for (ROLOOP& l : loops) {
      if (l.parent) continue;
      if (VEC* end = list.FindLoopEnd(l.start)) end->flags |= VT_NEWPOLY;
      for (PLNODE* n = NextNode(poly, l.node); n; n = NextNode(poly, n)) {
        if (n->flags & VT_END) {
          n->flags |= VT_NEWPOLY;
          break;
        }
      }
      PlaceChildren(list, l);
    }
  }

  // SetCorrectLoopDirection.
  const int loopCount = static_cast<int>(loops.size());
  for (ROLOOP& l : loops) {
    int depth = 0;
    if (!l.CalcDepth(loopCount, depth)) break;  // a nesting ring: leave the rest alone
    l.depth = depth;
    if ((flags & VECLIST::kReorderDeleteInner) && depth >= 1) {
      ++deleted;
      DeleteLoopInto(list, l.start, nullptr);
      continue;
    }
    list.CalcLoopDirection(l.start);
    const DWORD wanted = (depth & 1) ? VT_CCW : VT_CW;
    if ((l.start->flags & (VT_CCW | VT_CW)) != wanted) {
      if (flags & VECLIST::kReorderDeleteOutOfSequence) {
        TraceMsg("   Deleting out of sequence loop");
        ++deleted;
        DeleteLoopInto(list, l.start, (flags & VECLIST::kReorderNoMoves) ? destination : nullptr);
        continue;
      }
      // Reversing rebuilds the end element; an outline group's end mark
      // must survive it.
      VEC* end = list.FindLoopEnd(l.start);
      const bool groupEnd = end && (end->flags & VT_NEWPOLY) && end->IsEnd();
      list.ReverseLoop(l.start);
      if (groupEnd) {
        if (VEC* newEnd = list.FindLoopEnd(l.start)) newEnd->flags |= VT_NEWPOLY;
      }
    }
    list.CalcLoopDirection(l.start);
  }

  LIST::Destroy(own);
  if (result) *result = deleted;
  return deleted;
}

int DeleteLoopsCrossing(VECLIST& list, VECLIST& other, bool holesOnly) {
  list.ReorderLoops(nullptr, VECLIST::kReorderOwnPolyline, nullptr, nullptr);
  LIST* mine = list.ToPolyline(0);
  LIST* theirs = other.ToPolyline(0);
  std::vector<ROLOOP> a;
  std::vector<ROLOOP> b;
  BuildLoopRecords(list, mine, 0, false, a);
  BuildLoopRecords(other, theirs, 0, false, b);
  for (ROLOOP& lb : b) {
    const std::vector<Piece> pb = LoopPieces(lb.points, true);
    for (ROLOOP& la : a) {
      if (la.start == lb.start || (la.flags & ROLOOP_DELETE)) continue;
      if (holesOnly && !(la.start->flags & VT_CCW)) continue;
      if (!FRECT_Overlaps(la.bounds, lb.bounds)) continue;
      const std::vector<Piece> pa = LoopPieces(la.points, true);
      bool crosses = false;
      for (const Piece& x : pa) {
        for (const Piece& y : pb) {
          FPOINT at;
          if (IntersectLines(x.a, x.b, y.a, y.b, at, true)) {
            crosses = true;
            break;
          }
        }
        if (crosses) break;
      }
      if (crosses) la.flags |= ROLOOP_DELETE;
    }
  }
  for (ROLOOP& la : a) {
    if (la.flags & ROLOOP_DELETE) list.DeleteLoop(la.start, false);
  }
  LIST::Destroy(mine);
  LIST::Destroy(theirs);
  return 1;
}
