// The live LED tool's work on one light: turning it across its stroke,
// looking ahead of it, centring it in its stroke, and pulling lights toward
// their run neighbours until the wire between them fits.
#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "core/logs/TimedTrace.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/fpolar.h"
#include "graphics/Graphic.h"
#include "led/live/LiveLEDSettings.h"
#include "led/runs/LEDWire.h"
#include "ledtools/edit/LiveLEDTool.h"

namespace {

constexpr double kNinetyDegrees = kHalfPi;
// The forward fan stops one degree short of square to the light on each side, so it spans 178
// degrees in all.
constexpr double kEightyNineDegrees = 89 * kOneDegree;
// Two radars count as opposite walls of a stroke when they are less than this far from pointing in
// exactly opposite directions.
constexpr double kOppositeRadars = 30 * kOneDegree;
// The moves of one pull: each brings the mover 1% closer to its anchor.
constexpr int kPullMoves = 151;
constexpr int kPullMoves2 = 201;
// Moves compound: a distance of 10 becomes 9.9, then 9.801. After 151 moves about 22% of the
// distance is left, after 201 about 13%, so the move counts also bound how near a mover can come
// to its anchor.
constexpr double kPullFactor = 0.99;
// The wire calculation's factors while pulling.
constexpr float kWireGrow = 1.05f;
constexpr float kWireShrink = 0.95f;

// The wire there is between a light's module and the next: its max spacing
// less its length. A light's module stands in layout units, so the limit
// is taken as it is.
double WireLimit(const LEDLight& p) {
  return CLEDModule::GetMaxSpacing(&p.module) - p.module.GetLength();
}

// The wire from p's module to n's does not fit.
bool WireDoesNotFit(LEDLight& p, LEDLight& n, double limit, double factor = 1.0) {
  LEDWIRE wire;
  wire.CalcModuleWire(&p.module, &n.module, limit * factor, kWireGrow, kWireShrink, false);
  return wire.DoesNotFit();
}

// The light and its module at the point; the outline is not rebuilt.
void PlaceLight(LEDLight& light, const FPOINT& p) {
  light.x = p.x;
  light.y = p.y;
  light.module.x = p.x;
  light.module.y = p.y;
}

}  // namespace

// Without a light the result is one shared empty outline, so callers always get a valid reference.
// Otherwise it refers to the light's own outline, prepared against the part first when there is
// one, and must not outlive the light.
const LetterOutline& CLiveLEDTool::LightOutline(LEDLight* light) {
  static const LetterOutline none;
  if (!light) return none;
  if (m_pPart) light->PrepareOutline(*m_pPart);
  return light->outline;
}

// The geometry is rebuilt only when the angle really changes. Pass rebuild as true to force it for
// an equal angle. The light must not be null; the callers here test it first.
void CLiveLEDTool::TurnLight(LEDLight* light, double angle, bool rebuild) {
  if (angle == 0) TraceMsg("SetForwardAngle to 0");
  const bool changed = light->module.forward_angle != angle;
  light->module.forward_angle = angle;
  if (changed || rebuild) light->module.UpdateGeometry(1.0f);
}

void CLiveLEDTool::SetForwardAngleFromRadars(LEDLight* light, const LetterOutline& outline) {
  if (!light) return;
  std::vector<StrokeLine> radars;
  CastRadars(radars, outline.lines, light->x, light->y, kRadar4Degrees, false);
  // Outside the outline nothing answers: the light keeps its direction.
  if (radars.empty()) return;
  // Square to the first radar is taken as the direction along the stroke. That leaves two opposite
  // choices, and the one nearer to the present direction wins so that the light does not flip.
  // With a radar at 0 degrees the candidate is 90; a light facing 260 is 170 away from it, so it
  // gets 270 instead.
  double a = AddAngles(radars[0].angle, kNinetyDegrees);
  if (std::fabs(AngleDifference(a, light->module.forward_angle)) > kNinetyDegrees)
    a = AddAngles(a, kPi);
  TurnLight(light, a, false);
  light->flags |= kLightOriented;
}

