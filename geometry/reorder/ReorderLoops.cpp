// Loop nesting order: every loop after the loops nested in it, the end of
// each outermost loop marked VT_NEWPOLY, and directions alternating with
// the nesting depth (clockwise outside). The LED letters and every other
// consumer of holes and islands rely on this order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/ProgressSink.h"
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
// The steps the pass shows on a progress display's second bar.
constexpr int kReorderSteps = 8;

PLNODE* NextNode(LIST* polyline, PLNODE* n) { return static_cast<PLNODE*>(polyline->GetNext(n)); }

// One straight piece of a loop's polyline, with the loop's place in the
// records.
struct Piece {
  FPOINT a;
  FPOINT b;
  float minX;
  float maxX;
  std::uint32_t loop = 0;
};

// Appends the pieces between consecutive points of a loop of the polyline,
// up to its VT_END node; nodes of EMF Bezier control points are passed over
// when asked.
void AppendLoopPieces(const std::vector<PLNODE*>& points, bool skipEmfBeziers,
                      std::vector<Piece>& pieces, std::uint32_t loop = 0) {
  const PLNODE* prev = nullptr;
  for (const PLNODE* n : points) {
    if (skipEmfBeziers && (n->flags & VT_EMF_BEZIER) && !(n->flags & VT_LINE)) continue;
    if (prev) {
      pieces.push_back(Piece{prev->pt, n->pt, std::min(prev->pt.x, n->pt.x),
                             std::max(prev->pt.x, n->pt.x), loop});
    }
    prev = n;
  }
}

std::vector<Piece> LoopPieces(const std::vector<PLNODE*>& points, bool skipEmfBeziers) {
  std::vector<Piece> pieces;
  AppendLoopPieces(points, skipEmfBeziers, pieces);
  return pieces;
}

// The pieces of a pass's loops in the crossing check's order, kept from one
// check to the next: the checks of a pass's later rounds, over fewer loops,
// sort nothing.
struct LoopPieceOrder {
  std::vector<Piece> sorted;
  // The last check found no crossing. A later check, of the pieces of fewer
  // loops in the same order, tests only pairs that check tested, so it
  // finds none either.
  bool clear = false;
};

// True when two pieces of the loops (those not marked in gone, when given)
// cross (within a loop or between loops). The pieces are swept in order of
// their smallest x, so only those whose x ranges overlap are tested; and
// they are filed by horizontal bands (about three entries a piece), each
// band swept on its own, so that only pieces whose y ranges reach a common
// band are tested: pieces whose y ranges do not meet cannot cross. With the
// order empty, it gets the pieces of the loops not gone, sorted; otherwise
// the pieces of the loops gone since are passed over, the others keeping
// their order. gone only grows from one check to the next.
bool LoopsHaveCrossings(const std::vector<ROLOOP>& loops, LoopPieceOrder& order,
                        const std::vector<char>* gone = nullptr) {
  if (order.clear) return false;
  std::vector<Piece>& sorted = order.sorted;
  auto isGone = [gone](std::size_t k) { return gone && (*gone)[k]; };
  std::vector<Piece> kept;
  const bool filter = !sorted.empty();
  if (!filter) {
    std::size_t points = 0;
    for (std::size_t k = 0; k < loops.size(); ++k) {
      if (!isGone(k)) points += loops[k].points.size();
    }
    sorted.reserve(points);
    for (std::size_t k = 0; k < loops.size(); ++k) {
      if (isGone(k)) continue;
      AppendLoopPieces(loops[k].points, false, sorted, static_cast<std::uint32_t>(k));
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Piece& l, const Piece& r) { return l.minX < r.minX; });
  } else {
    kept.reserve(sorted.size());
    for (const Piece& p : sorted) {
      if (!isGone(p.loop)) kept.push_back(p);
    }
  }
  const std::vector<Piece>& all = filter ? kept : sorted;
  double low = 0, high = 0, spans = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const double y0 = std::min(all[i].a.y, all[i].b.y), y1 = std::max(all[i].a.y, all[i].b.y);
    low = i == 0 ? y0 : std::min(low, y0);
    high = i == 0 ? y1 : std::max(high, y1);
    spans += y1 - y0;
  }
  // About one band for every eight pieces, fewer where tall pieces would be
  // filed in many.
  const double n = static_cast<double>(all.size());
  double count = n / 8;
  if (spans > 0) count = std::min(count, 2 * n * (high - low) / spans);
  int bands = 1;
  if (high - low > 0 && std::isfinite(high - low) && std::isfinite(count))
    bands = static_cast<int>(std::clamp(std::floor(count), 1.0, 65536.0));
  const double height = (high - low) / bands;
  auto Band = [&](double y) {
    if (bands <= 1) return 0;
    return BandIndex((y - low) / height, bands);
  };
  // Each band's pieces in ascending order, the bands one after another in
  // one array: counted first, then filed.
  std::vector<std::uint32_t> bandStart(static_cast<std::size_t>(bands) + 1, 0);
  std::vector<std::pair<int, int>> reach(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    reach[i] = {Band(std::min(all[i].a.y, all[i].b.y)), Band(std::max(all[i].a.y, all[i].b.y))};
    for (int k = reach[i].first; k <= reach[i].second; ++k)
      ++bandStart[static_cast<std::size_t>(k) + 1];
  }
  for (std::size_t k = 1; k < bandStart.size(); ++k) bandStart[k] += bandStart[k - 1];
  std::vector<std::uint32_t> filed(bandStart.back());
  std::vector<std::uint32_t> fill(bandStart.begin(), bandStart.end() - 1);
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (int k = reach[i].first; k <= reach[i].second; ++k)
      filed[fill[static_cast<std::size_t>(k)]++] = static_cast<std::uint32_t>(i);
  }
  for (std::size_t b = 0; b + 1 < bandStart.size(); ++b) {
    const std::uint32_t* band = filed.data() + bandStart[b];
    const std::size_t size = bandStart[b + 1] - bandStart[b];
    for (std::size_t i = 0; i < size; ++i) {
      const Piece& p = all[band[i]];
      for (std::size_t j = i + 1; j < size && all[band[j]].minX < p.maxX; ++j) {
        const Piece& q = all[band[j]];
        if (SegmentsCross(p.a, p.b, q.a, q.b)) return true;
      }
    }
  }
  order.clear = true;
  return false;
}

