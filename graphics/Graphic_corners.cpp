// Outlines added to a graphic's vectors, outlines by the stroke width, the
// corner threshold the effects pass to the outliner, and rounded corners
// with one radius for left turns and another for right turns.
#include <cmath>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/GeomConstants.h"
#include "core/LibSettings.h"
#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "effects/DynEffectSettings.h"
#include "geometry/outline/Outliner.h"
#include "geometry/savec/SavecList.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "text/TextEngine.h"

namespace {

// Outline options added here.
constexpr std::uint64_t kAddOutlineJoin = 0x200;
constexpr std::uint64_t kAddOutlineNoCCW = 0x400000;  // the source loses its CCW loops
constexpr std::uint64_t kBorderOutline = 0x80000;
constexpr std::uint64_t kBorderFlag = 0x800;
// Corners that turn less than this (radians) stay sharp.
constexpr double kCornerMinTurn = 0.17453;
// The distance within which a corner point matches an excluded point.
constexpr double kExcludedMatch = 0.0001;

// Raised by AddBorderOutline for the length of its run; AddOutlines reads it and then skips
// recalculating the bounds.
bool g_borderOutlineRunning = false;

// Brings an angle into the range from -pi up to, but not including, pi. A full reversal therefore
// comes out as -pi and counts as a right turn.
double WrapTurn(double a) {
  while (a < -kPi) a += kTwoPi;
  while (a >= kPi) a -= kTwoPi;
  return a;
}

// The angle of the line between two points, from 0 up to a full turn; coinciding points give 0.
double Direction(const FPOINT& from, const FPOINT& to) {
  double a = std::atan2(static_cast<double>(to.y - from.y), static_cast<double>(to.x - from.x));
  if (a < 0) a += kTwoPi;
  return a;
}

// Returns the list to outline. With the no-CCW bit that is a reduced clone, also stored in `owned`
// for the caller to destroy after use; otherwise it is `vecs` itself and `owned` stays null, so
// the graphic's own list is never destroyed by that cleanup.
VECLIST* OutlineSource(VECLIST* vecs, std::uint64_t options, VECLIST*& owned) {
  owned = nullptr;
  if (!(options & kAddOutlineNoCCW)) return vecs;
  owned = vecs->Clone();
  owned->DeleteCCWLoops();
  return owned;
}

// The turn from the end of A into the start of B, positive to the left.
double TurnBetween(const SAVEC& a, const SAVEC& b) {
  // Wrapping keeps the sign right across the zero direction: arriving at 350 degrees and leaving
  // at 10 gives -340, which becomes 20, a slight left turn.
  return WrapTurn(b.StartTangentAngle() - a.EndTangentAngle());
}

// Rounds the corner between A (incoming) and B (outgoing): A is trimmed to
// end and B to start at the tangent points, and the arc between them is
// written to `arc`. False leaves the corner as it is.
bool RoundCorner(SAVEC& a, SAVEC& b, double rightRadius, double leftRadius, SAVEC& arc) {
  // Nothing is written to A, B or `arc` until the centre and both tangent points are found, so
  // each failing return leaves the corner intact.
  if (!a.HasKind() || !b.HasKind()) return false;
  const double t = TurnBetween(a, b);
  double r;
  double n;
  if (t > kCornerMinTurn) {
    r = leftRadius;
    // Turned by this angle, a segment's direction points from the arc's centre back to the
    // segment: to the right of travel for a left turn, to the left for a right turn.
    n = -kHalfPi;
  } else if (t < -kCornerMinTurn) {
    r = rightRadius;
    n = kHalfPi;
  } else {
    return false;
  }
  // A radius of zero or less keeps the corners of that side sharp, so a caller can round left or
  // right turns alone.
  if (r <= 0) return false;
  // Offset copies towards the inside of the turn meet in the arc's centre.
  SAVEC ao = a;
  SAVEC bo = b;
  const double side = t > 0 ? r : -r;
  ao.Offset(side);
  bo.Offset(side);
  FPOINT hits[2];
  if (IntersectSavecs(hits, ao, bo, 0, 0.001) < 1) return false;
  const FPOINT c = hits[0];
  // Rays from the centre onto the two segments give the tangent points.
  auto tangentPoint = [&](const SAVEC& original, const SAVEC& offset, bool atEnd, FPOINT& out) {
    double dir;
    if (original.IsArc())
      dir = Direction(c, offset.arc.centre);
    else
      dir = (atEnd ? offset.EndTangentAngle() : offset.StartTangentAngle()) + n;
    LINESEG ray;
    // The centre lies one radius from the segment, so the ray is made longer than that to cross it
    // rather than just touch it.
    const double len = r + 100;
    ray.InitPoints(c, FPOINT(static_cast<float>(c.x + len * std::cos(dir)),
                             static_cast<float>(c.y + len * std::sin(dir))));
    SAVEC raySeg;
    raySeg.SetLine(ray);
    FPOINT found[2];
    if (IntersectSavecs(found, raySeg, original, 0, 0.001) < 1) return false;
    out = found[0];
    return true;
  };
  FPOINT t1;
  FPOINT t2;
  if (!tangentPoint(a, ao, true, t1) || !tangentPoint(b, bo, false, t2)) return false;
  // The arc follows A in the loop; if A was the last element, the end mark has to move on to the
  // arc.
  const DWORD aEnd = a.type & VT_END;
  a.SetEndPoint(t1);
  b.SetStartPoint(t2);
  ARC round;
  round.centre = c;
  round.radius = r;
  round.start = Direction(c, t1);
  round.end = Direction(c, t2);
  // Example: A runs from (0,0) to (100,0), B on to (100,100), radius 10. The centre is (90,10) and
  // the tangent points are (90,0) and (100,10). The arc starts at 270 degrees and ends at 0; the
  // difference of -270 wraps to a sweep of 90.
  round.sweep = WrapTurn(round.end - round.start);
  arc = SAVEC();
  arc.SetArc(round);
  arc.type |= aEnd;
  a.type &= ~VT_END;
  return true;
}

struct CornerLoop {
  std::vector<SAVEC> segments;
  DWORD startFlags = 0;
};

}  // namespace