// Turns the light along its stroke first, so this is more than a query: the module's angle may
// change. The return value is the resulting forward angle, or 0 with empty radars and a default
// result when there is no light.
double CLiveLEDTool::CheckForwardClear(std::vector<StrokeLine>& radars, LEDLight* light,
                                       const LetterOutline& outline, ForwardCheck& out, bool draw) {
  out = ForwardCheck();
  radars.clear();
  if (!light) return 0;
  SetForwardAngleFromRadars(light, outline);
  const double f = light->module.forward_angle;
  const double m = CLEDModule::GetMaxSpacing(&light->module);
  out.forwardLength =
      CastRadarFan(radars, outline.lines, light->x, light->y, AddAngles(f, -kEightyNineDegrees),
                   AddAngles(f, kEightyNineDegrees), 2 * m, false, draw);
  // The fan is cast with twice the max spacing and the way counts as clear from one and a half
  // times it. With a spacing of 4 the fan gets 8, and a forward length of 6 or more is clear.
  out.clear = out.forwardLength >= 1.5 * m;
  TraceMsg("ForwardClear = %d", out.clear ? 1 : 0);
  const std::size_t n = radars.size();
  const std::size_t h = n / 2;
  // The fan starts at the forward angle less 89 degrees, so its first half is summed as the right
  // side. With an odd count the middle radar goes left: of 5 radars, 0 and 1 are right and 2 to 4
  // are left.
  for (std::size_t i = 0; i < n; ++i) (i < h ? out.rightSum : out.leftSum) += radars[i].Length();
  if (n > 0) {
    out.firstLength = radars.front().Length();
    out.lastLength = radars.back().Length();
  }
  // Outside the outline there are no radars: an even stroke, nothing ahead.
  double ratio = out.rightSum > 0 ? out.leftSum / out.rightSum : 1.0;
  // The ratio is folded so that it tells how uneven the sides are, not which is longer: left 2 and
  // right 8 give 0.25, which becomes 4. The next test turns whatever is still not at least 1, such
  // as 0, into 1.
  if (ratio > 0 && ratio < 1) ratio = 1 / ratio;
  if (!(ratio >= 1)) ratio = 1;
  out.strokeRatio = ratio;
  TraceMsg("left %.3f  right %.3f  ratio %.3f", out.leftSum, out.rightSum, out.strokeRatio);
  if (draw && m_bShowRadars) {
    DrawRadars(radars, 0);
    DrawRadars(radars, 0);
  }
  return f;
}

void CLiveLEDTool::MoveToEdgeDistance(FPOINT& point, const LetterOutline& outline,
                                      double distance) {
  InvertSquare(point, 6);
  std::vector<StrokeLine> radars;
  CastRadars(radars, outline.lines, point.x, point.y, kRadar4Degrees, true);
  // No edge answers (the point lies outside): it stays.
  if (!radars.empty()) {
    const StrokeLine& r = radars[0];
    // Measured back from the radar's end, not from the point. If the radar runs at 0 degrees and
    // ends at x = 10, a distance of 2 puts the point at x = 8, wherever on that radar it started.
    point = r.end.PlusPolar(FPOLAR(AddAngles(r.angle, kPi), static_cast<float>(distance)));
  }
  InvertSquare(point, 6);
}

// True means that the radars were cast just now. False covers both a bad index, with radars left
// empty, and a cell answered from the cache. Fresh radars may number more than four, while the
// cache keeps at most four with hitLine null.
bool CLiveLEDTool::GetCellRadars(std::vector<StrokeLine>& radars, LEDCell& cellCopy, int cellIndex,
                                 LEDLight* light) {
  radars.clear();
  if (cellIndex < 0 || cellIndex >= m_Cells.GetCount()) return false;
  // m_CellRadars runs parallel to the cells, one entry for each, and is sized again when their
  // number changes.
  if (m_CellRadars.size() != m_Cells.cells.size()) m_CellRadars.assign(m_Cells.cells.size(), {});
  LEDCell& cell = m_Cells.cells[cellIndex];
  if (cell.radarCount > 0) {
    const int count = std::min(cell.radarCount, 4);
    radars.assign(m_CellRadars[cellIndex].begin(), m_CellRadars[cellIndex].begin() + count);
    cellCopy = cell;
    return false;
  }
  const LetterOutline& outline = LightOutline(light);
  // Cast from the cell's own point, not the light's, so the result holds for every light in the
  // cell. A cast that finds nothing leaves radarCount at 0 and is tried again next time.
  CastNormalRadars(radars, outline.lines, cell.x, cell.y, kRadar1Degree, kRadar2Degrees, false);
  const int count = std::min(static_cast<int>(radars.size()), 4);
  for (int i = 0; i < count; ++i) {
    m_CellRadars[cellIndex][i] = radars[i];
    m_CellRadars[cellIndex][i].hitLine = nullptr;  // the outline may be rebuilt
  }
  cell.radarCount = count;
  cellCopy = cell;
  return true;
}