// The loops filed, in list order, under the cells of a grid over all their
// bounds (about one cell a loop) that their bounds overlap. The cell of a
// coordinate is monotone in it, so a loop whose bounds hold a point is filed
// in that point's cell. Loops whose bounds are not numbers hold nothing and
// are filed nowhere.
class CornerGrid {
 public:
  explicit CornerGrid(const std::vector<ROLOOP>& loops) {
    bool any = false;
    for (const ROLOOP& r : loops) {
      if (!Usable(r.bounds)) continue;
      if (!any) {
        left_ = r.bounds.left, bottom_ = r.bounds.bottom, right_ = r.bounds.right, top_ = r.bounds.top;
        any = true;
      }
      left_ = std::min(left_, static_cast<double>(r.bounds.left));
      bottom_ = std::min(bottom_, static_cast<double>(r.bounds.bottom));
      right_ = std::max(right_, static_cast<double>(r.bounds.right));
      top_ = std::max(top_, static_cast<double>(r.bounds.top));
    }
    const double w = right_ - left_, h = top_ - bottom_;
    const double wanted = std::max<double>(1, static_cast<double>(loops.size()));
    if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) {
      const double side = std::sqrt(w * h / wanted);
      columns_ = static_cast<int>(std::clamp(std::floor(w / side), 1.0, 1024.0));
      rows_ = static_cast<int>(std::clamp(std::floor(h / side), 1.0, 1024.0));
    }
    width_ = columns_ > 1 ? w / columns_ : 0;
    height_ = rows_ > 1 ? h / rows_ : 0;
    cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    for (std::size_t k = 0; k < loops.size(); ++k) {
      const FRECT& b = loops[k].bounds;
      if (!Usable(b)) continue;
      const int i1 = Column(b.right), j0 = Row(b.bottom), j1 = Row(b.top);
      for (int i = Column(b.left); i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) cells_[Cell(i, j)].push_back(k);
    }
  }
  const std::vector<std::size_t>& At(double x, double y) const {
    static const std::vector<std::size_t> none;
    if (std::isnan(x) || std::isnan(y)) return none;
    return cells_[Cell(Column(x), Row(y))];
  }

 private:
  static bool Usable(const FRECT& b) {
    return !std::isnan(b.left) && !std::isnan(b.right) && !std::isnan(b.bottom) &&
           !std::isnan(b.top);
  }
  static int Index(double v, double origin, double size, int count) {
    if (count <= 1) return 0;
    return BandIndex((v - origin) / size, count);
  }
  int Column(double x) const { return Index(x, left_, width_, columns_); }
  int Row(double y) const { return Index(y, bottom_, height_, rows_); }
  std::size_t Cell(int i, int j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(j);
  }

  double left_ = 0, bottom_ = 0, right_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<std::size_t>> cells_;
};

