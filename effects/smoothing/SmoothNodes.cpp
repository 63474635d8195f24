#include "effects/smoothing/SmoothNodes.h"

#include <cmath>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/PartIteration.h"

namespace {

bool IsLine(const VEC* v) { return v && (v->flags & VT_LINE) && !(v->flags & VT_START); }

// The distance of p from the line through a and b (from a when they meet).
double DistanceFromLine(const FPOINT& p, const FPOINT& a, const FPOINT& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return p.DistanceTo(a);
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

// Calls the step on every present part with vectors, each inside its own
// undo action when asked; sums the answers.
template <typename Step>
int ForEachVectorPart(CBaseGraphic* graphic, bool recordUndo, Step step) {
  int total = 0;
  void* position = nullptr;
  while (CBaseGraphic* p = GetNextPart(graphic, position)) {
    CGraphic* part = p->GetGraphic();
    if (!part || !part->Vecs) continue;
    COVDeepAction* action =
        recordUndo ? new COVDeepAction("Revec", part, false, 0, __LINE__, __FILE__) : nullptr;
    double limit = part->scale != 0 ? 1.0 / part->scale : 1.0;
    total += step(*part->Vecs, limit);
    if (action) action->Commit();
    part->FlagRegen(0, 0, 0, 0);
  }
  return total;
}

}  // namespace

int SmoothNodesRevec(CBaseGraphic* graphic, double tolerance, int passes, bool recordUndo) {
  if (!graphic) return 0;
  return ForEachVectorPart(graphic, recordUndo, [&](VECLIST& list, double unit) {
    const double reach = tolerance * unit;
    // Where every node stood before the smoothing, so that the passes
    // together never take one farther than the tolerance.
    std::vector<std::pair<VEC*, FPOINT>> origin;
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) origin.emplace_back(v, v->end);
    int moved = 0;
    for (int pass = 0; pass < passes; ++pass) {
      for (auto& [v, home] : origin) {
        VEC* prev = list.GetPrev(v);
        VEC* next = list.GetNext(v);
        if (!IsLine(v) || !IsLine(next) || !prev || (v->flags & VT_END)) continue;
        FPOINT target(static_cast<float>((prev->end.x + next->end.x) / 2.0),
                      static_cast<float>((prev->end.y + next->end.y) / 2.0));
        double dx = target.x - home.x, dy = target.y - home.y;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d > reach) {
          target = FPOINT(static_cast<float>(home.x + dx * reach / d),
                          static_cast<float>(home.y + dy * reach / d));
        }
        if (target != v->end) {
          v->end = target;
          ++moved;
        }
      }
    }
    return moved;
  });
}

int SmoothNodesRevec2(CBaseGraphic* graphic, double tolerance, bool recordUndo) {
  if (!graphic) return 0;
  return ForEachVectorPart(graphic, recordUndo, [&](VECLIST& list, double unit) {
    const double reach = tolerance * unit;
    int removed = 0;
    VEC* v = list.GetFirst();
    while (v) {
      VEC* prev = list.GetPrev(v);
      VEC* next = list.GetNext(v);
      if (IsLine(v) && IsLine(next) && prev && !(v->flags & VT_END) &&
          DistanceFromLine(v->end, prev->end, next->end) < reach) {
        // The next line now runs from prev's end: the node goes.
        list.Remove(v);
        ++removed;
        v = next;
        continue;
      }
      v = next;
    }
    return removed;
  });
}