void CLiveLEDTool::AutoCenterLight(LEDLight* light) {
  if (!light || !m_pPart) return;
  m_DebugRadars.clear();
  const int index = m_Cells.FindCell(light->x, light->y);
  if (index < 0) return;  // outside every cell: not centred
  LEDCell copy;
  const bool fresh = GetCellRadars(m_DebugRadars, copy, index, light);
  FPOINT position(light->x, light->y);
  if (m_DebugRadars.size() >= 2) {
    const StrokeLine r0 = m_DebugRadars[0];
    const StrokeLine r1 = m_DebugRadars[1];
    // Reversing the first radar makes it comparable with the second: for exactly opposite radars
    // the two angles are equal, and their middle is the direction across the stroke.
    const double back = AddAngles(r0.angle, kPi);
    if (std::fabs(AngleDifference(back, r1.angle)) < kOppositeRadars) {
      const double d = MidAngle(back, r1.angle);
      const double w = r0.Length() + r1.Length();
      const FPOINT a = position.PlusPolar(FPOLAR(d, static_cast<float>(-w / 2)));
      const FPOINT b = position.PlusPolar(FPOLAR(d, static_cast<float>(w / 2)));
      FPOINT foot0 = r0.end, foot1 = r1.end;
      // Both wall points are projected onto the crossing line through the light, so the light
      // moves across the stroke and keeps its place along it. With the light at (3, 1) and walls
      // hit at x = 0 and x = 10, the feet are (0, 1) and (10, 1) and the light goes to (5, 1).
      foot0.ProjectOntoLine(a, b);
      foot1.ProjectOntoLine(a, b);
      position = FPOINT((foot0.x + foot1.x) / 2, (foot0.y + foot1.y) / 2);
      InvertSquare(position, 6);
      m_DebugRadars.emplace_back(foot0, foot1);
    }
  }
  TraceMsg("Auto-centering...");
  // Also reached when no opposite pair was found; the position is then unchanged, but the module
  // is still rebuilt and relit.
  PlaceLight(*light, position);
  light->module.UpdateGeometry(1.0f);
  RelightOnGraphic(*light, *m_pPart, GetLiveLEDSettings());
  if (!fresh) m_DebugRadars.clear();
}

void CLiveLEDTool::PullBackToFitWire(LEDLight* light, LEDLight* previous) {
  if (!light || !previous) return;
  // Five percent under the real limit, so the light ends with some slack in its wire.
  const double limit = 0.95 * WireLimit(*previous);
  const FPOINT anchor(previous->x, previous->y);
  TurnLight(light, anchor.AngleTo(FPOINT(light->x, light->y)), true);
  const FPOINT start(light->x, light->y);
  bool moved = false;
  bool fits = false;
  // The test comes before each move and once more after the last, hence one round more than there
  // are moves.
  for (int round = 0; round <= kPullMoves; ++round) {
    if (!WireDoesNotFit(*previous, *light, limit)) {
      fits = true;
      break;
    }
    if (round == kPullMoves) break;
    const FPOINT here(light->x, light->y);
    const double d = anchor.DistanceTo(here);
    PlaceLight(*light,
               anchor.PlusPolar(FPOLAR(anchor.AngleTo(here), static_cast<float>(kPullFactor * d))));
    moved = true;
  }
  if (!fits && moved) {
    TraceMsg("PullBackToFitWire: no fit within %d moves; the light stays", kPullMoves);
    PlaceLight(*light, start);
    moved = false;
  }
  if (moved) light->MoveTo(light->x, light->y);
}