// Marks the loop deleted, each element first appended to the destination
// when one is given.
void DeleteLoopInto(VECLIST& list, VEC* start, VECLIST* destination) {
  list.MoveLoopTo(start, destination, false);
}

// Reverses the loop and measures it again. Reversing rebuilds the end
// element; an outline group's end mark survives it.
void ReverseKeepingGroupEnd(VECLIST& list, VEC* start) {
  VEC* end = list.FindLoopEnd(start);
  const bool groupEnd = end && (end->flags & VT_NEWPOLY) && end->IsEnd();
  list.ReverseLoop(start);
  if (groupEnd) {
    if (VEC* newEnd = list.FindLoopEnd(start)) newEnd->flags |= VT_NEWPOLY;
  }
  list.CalcLoopDirection(start);
}

// Loops up to this many are checked pair by pair for bounds that hold
// another's before their records are made.
constexpr std::size_t kFlatCheckLimit = 64;

// The bounds of every loop as BuildLoopRecords takes them from the list's
// chord polyline, without making it: a node for every start or line element
// (and an unended new-part mark), arc and Bezier, at its end point, from a
// loop's start up to its end or the next start. Empty when the loops are
// more than the limit.
std::vector<std::pair<VEC*, FRECT>> ChordLoopBounds(VECLIST& list) {
  std::vector<std::pair<VEC*, FRECT>> loops;
  for (VEC* s = list.NextLoopStart(nullptr); s; s = list.NextLoopStart(s)) {
    if (loops.size() == kFlatCheckLimit) return {};
    FRECT b;
    b.SetOriginSize(s->end.x, s->end.y, 0, 0);
    for (VEC* v = s; v; v = list.GetNext(v)) {
      if (v != s && v->IsStart()) break;
      const bool node = (v->flags & (VT_START | VT_LINE | VT_ARC | VT_BEZIER)) ||
                        ((v->flags & VT_NEWPOLY) && !v->IsEnd());
      if (!node) continue;
      if (v->end.x < b.left) b.left = v->end.x;
      if (v->end.x > b.right) b.right = v->end.x;
      if (v->end.y < b.bottom) b.bottom = v->end.y;
      if (v->end.y > b.top) b.top = v->end.y;
      if (v->IsEnd()) break;
    }
    loops.emplace_back(s, b);
  }
  return loops;
}

