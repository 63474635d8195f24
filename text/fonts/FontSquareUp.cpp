/*
 * Straightens a character's outline by moving end points. SquareUpOutline walks the elements once,
 * remembering the two before the current one and the start of the loop. Each line is handed to
 * SquareAgainst, which may move the line's own end and the end of the element before it. The start
 * is snapped first and then stays fixed, so the closing line is fitted by moving its predecessor's
 * end.
 */
#include "text/fonts/FontSquareUp.h"

#include <cmath>

#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr double kPi = 3.14159265358979323846;
constexpr float kCapitalLine = 10;
// The handle record of an outline: not squared.
constexpr DWORD kHandleRecord = 0x80;

// With a snap of 0.06, -0.05 becomes 0 and 9.95 becomes 10, while 5 is unchanged.
float Snapped(float y, double snap) {
  if (std::fabs(y) < snap) return 0;
  if (std::fabs(y - kCapitalLine) < snap) return kCapitalLine;
  return y;
}

bool Near(double angle, double target, double tolerance) {
  return std::fabs(angle - target) < tolerance;
}
bool IsVertical(double angle, double t) {
  return Near(angle, kPi / 2, t) || Near(angle, 3 * kPi / 2, t);
}
bool IsHorizontal(double angle, double t) {
  // Zero and a full turn are the same direction, and a line leaning slightly below horizontal can
  // come out near either value.
  return Near(angle, 0, t) || Near(angle, 2 * kPi, t) || Near(angle, kPi, t);
}

// Squares the line e against the element before it (p, whose own
// predecessor is before), the loop starting at start.
void SquareAgainst(VEC& e, VEC& p, const VEC* before, const VEC& start, double t, double snap) {
  if (!(e.flags & VT_LINE)) return;
  if (e.flags & VT_END) {
    // The closing line runs from p's end back to the loop's start.
    const double angle = p.end.AngleTo(start.end);
    FPOINT moved = p.end;
    if (IsVertical(angle, t))
      moved.x = start.end.x;
    else if (IsHorizontal(angle, t))
      moved.y = start.end.y;
    // The closing line's own end is the loop's start, so only the point where it begins can move.
    p.SetEndPoint(moved, before);
    return;
  }
  FPOINT from = p.end;
  from.y = Snapped(from.y, snap);
  FPOINT to = e.end;
  to.y = Snapped(to.y, snap);
  const double angle = from.AngleTo(to);
  if (IsVertical(angle, t))
    to.x = from.x;
  else if (IsHorizontal(angle, t))
    to.y = from.y;
  // The predecessor is set first because e's end is then set relative to it. Its snapped y is
  // stored even when the line is neither vertical nor horizontal.
  p.SetEndPoint(from, before);
  e.SetEndPoint(to, &p);
}

}  // namespace

SquareUpSettings SquareUpSettings::Read() {
  SquareUpSettings settings;
  // Without a settings store the defaults of the struct apply.
  if (CSettingsStore2* store = CurrentSettingsStore) {
    float value = 0;
    settings.maxAngleDegrees = store->GetFloat(&value, "MaxAngle", "1");
    settings.ySnap = store->GetFloat(&value, "YSnap", ".06");
  }
  return settings;
}

void SquareUpOutline(VECLIST& outline, const SquareUpSettings& settings) {
  // One degree is about 0.01745 radians. A line from (0, 0) to (10, 0.1) leans about 0.57 degrees,
  // so its end drops to y = 0.
  const double t = settings.maxAngleDegrees / kDegreesPerRadian;
  const double snap = settings.ySnap;
  VEC* before = nullptr;
  VEC* previous = nullptr;
  VEC* start = nullptr;
  for (VEC* e = outline.GetFirst(); e; e = outline.GetNext(e)) {
    if (e->flags & VT_START) {
      start = e;
      e->end.y = Snapped(e->end.y, snap);
    } else if (e->flags != kHandleRecord && previous && start) {
      SquareAgainst(*e, *previous, before, *start, t, snap);
      // The start may have been snapped, so the closing element, line or curve, is made to end
      // exactly on it.
      if (e->flags & VT_END) e->SetEndPoint(start->end, previous);
    }
    before = previous;
    previous = e;
  }
}

void SquareUpCharacter(CGraphic& character, const SquareUpSettings& settings) {
  character.FlagRegen(0, 0, 0, 0);
  if (character.Vecs) SquareUpOutline(*character.Vecs, settings);
  character.Update(0, 0);
}
