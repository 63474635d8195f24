/*
 * Tests how outline edges join and measures them. Follows and Precedes mirror each other: each
 * looks for a line of the other edge that touches this edge's end or start and passes the angle
 * between them to TakeTurn.
 */
#include "led/live/StrokeEdge.h"

#include "geometry/curves/Angles.h"

namespace {

bool SameSign(double a, double b) { return (a >= 0) == (b >= 0); }

// The turn is taken unless a turn was given and the new one has the other
// sign.
bool TakeTurn(double& turn, double candidate) {
  // With a turn of 30 given, -10 is refused and 30 stays, while 10 replaces it.
  if (turn != kStrokeUnset && !SameSign(turn, candidate)) return false;
  turn = candidate;
  return true;
}

}  // namespace

bool StrokeEdge::ContainsLine(const StrokeLine& line) const {
  for (const StrokeLine& l : lines)
    if (l.SameCoordinates(line)) return true;
  return false;
}

bool StrokeEdge::IsSameEdge(const StrokeEdge& other) const {
  if (lines.size() != other.lines.size()) return false;
  // Two empty edges count as the same; front and back below need at least one line.
  if (lines.empty()) return true;
  return lines.front().start == other.lines.front().start &&
         lines.back().end == other.lines.back().end;
}

bool StrokeEdge::Follows(const StrokeEdge& other, double& turn) const {
  if (lines.empty()) return false;
  const StrokeLine& last = lines.back();
  // The first line that touches decides: if its turn is refused, later lines are not tried.
  for (const StrokeLine& l : other.lines)
    if (l.start == last.end) return TakeTurn(turn, AngleDifference(last.angle, l.angle));
  return false;
}

bool StrokeEdge::Precedes(const StrokeEdge& other, double& turn) const {
  if (lines.empty()) return false;
  const StrokeLine& first = lines.front();
  for (const StrokeLine& l : other.lines)
    if (l.end == first.start) return TakeTurn(turn, AngleDifference(l.angle, first.angle));
  return false;
}

double StrokeEdge::Length() const {
  double sum = 0;
  for (const StrokeLine& l : lines) sum += l.Length();
  return sum;
}