// The wire is always calculated from p to n, whichever of the two is the mover. True means that
// the mover ended in a new place where the wire fits; a pair that fitted from the start gives
// false, as does a pull that failed.
bool CLiveLEDTool::PullPair(LEDLight* p, LEDLight* n, LEDLight* mover, LEDLight* anchor,
                            int maxMoves) {
  if (!p || !n || !mover || !anchor) return false;
  const double limit = WireLimit(*p);
  const FPOINT start(mover->x, mover->y);
  FPOINT best(static_cast<float>(kStrokeUnset), static_cast<float>(kStrokeUnset));
  bool fits = false;
  for (int move = 0; move <= maxMoves; ++move) {
    if (!WireDoesNotFit(*p, *n, limit)) {
      fits = true;
      break;
    }
    if (move == maxMoves) break;
    const FPOINT a(anchor->x, anchor->y), m(mover->x, mover->y);
    const double d = a.DistanceTo(m);
    best = a.PlusPolar(FPOLAR(a.AngleTo(m), static_cast<float>(kPullFactor * d)));
    PlaceLight(*mover, best);
  }
  if (!fits) {
    // No fit within the moves: the light stays where it was rather than
    // ending anywhere on the way.
    TraceMsg("ForceWireLength: no fit within %d moves; the light stays", maxMoves);
    PlaceLight(*mover, start);
    return false;
  }
  // Still unset means that the first test fitted and nothing was moved.
  if (best.x == kStrokeUnset && best.y == kStrokeUnset) return false;
  PlaceLight(*mover, best);
  mover->module.UpdateGeometry(1.0f);
  return true;
}

bool CLiveLEDTool::ForceWireLengthFrom(int index) {
  CTimedTrace trace("CLiveLEDTool::ForceWireLengthFrom", "");
  if (index < 0 || index >= LightCount()) return false;
  bool moved = false;
  // Works outward from the run start, which stays put. Each light is pulled toward a neighbour
  // that is already settled; in the reverse order a later pull would upset a gap already fitted.
  for (int k = FindRunStart(index) + 1; k <= index; ++k)
    moved |= PullPair(LightAt(k - 1), LightAt(k), LightAt(k), LightAt(k - 1), kPullMoves);
  return moved;
}

// The light at index is the fixed end in the first two modes: prev pulls the lights after it, next
// those before it, and prev wins if both are set. With neither, or with enable false, the lights
// from the run start up to index are pulled toward the start.
bool CLiveLEDTool::ForceWireLengthFrom2(int index, bool prev, bool next, bool enable) {
  CTimedTrace trace("CLiveLEDTool::ForceWireLengthFrom2", "");
  TraceMsg("ForceWireLengthFrom(Prev %d  Next %d)", prev ? 1 : 0, next ? 1 : 0);
  if (index < 0 || index >= LightCount()) return false;
  bool moved = false;
  if (prev && enable) {
    for (int k = index; k + 1 < LightCount(); ++k) {
      LEDLight* after = LightAt(k + 1);
      // The next run start belongs to another run, so the pull ends before it.
      if (!after || (after->flags & kLightRunStart)) break;
      moved |= PullPair(LightAt(k), after, after, LightAt(k), kPullMoves2);
    }
  } else if (next && enable) {
    for (int k = index; k >= 1; --k) {
      LEDLight* before = LightAt(k - 1);
      // A run start is never moved.
      if (!before || (before->flags & kLightRunStart) || k - 1 == 0) break;
      moved |= PullPair(before, LightAt(k), before, LightAt(k), kPullMoves2);
    }
  } else {
    for (int k = FindRunStart(index) + 1; k <= index; ++k)
      moved |= PullPair(LightAt(k - 1), LightAt(k), LightAt(k), LightAt(k - 1), kPullMoves2);
  }
  return moved;
}
