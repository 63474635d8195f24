// Fitting arcs to runs of lines: digitized, vectorized and offset outlines
// arrive as long runs of short lines; each run that one arc fits becomes
// that arc.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/logs/Trace.h"
#include "core/Units.h"
#include "geometry/curves/ArcFit.h"
#include "geometry/veclist.h"

namespace {

constexpr double kMaxTurn = 0.5235987756666667;   // 30 degrees between window lines
constexpr double kMaxSweep = 2.6179938783333334;  // 150 degrees for one arc
constexpr double kMaxChordRatio = 2.0;            // longest to shortest chord
constexpr double kMaxHalfRatio = 5.0;             // between the window's two halves
constexpr double kNoChord = 10000000.0;

}  // namespace

bool FitArcToPoints(VEC* const* elements, int n, double slop, ARC* out, bool chordCheck) {
  if (!elements || n < 3) return false;
  auto point = [elements](int i) { return elements[i]->end; };
  if (chordCheck) {
    double longest = 0, shortest = kNoChord;
    FPOINT kept = point(0);
    for (int i = 1; i < n; ++i) {
      FPOINT p = point(i);
      if (p.x == kept.x && p.y == kept.y) continue;
      double d = kept.DistanceTo(p);
      longest = std::max(longest, d);
      shortest = std::min(shortest, d);
      kept = p;
    }
    if (longest / shortest > kMaxChordRatio) return false;
  }
  FPOINT first = point(0), middle = point(n / 2), last = point(n - 1);
  double d1 = first.DistanceTo(middle), d2 = middle.DistanceTo(last);
  if (d1 == 0 || d2 == 0) return false;
  if (std::max(d1, d2) / std::min(d1, d2) > kMaxHalfRatio) return false;
  ARC arc(first, middle, last);
  float radius = static_cast<float>(arc.radius);
  for (int j = 0; j < n - 1; ++j) {
    double deviation = std::fabs(arc.centre.DistanceTo(point(j)) - radius);
    if (deviation > slop) {
      TraceMsg("rejecting arc with slop of %s (%s)", FormatUnitsRing(deviation, false),
               FormatUnitsRing(slop, false));
      return false;
    }
  }
  if (out) *out = arc;
  return true;
}

VEC* VECLIST::ReplaceVecs(VEC* first, int count) {
  if (!first || count < 1) return nullptr;
  FPOINT start = first->end;
  FPOINT middle = start;
  int middleIndex = count / 2;  // counted with first as 0
  FPOINT previous = start;
  for (int i = 1; i < count; ++i) {
    VEC* v = GetNext(first);
    if (!v) break;
    TraceMsg("ReplaceVecs: Deleting vec of length %.5f", v->Length(previous));
    if (i == middleIndex) middle = v->end;
    previous = v->end;
    Remove(v);
  }
  VEC* arc = GetNext(first);
  if (!arc) return nullptr;
  DWORD endBit = arc->flags & VT_END;
  arc->SetArcFrom3Points(start, middle, arc->end, VT_ARC);
  arc->flags |= endBit;
  return arc;
}

// The window holds the element before the run (where the arc starts) and
// then the run's lines. A window of four entries that fits no arc, or that
// fits but cannot grow, slides on by one element. A window that fitted and
// may grow takes the next line; when growth stops, the last window that
// fitted is replaced by one arc and the next window begins at that arc.
void VECLIST::LinesToArcs(float tolerance, float longest, float second, ARC* out, bool chordCheck) {
  double slop = second >= 0 ? std::min(tolerance, second) : tolerance;
  std::vector<VEC*> window;
  bool grown = false;  // a window of this run fitted and could grow
  ARC fitted;
  VEC* e = GetFirst();
  while (e) {
    VEC* next = GetNext(e);
    if (e->IsStart() || !e->IsLine()) {
      window.assign(1, e);
      grown = false;
      e = next;
      continue;
    }
    if (longest != 0 && !window.empty() && window.size() < 4 &&
        window.back()->end.DistanceTo(e->end) > longest) {
      window.assign(1, e);
      grown = false;
      e = next;
      continue;
    }
    window.push_back(e);
    if (window.size() < 4) {
      e = next;
      continue;
    }
    if (!next) TraceMsg("next = NULL - last node");
    ARC arc;
    bool fits =
        FitArcToPoints(window.data(), static_cast<int>(window.size()), slop, &arc, chordCheck);
    double turn = 0;
    if (next) turn = e->JointAngle(window[window.size() - 2], next, 0);
    bool sweepOk = std::fabs(arc.sweep) <= kMaxSweep;
    if (fits && sweepOk && next && next->IsLine() && !e->IsEnd() && turn <= kMaxTurn) {
      grown = true;
      fitted = arc;
      e = next;
      continue;
    }
    if (!grown) {
      // The first window of the run is of no use: slide on by one.
      VEC* anchor = window.front();
      window.clear();
      e = GetNext(anchor);
      continue;
    }
    // The run ends. The whole window is replaced when it fitted (its inner
    // joints were all tested as it grew), else the one before it.
    int count = static_cast<int>(window.size()) - 2;
    if (fits && sweepOk) {
      count = static_cast<int>(window.size()) - 1;
      fitted = arc;
    }
    VEC* made = ReplaceVecs(window.front(), count);
    if (out) *out = fitted;
    grown = false;
    window.clear();
    e = made;
  }
}