bool BoundsHold(const FRECT& outer, const FRECT& inner) {
  return outer.left <= inner.left && outer.bottom <= inner.bottom && outer.right >= inner.right &&
         outer.top >= inner.top;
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

// One pass of ReorderVecListLoops. With later and settled given, a pass
// that only deleted loops goes on with the passes after it (the same flags,
// no polyline given) from its own records, for as long as they are what
// those passes would make: the kept loops are the same loops with the same
// points, so each keeps its containers less the deleted ones, in the same
// order, where the pass after it decides containment on the same terms
// (every point or not); where it decides on the other terms (the kept
// loops no longer cross), their containers are found again from the same
// records. later gets the passes so made that deleted
// something; settled is set when the last pass made deleted nothing, so
// that a pass run after it would change nothing either.
int ReorderPass(VECLIST& list, LIST* polyline, int flags, int* result, VECLIST* destination,
                CProgressSink* progress, int* later, bool* settled) {
  if (later) *later = 0;
  if (settled) *settled = false;

  // The steps on the second bar of the display that is open.
  if (progress && !progress->IsOpen()) progress = nullptr;
  const auto stepDone = [progress](int step) {
    if (progress) progress->SetPos2(step);
  };
  if (progress) progress->SetRange2(kReorderSteps);
  int deleted = 0;
  if (result) *result = 0;
  const bool corner = (flags & VECLIST::kReorderCornerMode) != 0;

  // In corner mode with a polyline of its own, where no loop's bounds hold
  // another's, no loop contains another: every loop is outermost, and
  // what the pass does comes down to the group marks and the directions,
  // with no polyline or loop records made.
  const bool ownPolyline =
      (flags & VECLIST::kReorderOwnPolyline) || !polyline || polyline->GetCount() == 0;
  if (corner && ownPolyline) {
    const std::vector<std::pair<VEC*, FRECT>> flat = ChordLoopBounds(list);
    bool nested = flat.empty();
    for (std::size_t i = 0; i < flat.size() && !nested; ++i)
      for (std::size_t j = 0; j < flat.size() && !nested; ++j)
        nested = i != j && BoundsHold(flat[i].second, flat[j].second);
    if (!nested) {
      stepDone(1);
      stepDone(2);
      stepDone(3);
      stepDone(4);
      if (!(flags & (VECLIST::kReorderDeleteOutOfSequence | VECLIST::kReorderNoMoves))) {
        for (const auto& l : flat)
          if (VEC* end = list.FindLoopEnd(l.first)) end->flags |= VT_NEWPOLY;
      }
      stepDone(5);
      for (const auto& l : flat) {
        VEC* start = l.first;
        list.CalcLoopDirection(start);
        if ((start->flags & (VT_CCW | VT_CW)) == VT_CW) continue;
        if (flags & VECLIST::kReorderDeleteOutOfSequence) {
          TraceMsg("   Deleting out of sequence loop");
          ++deleted;
          DeleteLoopInto(list, start, (flags & VECLIST::kReorderNoMoves) ? destination : nullptr);
          continue;
        }
        ReverseKeepingGroupEnd(list, start);
      }
      stepDone(6);
      stepDone(7);
      if (result) *result = deleted;
      return deleted;
    }
  }

  LIST* own = nullptr;
  LIST* poly = polyline;
  if (ownPolyline) {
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
  const bool small = list.GetCount() <= kAllPointsLimit;
  bool allPoints = false;
  // The crossing check's pieces, sorted once for this pass and its later
  // rounds.
  LoopPieceOrder sortedPieces;
  if (!corner)
    allPoints = list.GetCount() <= kAllPointsLimit || LoopsHaveCrossings(loops, sortedPieces);
  for (ROLOOP& r : loops) r.allPoints = allPoints;
  stepDone(1);

  // GetParentList: the loops whose bounds hold a loop's bounds hold its
  // lower left corner, so only those filed in that corner's cell are
  // compared, in list order as before.
  const CornerGrid grid(loops);
  for (ROLOOP& l : loops) {
    for (std::size_t k : grid.At(l.bounds.left, l.bounds.bottom)) {
      ROLOOP& c = loops[k];
      if (&c == &l || c.node == l.node) continue;
      if (c.BoundsInside(l) && c.Contains(l)) l.containers.push_back(&c);
    }
  }
  stepDone(2);
  // FindParents: the container with the most containers of its own.
  for (ROLOOP& l : loops) {
    for (ROLOOP* c : l.containers) {
      if (!l.parent || c->containers.size() > l.parent->containers.size()) l.parent = c;
    }
  }
  stepDone(3);
  // FindChildren: each child appended to its parent's chain, in list order.
  std::vector<ROLOOP*> lastChild(loops.size(), nullptr);
  for (ROLOOP& l : loops) {
    if (!l.parent) continue;
    ROLOOP*& last = lastChild[static_cast<std::size_t>(l.parent - loops.data())];
    (last ? last->nextSibling : l.parent->firstChild) = &l;
    last = &l;
  }

  stepDone(4);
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

  stepDone(5);
  // SetCorrectLoopDirection.
  const int loopCount = static_cast<int>(loops.size());
  // The loops deleted, kept only where the passes after this one are to be
  // made from its records.
  std::vector<char> gone(later ? loops.size() : 0, 0);
  auto markGone = [&gone, &loops](const ROLOOP& l) {
    if (!gone.empty()) gone[static_cast<std::size_t>(&l - loops.data())] = 1;
  };
  bool ring = false;
  for (ROLOOP& l : loops) {
    int depth = 0;
    if (!l.CalcDepth(loopCount, depth)) {  // a nesting ring: leave the rest alone
      ring = true;
      break;
    }
    l.depth = depth;
    if ((flags & VECLIST::kReorderDeleteInner) && depth >= 1) {
      ++deleted;
      markGone(l);
      DeleteLoopInto(list, l.start, nullptr);
      continue;
    }
    list.CalcLoopDirection(l.start);
    const DWORD wanted = (depth & 1) ? VT_CCW : VT_CW;
    if ((l.start->flags & (VT_CCW | VT_CW)) != wanted) {
      if (flags & VECLIST::kReorderDeleteOutOfSequence) {
        TraceMsg("   Deleting out of sequence loop");
        ++deleted;
        markGone(l);
        DeleteLoopInto(list, l.start, (flags & VECLIST::kReorderNoMoves) ? destination : nullptr);
        continue;
      }
      // A loop left as it was keeps the direction and tangent marks of the
      // measure above, which depend on its geometry only.
      ReverseKeepingGroupEnd(list, l.start);
    }
  }

  stepDone(6);

  // Only deleted loops: nothing moved or reversed (the group marks and
  // reversals are left out with kReorderDeleteOutOfSequence).
  if (later && settled && own && !corner && (flags & VECLIST::kReorderDeleteOutOfSequence)) {
    int deletedNow = deleted;
    bool ringNow = ring;
    while (deletedNow > 0 && !ringNow) {
      // As the next pass would decide it: a small list stays small, fewer
      // elements may bring a large one under the limit, and the kept loops'
      // pieces are the ones it would test for crossings.
      const bool allPointsNext = small || list.GetCount() <= kAllPointsLimit ||
                                 LoopsHaveCrossings(loops, sortedPieces, &gone);
      auto isGone = [&](const ROLOOP* c) {
        return gone[static_cast<std::size_t>(c - loops.data())] != 0;
      };
      std::vector<ROLOOP*> kept;
      for (ROLOOP& l : loops) {
        if (!isGone(&l)) kept.push_back(&l);
      }
      if (allPointsNext == allPoints) {
        // The same terms: each kept loop keeps its containers less the
        // deleted ones.
        for (ROLOOP* l : kept) {
          l->containers.erase(std::remove_if(l->containers.begin(), l->containers.end(), isGone),
                              l->containers.end());
        }
      } else {
        // The kept loops no longer cross (or now do): containment is decided
        // on the other terms, among the kept loops, on the same records. A
        // loop whose bounds hold another's is filed in the cell of its lower
        // left corner in any grid, so the cells of this pass's grid give the
        // same containers in the same (list) order as a grid of the kept
        // loops.
        allPoints = allPointsNext;
        for (ROLOOP* l : kept) l->allPoints = allPoints;
        for (ROLOOP* l : kept) {
          l->containers.clear();
          for (std::size_t k : grid.At(l->bounds.left, l->bounds.bottom)) {
            ROLOOP& c = loops[k];
            if (gone[k] || &c == l || c.node == l->node) continue;
            if (c.BoundsInside(*l) && c.Contains(*l)) l->containers.push_back(&c);
          }
        }
      }
      for (ROLOOP* l : kept) {
        l->parent = nullptr;
        for (ROLOOP* c : l->containers) {
          if (!l->parent || c->containers.size() > l->parent->containers.size()) l->parent = c;
        }
      }
      deletedNow = 0;
      const int keptCount = static_cast<int>(kept.size());
      for (ROLOOP* l : kept) {
        int depth = 0;
        if (!l->CalcDepth(keptCount, depth)) {
          ringNow = true;
          break;
        }
        l->depth = depth;
        if ((flags & VECLIST::kReorderDeleteInner) && depth >= 1) {
          ++deletedNow;
          markGone(*l);
          DeleteLoopInto(list, l->start, nullptr);
          continue;
        }
        // Its direction as the pass that kept it measured it (the same
        // geometry gives the same direction and marks).
        const DWORD wanted = (depth & 1) ? VT_CCW : VT_CW;
        if ((l->start->flags & (VT_CCW | VT_CW)) != wanted) {
          TraceMsg("   Deleting out of sequence loop");
          ++deletedNow;
          markGone(*l);
          DeleteLoopInto(list, l->start, (flags & VECLIST::kReorderNoMoves) ? destination : nullptr);
        }
      }
      if (deletedNow > 0) ++*later;
    }
    *settled = deletedNow == 0;
  }

  LIST::Destroy(own);
  stepDone(7);
  if (result) *result = deleted;
  return deleted;
}

}  // namespace

int ReorderVecListLoops(VECLIST& list, LIST* polyline, int flags, int* result,
                        VECLIST* destination, CProgressSink* progress) {
  return ReorderPass(list, polyline, flags, result, destination, progress, nullptr, nullptr);
}

int ReorderVecListLoopsUntilSettled(VECLIST& list, int flags) {
  int rounds = 0;
  for (;;) {
    int later = 0;
    bool settled = false;
    if (ReorderPass(list, nullptr, flags, nullptr, nullptr, nullptr, &later, &settled) < 1) break;
    rounds += 1 + later;
    if (settled) break;
  }
  return rounds;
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