// A stroke decides first, by its join. Otherwise an active outline effect goes before the shadow
// asked for, and the contour is the last choice. Without stroke and blend the result is -1.
float CGraphic::GetCornerThreshold(bool shadow) {
  if (IsStroked()) {
    const LONG join = GetActiveStrokeRecord().Join;
    return (join == STROKE_JOIN_MITER || join == STROKE_JOIN_BEVEL) ? 150.0f : 30.0f;
  }
  if (!Blender) return -1;
  if (Blender->DynOutline.IsOn())
    return static_cast<float>(DynOutlineCornerThreshold(Blender->DynOutline));
  if (shadow) return static_cast<float>(DynShadowCornerThreshold(Blender->DynShadow));
  return static_cast<float>(DynContourCornerThreshold(Blender->DynContour));
}

int CGraphic::OutlineByStroke(std::uint64_t options, double distance, float threshold) {
  // The outline never lies closer than half the stroke width: width 4 with distance 1 gives 2,
  // with distance 3 it gives 3.
  const double d = std::max(distance, static_cast<double>(GetStrokeWidth()) / 2);
  if (d >= 0 && (IsStroked() || distance != 0))
    return OffsetOutline(d, options, threshold, 1, 1, nullptr, 0);
  return 0;
}

void CGraphic::AddOutlines(double distance, std::uint64_t options, bool inner,
                           double secondDistance) {
  if (!Vecs) return;
  // The destroy-input bit is cleared because the source may be `Vecs` itself, which is still
  // needed for the second outline and for appending. The no-CCW bit is dropped here since
  // OutlineSource acts on it.
  const std::uint64_t flags =
      (options | kAddOutlineJoin) & ~kOutlineDestroyInput & ~kAddOutlineNoCCW;
  COutliner run;
  run.roundPointyThreshold = GetRoundPointyThreshold();
  VECLIST* owned = nullptr;
  VECLIST* source = OutlineSource(Vecs, options, owned);
  VECLIST* first = source->OutlineVectors(distance, flags, nullptr, 0, nullptr, 1, 0, &run, 0);
  VECLIST::Destroy(owned);
  VECLIST* second = nullptr;
  if (secondDistance != 0) {
    source = OutlineSource(Vecs, options, owned);
    // The second distance counts from the first: 3 and 2 put the outlines at 3 and 5. Both are
    // made before either is appended, so the second is not built from the first.
    second = source->OutlineVectors(distance + secondDistance, flags, nullptr, 0, nullptr, 1, 0,
                                    &run, 0);
    VECLIST::Destroy(owned);
  }
  for (VECLIST* outline : {first, second})
    if (outline) Vecs->AppendList(outline);
  VECLIST::Destroy(first);
  VECLIST::Destroy(second);
  if (Type & EO_TEXTLINE) GetTextEngine(this)->RefreshLetterPositions(this);
  if (!g_borderOutlineRunning) RecalcBoundsKeepPlace(this);
  if (Type & EO_TEXTLINE) Type |= EO_MANKERNED;
  FlagRegen(0, 0, 0, 0);
  Update(0, 0);
}

void CGraphic::AddBorderOutline(double distance, bool flag) {
  g_borderOutlineRunning = true;
  ProgramProgress().EnableBusy(false);
  std::uint64_t options = kBorderOutline;
  if (Flags2 & PF2_NOWELD) options |= kOutlineNoWeld;
  if (flag) options |= kBorderFlag;
  AddOutlines(distance, options, false, 0);
  ProgramProgress().EnableBusy(true);
  // The loops are reordered only once the new outline is among the vectors.
  ReorderLoops(0, 0);
  g_borderOutlineRunning = false;
}

