/*
 * Gathers edges into strokes and, separately, measures a stroke from radars cast from one point.
 * CollectNext takes one group per call and marks it in the shared edge list, so calls on fresh
 * strokes work through that list until one returns false. The other methods read the edges and
 * caps it stored as pointers into the list, which must not be resized meanwhile.
 */
#include "led/live/LetterStroke.h"

#include <cmath>

#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"

namespace {

constexpr double kHalfPiTen = 1.570796327;
constexpr double kDegreesPerRadian = 57.29577950560105;

// Zero counts as positive: 0 and 5 match, 0 and -5 do not.
bool SameSign(double a, double b) { return (a >= 0) == (b >= 0); }

}  // namespace

bool CLetterStroke::CollectNext(std::vector<StrokeEdge>& all) {
  // 1. The first edge not yet collected and its sisters.
  int collected = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].collected) continue;
    StrokeEdge& first = all[i];
    first.collected = 1;
    edges.push_back(&first);
    ++collected;
    TraceMsg("edge[%d] at %p marked as collected", static_cast<int>(i), static_cast<void*>(&first));
    for (std::size_t j = 0; j < all.size(); ++j) {
      if (j == i || all[j].collected || all[j].SisterID != first.ID) continue;
      all[j].collected = 1;
      edges.push_back(&all[j]);
      ++collected;
      TraceMsg("edge2[%d] at %p marked as collected", static_cast<int>(j),
               static_cast<void*>(&all[j]));
    }
    break;
  }
  // 2. Same-turn bytes.
  for (std::size_t i = 1; i < all.size(); ++i)
    all[i - 1].sameTurn = SameSign(all[i - 1].turn, all[i].turn) ? 1 : 0;
  // 3. Caps.
  for (StrokeEdge& e : all) {
    // The whole list is tested, including edges collected by earlier strokes; among several
    // matches the last one wins.
    const StrokeEdge* follower = nullptr;
    const StrokeEdge* predecessor = nullptr;
    for (StrokeEdge* q : edges) {
      if (q->IsSameEdge(e)) continue;
      double turn = kHalfPiTen;
      if (e.Follows(*q, turn)) follower = q;
      if (e.Precedes(*q, turn)) predecessor = q;
    }
    if (!follower && !predecessor) continue;
    // A missing neighbour gives 1 and so cannot make a cap; an edge or neighbour without lines
    // gives 0 and does.
    auto ratio = [&e](const StrokeEdge* other) {
      if (!other) return 1.0;
      if (e.lines.empty() || other->lines.empty()) return 0.0;
      const double length = other->Length();
      return length > 0 ? e.Length() / length : 0.0;
    };
    const double r1 = ratio(follower);
    const double r2 = predecessor ? ratio(predecessor) : r1;
    // Length 3 beside 10 gives 0.3, a cap; 9 beside 10 gives 0.9, none. One low ratio is enough.
    if (r1 < 0.8 || r2 < 0.8) {
      e.cap = 1;
      caps.push_back(&e);
    }
  }
  return collected > 0;
}

void CLetterStroke::CollectLines() {
  lines.clear();
  for (const StrokeEdge* e : edges) lines.insert(lines.end(), e->lines.begin(), e->lines.end());
}

StrokeEdge* CLetterStroke::FindEdgeOfLine(const StrokeLine& line) const {
  for (StrokeEdge* e : edges)
    if (e->ContainsLine(line)) return e;
  return nullptr;
}

// Lines are compared in order, so the same lines in another sequence do not match.
bool CLetterStroke::HasCapLike(const StrokeEdge& edge) const {
  for (const StrokeEdge* c : caps) {
    if (c->lines.size() != edge.lines.size()) continue;
    bool equal = true;
    for (std::size_t i = 0; equal && i < edge.lines.size(); ++i)
      equal = c->lines[i] == edge.lines[i];
    if (equal) return true;
  }
  return false;
}

bool FindShortestOpposingRadars(const std::vector<StrokeLine>& radars, float& ratio, FPOINT& centre,
                                double maxRatio, double minAngleDegrees, double* halfWidth) {
  TraceMsg("FindShortestOpposingRadars()");
  if (radars.size() < 2) return false;
  const StrokeLine& reference = radars.front();
  const double minAngle = minAngleDegrees / kDegreesPerRadian;
  const StrokeLine* best = nullptr;
  // Starting at the minimum makes it a strict threshold; on a tie the earlier radar stays.
  double bestDifference = minAngle;
  for (std::size_t i = 1; i < radars.size(); ++i) {
    const double d = std::fabs(AngleDifference(reference.angle, radars[i].angle));
    if (d > bestDifference) {
      bestDifference = d;
      best = &radars[i];
      TraceMsg("Most opposite angle so far: %.3f", d * kDegreesPerRadian);
    }
  }
  if (!best) return false;
  TraceMsg("Using most opposite angle so far: %.3f", bestDifference * kDegreesPerRadian);
  centre = FPOINT((reference.end.x + best->end.x) / 2, (reference.end.y + best->end.y) / 2);
  const double other = best->Length();
  double r = other > 0 ? reference.Length() / other : 1.0;
  // Lengths 4 and 10 give 0.4, turned into 2.5; a zero length on either side ends as 1.
  if (r < 1 && r > 0) r = 1 / r;
  if (r < 1) r = 1;
  // Only a zero value is filled, so a width found by an earlier probe is kept.
  if (halfWidth && r < maxRatio && *halfWidth == 0) *halfWidth = reference.end.DistanceTo(centre);
  ratio = static_cast<float>(r);
  return true;
}