int CGraphic::RadiusCorners(double rightRadius, double leftRadius, VEC* node,
                            std::vector<FPOINT>* rounded, const std::vector<FPOINT>* excluded,
                            bool update) {
  if (!Vecs || scale == 0) return 0;
  // The radii arrive in layout units and the vectors are unscaled, hence the division, and the
  // check for a zero scale above.
  const double rr = rightRadius / scale;
  const double rl = leftRadius / scale;
  CSavecList* list = Vecs->ToSAVECs();
  // The loops as segment runs; part markers are kept as they stand.
  std::vector<CornerLoop> loops;
  std::vector<std::pair<std::size_t, VEC>> markers;  // before loop index
  for (SAVEC* s = list->GetFirst(); s; s = list->GetNext(s)) {
    if (s->type == VT_NEWPART) {
      markers.emplace_back(loops.size(), s->elementCopy);
      continue;
    }
    if ((s->type & VT_START) || loops.empty()) {
      loops.emplace_back();
      if (s->prevElement) loops.back().startFlags = s->prevElement->flags;
    }
    loops.back().segments.push_back(*s);
  }
  // The segments were copied, but their `element` and `prevElement` pointers are still followed
  // below, so `Vecs` must stay unchanged until SetVectors.
  delete list;

  auto cornerPoint = [&](const SAVEC& p) {
    FPOINT e;
    p.EndPoint(e);
    return LocalToLayoutPoint(e.x, e.y);
  };
  auto isExcluded = [&](const FPOINT& p) {
    if (!excluded) return false;
    for (const FPOINT& x : *excluded)
      if (std::fabs(x.x - p.x) < kExcludedMatch && std::fabs(x.y - p.y) < kExcludedMatch)
        return true;
    return false;
  };

  for (CornerLoop& loop : loops) {
    std::vector<SAVEC>& segs = loop.segments;
    if (segs.empty()) continue;
    // Only a run whose last end equals its starting point exactly has a corner between its last
    // and first segments.
    const bool closed = segs.front().prevElement && segs.back().element &&
                        segs.back().element->end == segs.front().prevElement->end;
    std::vector<SAVEC> out;
    out.push_back(segs[0]);
    // The extra pass at i == size handles the closing corner. A closed square takes passes 1 to 4
    // and, with all corners rounded, grows from four segments to eight.
    for (std::size_t i = 1; i <= segs.size(); ++i) {
      const bool closing = i == segs.size();
      if (closing && !closed) break;
      // The previous segment is taken from `out`, where its start may already be trimmed by the
      // corner before; the closing pass likewise trims the first segment in its final place.
      SAVEC& prev = out.back();
      SAVEC& next = closing ? out.front() : segs[i];
      bool wanted;
      FPOINT corner = cornerPoint(prev);
      if (node) {
        // With a node given, only its own corner is rounded: the closing one if the node ends the
        // loop, otherwise the one where the next segment begins. The exclusions are not consulted
        // then.
        wanted = closing ? ((node->flags & VT_END) && segs.back().element == node)
                         : (!(node->flags & VT_END) && segs[i].prevElement == node);
      } else if (isExcluded(corner)) {
        TraceMsg("Skipping corner at %.3f,%.3f", static_cast<double>(corner.x),
                 static_cast<double>(corner.y));
        wanted = false;
      } else {
        wanted = true;
      }
      SAVEC arc;
      const bool done = wanted && RoundCorner(prev, next, rr, rl, arc);
      // The segment is added only after RoundCorner has trimmed its start in place; the arc then
      // goes in just before it.
      if (!closing) out.push_back(segs[i]);
      if (done) {
        if (closing)
          out.push_back(arc);
        else
          out.insert(out.end() - 1, arc);
        // The point was taken before trimming, so it is the original sharp corner in layout
        // coordinates, the same form in which `excluded` is compared.
        if (!node && rounded) rounded->push_back(corner);
      }
    }
    segs = std::move(out);
  }

  auto* result = new VECLIST("VEC");
  std::size_t marker = 0;
  for (std::size_t li = 0; li < loops.size(); ++li) {
    while (marker < markers.size() && markers[marker].first == li)
      result->AddVec(markers[marker++].second);
    const std::vector<SAVEC>& segs = loops[li].segments;
    if (segs.empty()) continue;
    FPOINT start;
    // The start is read from the finished segment because rounding the closing corner moves it to
    // the end of the last arc.
    segs.front().StartPoint(start);
    // The start keeps its letter and direction bits.
    const DWORD keep = loops[li].startFlags & ~(VT_END | VT_LINE | VT_ARC | VT_BEZIER);
    result->AddVec(VEC(keep | VT_START, start.x, start.y));
    for (std::size_t k = 0; k < segs.size(); ++k) {
      VEC e;
      e.FromSAVEC(segs[k]);
      // Inserted arcs can change which element is last, so start and end marks are set anew from
      // the position in the loop.
      e.flags &= ~(VT_START | VT_END);
      if (k + 1 == segs.size()) e.flags |= VT_END;
      result->AddVec(e);
    }
  }
  while (marker < markers.size()) result->AddVec(markers[marker++].second);
  SetVectors(result, false, false, false);
  if (update) {
    OnVectorPathChanged(0);
    RegenAndUpdate(0);
  }
  return 0;
}
