#include "tools/bevel/BevLoops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/live/view3d/3DPolygonList.h"
#include "services/settings/SettingsStore2.h"
#include "ui/BusyCursor.h"

namespace {

using NodeIt = std::list<BEVNODE>::iterator;

// The mark of a line raised at its end for the convex view.
constexpr DWORD kConvexRaised = 0x8000000;
// How far the join's guide segments reach along the sides.
constexpr double kGuideLength = 10000;
constexpr double kJoinSnap = 0.0001;
constexpr double kRoundSnap = 0.0005;
// The chord step asked of a rounded join; ARCPOLY clamps it to 7 degrees.
constexpr double kRoundStep = 1.0;
// The rounding of float coordinates where an angle is compared with the
// mitre limit.
constexpr double kMitreTolerance = 1e-5;
constexpr int kProfileSteps = 20;

FPOINT Flat(const BEVPOINT& p) { return FPOINT(static_cast<float>(p.x), static_cast<float>(p.y)); }

BEVPOINT At(const FPOINT& p, double z = 0) {
  BEVPOINT b;
  b.x = p.x;
  b.y = p.y;
  b.z = z;
  return b;
}

BEVPOINT At(double x, double y, double z = 0) {
  BEVPOINT b;
  b.x = x;
  b.y = y;
  b.z = z;
  return b;
}

double Direction(const BEVNODE& n) { return std::atan2(n.end.y - n.start.y, n.end.x - n.start.x); }

double Distance(const BEVPOINT& a, const BEVPOINT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Cross(const BEVNODE& a, const BEVNODE& b, FPOINT& x) {
  return IntersectLines(Flat(a.start), Flat(a.end), Flat(b.start), Flat(b.end), x, true);
}

bool InBox(const FPOINT& p, const BEVPOINT& a, const BEVPOINT& b) {
  return IsPointInSegmentBox(p, static_cast<float>(a.x), static_cast<float>(a.y),
                             static_cast<float>(b.x), static_cast<float>(b.y), 0);
}

BEVNODE JoinNode(const BEVPOINT& from, const BEVPOINT& to, std::uint32_t flags,
                 std::int32_t index) {
  BEVNODE n;
  n.start = At(from.x, from.y);
  n.end = At(to.x, to.y);
  n.flags = flags;
  n.index = index;
  return n;
}

// A face of four corners, its first vertex flagged, its nodes numbered as
// the outline segment it belongs to.
CBevLoop QuadFace(const std::array<BEVPOINT, 4>& corners, std::int32_t index) {
  CBevLoop face;
  for (std::size_t c = 0; c < 4; ++c) {
    BEVNODE q;
    q.start = corners[c];
    q.end = corners[(c + 1) % 4];
    q.start.flag = c == 0 ? 1 : 0;
    q.flags = kBevFace;
    q.index = index;
    face.nodes.push_back(q);
  }
  return face;
}

// The rounded join of A and B about the outline corner C: chord nodes of
// the arc from A's end to B's start inserted before B.
void RoundJoin(std::list<BEVNODE>& nodes, BEVNODE& a, NodeIt b, const FPOINT& c) {
  if (Distance(a.end, b->start) < kRoundSnap) {
    b->start = a.end = At(a.end.x, a.end.y);
    return;
  }
  const FPOINT from = Flat(a.end);
  const FPOINT to = Flat(b->start);
  ARC arc;
  const double sweep = AngleDifference(c.AngleTo(to), c.AngleTo(from));
  arc.InitFromPoints(from, to, c, sweep);
  const ARCPOLY chords(arc, kRoundStep, false);
  BEVPOINT previous = a.end;
  for (int k = 0; k < chords.count; ++k) {
    const BEVPOINT next = k + 1 == chords.count ? b->start : At(chords.points[k]);
    nodes.insert(b, JoinNode(previous, next, kBevJoin | kBevRound, b->index));
    previous = next;
  }
}

// The chamfer join of A and B about the outline corner C: both cut back to
// the line across the corner at C's distance, one node along it. Parallel
// sides leave the corner open.
void ChamferJoin(std::list<BEVNODE>& nodes, BEVNODE& a, NodeIt b, const FPOINT& c) {
  const double r = std::hypot(a.end.x - c.x, a.end.y - c.y);
  const double mid = MidAngle(c.AngleTo(Flat(a.end)), c.AngleTo(Flat(b->start)));
  const FPOINT m(static_cast<float>(c.x + r * std::cos(mid)),
                 static_cast<float>(c.y + r * std::sin(mid)));
  const FPOINT along(static_cast<float>(m.x + std::cos(mid + kHalfPi)),
                     static_cast<float>(m.y + std::sin(mid + kHalfPi)));
  FPOINT t1, t2;
  if (!IntersectInfiniteLines(Flat(a.start), Flat(a.end), m, along, t1) ||
      !IntersectInfiniteLines(Flat(b->start), Flat(b->end), m, along, t2))
    return;
  a.end = At(t1);
  b->start = At(t2);
  nodes.insert(b, JoinNode(a.end, b->start, kBevJoin | kBevChamfer, b->index));
}

// Joins A to the node after it (B), at distance w from the outline.
void JoinPair(std::list<BEVNODE>& nodes, NodeIt a, NodeIt b, double w,
              const BevelJoinSettings& settings) {
  FPOINT x;
  if (Cross(*a, *b, x)) {
    a->end = b->start = At(x);
    return;
  }
  const double da = Direction(*a);
  const double db = Direction(*b);
  // The outline corner: A's end moved back onto the outline.
  const FPOINT c(static_cast<float>(a->end.x + w * std::cos(da + kHalfPi)),
                 static_cast<float>(a->end.y + w * std::sin(da + kHalfPi)));
  const BEVPOINT rEnd =
      At(a->end.x + kGuideLength * std::cos(da), a->end.y + kGuideLength * std::sin(da));
  const BEVPOINT qStart =
      At(b->start.x - kGuideLength * std::cos(db), b->start.y - kGuideLength * std::sin(db));
  const bool meets =
      IntersectInfiniteLines(Flat(a->end), Flat(rEnd), Flat(qStart), Flat(b->start), x) &&
      InBox(x, qStart, b->start) && InBox(x, a->end, rEnd);
  if (!meets) {
    RoundJoin(nodes, *a, b, c);
    return;
  }
  const BEVPOINT xp = At(x);
  if (Distance(xp, a->end) < kJoinSnap || Distance(xp, b->start) < kJoinSnap) {
    a->end = b->start = xp;
    return;
  }
  const double turn = AngleDifference(x.AngleTo(Flat(b->start)), da < 0 ? da + 2 * kPi : da);
  if (std::fabs(turn) <= settings.mitreDegrees / kRadToDeg + kMitreTolerance) {
    a->end = b->start = xp;
  } else if (settings.chamfer) {
    ChamferJoin(nodes, *a, b, c);
  } else {
    RoundJoin(nodes, *a, b, c);
  }
}

NodeIt NextWrapped(std::list<BEVNODE>& nodes, NodeIt it) {
  ++it;
  return it == nodes.end() ? nodes.begin() : it;
}

// Cuts away the loops that the joins made where the moved sides overlap.
void RemoveCrossings(CBevLoop& loop, bool remove) {
  std::list<BEVNODE>& nodes = loop.nodes;
  const int count = loop.GetCount();
  for (NodeIt k = nodes.begin(); k != nodes.end();) {
    if (k->flags & kBevRemove) {
      ++k;
      continue;
    }
    NodeIt g = std::next(k);
    FPOINT x;
    int between = 0;
    for (; g != nodes.end(); ++g, ++between)
      if (!(g->flags & kBevRemove) && Cross(*k, *g, x)) break;
    if (g == nodes.end() || between == 1) {
      ++k;
      continue;
    }
    const int outside = count - between - 2;
    if (between - 1 <= outside + 2) {
      bool rounded = false;
      for (NodeIt n = std::next(k); n != g; ++n) rounded |= (n->flags & kBevRound) != 0;
      if (!rounded) {
        ++k;
        continue;
      }
      for (NodeIt n = std::next(k); n != g; ++n) n->flags |= kBevRemove;
      k->end = g->start = At(x);
      k = g;
    } else {
      for (NodeIt n = std::next(g); n != nodes.end(); ++n) n->flags |= kBevRemove;
      for (NodeIt n = nodes.begin(); n != k; ++n) n->flags |= kBevRemove;
      k->start = g->end = At(x);
      ++k;
    }
  }
  if (remove) nodes.remove_if([](const BEVNODE& n) { return (n.flags & kBevRemove) != 0; });
  loop.RecalcBounds();
}

float SettingFloat(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : static_cast<float>(std::atof(fallback));
}

int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

// The graphic's outline with its curves cut into chords, as it is drawn.
std::unique_ptr<VECLIST> DrawnLines(CGraphic& graphic) {
  auto lines = std::make_unique<VECLIST>("VEC");
  if (!graphic.Vecs) return lines;
  lines->CopyFrom(graphic.Vecs);
  lines->ChordCurves(2.0, 0, 0, 0, false);
  return lines;
}

// Twice the signed area of a loop (y up: positive counter-clockwise).
double SignedArea2(const CBevLoop& loop) {
  double sum = 0;
  for (const BEVNODE& n : loop.nodes) sum += n.start.x * n.end.y - n.end.x * n.start.y;
  return sum;
}

// Whether a point lies inside a loop (even-odd rule over its segments).
bool Encloses(const CBevLoop& loop, double x, double y) {
  bool inside = false;
  for (const BEVNODE& n : loop.nodes) {
    const BEVPOINT& a = n.start;
    const BEVPOINT& b = n.end;
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
      inside = !inside;
  }
  return inside;
}

}  // namespace

BevelJoinSettings BevelJoinSettings::FromSettings() {
  BevelJoinSettings s;
  s.mitreDegrees = SettingFloat("Globals.BevelOAT", "60");
  s.chamfer = SettingInt("Globals.BevelMiter", "1.1") != 0;
  return s;
}

int CBevLoops::FromVectorList(VECLIST& list, bool convex) {
  int read = 0;
  VEC* v = list.GetFirst();
  while (v && !(v->flags & (VT_START | VT_LINE))) v = list.GetNext(v);
  while (v) {
    CBevLoop loop;
    FPOINT previous = v->end;
    for (v = list.GetNext(v); v && !v->IsStart(); v = list.GetNext(v)) {
      if (v->flags & VT_LINE) {
        BEVNODE n;
        n.start = At(previous);
        n.end = At(v->end);
        if (convex && (v->flags & kConvexRaised)) {
          n.end.z = 1.0;
          n.flags = kBevRaised;
        }
        n.index = nextIndex_++;
        loop.nodes.push_back(n);
      }
      previous = v->end;
    }
    loop.RecalcBounds();
    if (loop.GetCount() > 0) {
      loops.push_back(std::move(loop));
      ++read;
    }
  }
  return read;
}

CBevLoop BuildInnerLoop(const CBevLoop& outer, double width, double depth, bool removeCrossings,
                        const BevelJoinSettings& settings) {
  CBevLoop loop = outer;
  // Every node moved to the right of its direction of travel.
  for (BEVNODE& n : loop.nodes) {
    const double d = Direction(n) - kHalfPi;
    const double dx = width * std::cos(d), dy = width * std::sin(d);
    n.start.x += dx;
    n.start.y += dy;
    n.end.x += dx;
    n.end.y += dy;
  }
  std::list<BEVNODE>& nodes = loop.nodes;
  if (!nodes.empty()) {
    const NodeIt last = std::prev(nodes.end());
    for (NodeIt a = nodes.begin();; ++a) {
      const bool isLast = a == last;
      if (isLast || !(a->flags & kBevJoin)) {
        const NodeIt b = NextWrapped(nodes, a);
        if (b != a) JoinPair(nodes, a, b, width, settings);
      }
      if (isLast) break;
    }
  }
  RemoveCrossings(loop, removeCrossings);
  for (BEVNODE& n : loop.nodes) n.start.z = n.end.z = depth;
  return loop;
}

void CBevLoops::BuildInnerLoops(CBevLoops& inner, double width, double depth,
                                bool removeCrossings) const {
  inner.loops.clear();
  const BevelJoinSettings settings = BevelJoinSettings::FromSettings();
  for (const CBevLoop& outer : loops)
    inner.loops.push_back(BuildInnerLoop(outer, width, depth, removeCrossings, settings));
}

void CBevLoops::BuildSideFaces(const CBevLoops& outer, const CBevLoops& inner, double depth,
                               const BEZ* profile) {
  std::vector<FPOINT> shape;
  if (profile) {
    shape.resize(kProfileSteps + 1);
    profile->Flatten(kProfileSteps, shape.data());
  } else {
    shape = {FPOINT(0, 0), FPOINT(1, 1)};
  }
  for (std::size_t i = 0; i < outer.loops.size() && i < inner.loops.size(); ++i) {
    const CBevLoop& in = inner.loops[i];
    if (in.nodes.empty()) continue;
    for (const BEVNODE& n : outer.loops[i].nodes) {
      std::vector<const BEVNODE*> partners;
      for (const BEVNODE& p : in.nodes)
        if (p.index == n.index) partners.push_back(&p);
      if (partners.empty()) {
        TraceMsg("Missing-triangle case");
        double best = 10000000;
        const BEVNODE* nearest = nullptr;
        for (const BEVNODE& p : in.nodes) {
          const float dx = static_cast<float>(p.start.x) - static_cast<float>(n.start.x);
          const float dy = static_cast<float>(p.start.y) - static_cast<float>(n.start.y);
          const double d = std::sqrt(dx * dx + dy * dy);
          if (d < best) {
            best = d;
            nearest = &p;
          }
        }
        if (nearest) partners.push_back(nearest);
      }
      for (const BEVNODE* p : partners) {
        auto s = [&](std::size_t k) {
          return At(n.start.x + shape[k].x * (p->start.x - n.start.x),
                    n.start.y + shape[k].x * (p->start.y - n.start.y), shape[k].y * depth);
        };
        auto e = [&](std::size_t k) {
          return At(n.end.x + shape[k].x * (p->end.x - n.end.x),
                    n.end.y + shape[k].x * (p->end.y - n.end.y), shape[k].y * depth);
        };
        for (std::size_t k = 0; k + 1 < shape.size(); ++k) {
          CBevLoop face = QuadFace({s(k + 1), e(k + 1), e(k), s(k)}, n.index);
          face.RecalcBounds();
          loops.push_back(std::move(face));
        }
      }
    }
  }
}

void CBevLoops::OrientInsideToTheRight() {
  std::vector<bool> reverse(loops.size(), false);
  for (std::size_t i = 0; i < loops.size(); ++i) {
    const CBevLoop& loop = loops[i];
    if (loop.nodes.empty()) continue;
    // A point of the loop: the middle of its first segment.
    const BEVNODE& first = loop.nodes.front();
    const double x = (first.start.x + first.end.x) / 2, y = (first.start.y + first.end.y) / 2;
    int around = 0;
    for (std::size_t j = 0; j < loops.size(); ++j)
      if (j != i && Encloses(loops[j], x, y)) ++around;
    const bool hole = around % 2 == 1;
    const double area = SignedArea2(loop);
    reverse[i] = area != 0 && (area > 0) != hole;
  }
  for (std::size_t i = 0; i < loops.size(); ++i) {
    if (!reverse[i]) continue;
    std::list<BEVNODE>& nodes = loops[i].nodes;
    nodes.reverse();
    for (BEVNODE& n : nodes) std::swap(n.start, n.end);
  }
}

bool BuildBevelPolygons(CGraphic* graphic, C3DPolygonList* top, C3DPolygonList* sides) {
  if (!graphic || !(graphic->Flags4 & PF4_BEVEL) || !top || !sides || !graphic->Vecs) return true;
  CBusyCursorScope busy;
  std::unique_ptr<VECLIST> lines = DrawnLines(*graphic);
  CBevLoops outer;
  outer.FromVectorList(*lines);
  outer.OrientInsideToTheRight();
  const FRECT box = graphic->Vecs->GetBounds();
  const double height = box.top - box.bottom;
  // The bevel's width and depth are fractions of the graphic's height.
  const double width = height * graphic->Bevel.DepthRatio;
  const double depth = height * graphic->Bevel.SecondRatio;
  CBevLoops inner;
  outer.BuildInnerLoops(inner, width, depth, true);
  CBevLoops faces;
  const Profile3D& p = graphic->Bevel.Profile;
  const BEZ profile(p.Points[0], p.Points[1], p.Points[2], p.Points[3]);
  // The no-profile field: straight sides instead of the profile curve.
  const bool straight = graphic->Bevel.Flags != 0;
  faces.BuildSideFaces(outer, inner, depth, straight ? nullptr : &profile);
  for (const CBevLoop& loop : inner.loops) loop.WritePolygon(*top, CBevLoop::kLoopMode);
  for (const CBevLoop& face : faces.loops) face.WritePolygon(*sides, CBevLoop::kFaceMode);
  return true;
}

namespace {

// The convex surface rises over its rounding band along a quarter circle
// in this many rings, then runs on flat in rings of a hundredth of the
// letter's height until each loop closes up; no letter takes more than
// kConvexMostRings rings.
constexpr int kConvexCurveRings = 8;
constexpr double kConvexFlatStep = 0.01;
constexpr int kConvexMostRings = 400;

// For every loop, the outline (a loop inside no other or an even number of
// others) whose filled area it bounds: itself for an outline, the
// innermost outline around it for a hole.
std::vector<std::size_t> OutlineOfEachLoop(const CBevLoops& loops) {
  const std::size_t count = loops.loops.size();
  std::vector<std::size_t> owner(count);
  for (std::size_t i = 0; i < count; ++i) {
    owner[i] = i;
    const CBevLoop& loop = loops.loops[i];
    if (loop.nodes.empty()) continue;
    const BEVNODE& first = loop.nodes.front();
    const double x = (first.start.x + first.end.x) / 2, y = (first.start.y + first.end.y) / 2;
    std::vector<std::size_t> around;
    for (std::size_t j = 0; j < count; ++j)
      if (j != i && Encloses(loops.loops[j], x, y)) around.push_back(j);
    if (around.size() % 2 == 0) continue;
    // The innermost loop around a hole is the one of least area.
    double least = 0;
    for (std::size_t j : around) {
      const double area = std::abs(SignedArea2(loops.loops[j]));
      if (owner[i] == i || area < least) {
        owner[i] = j;
        least = area;
      }
    }
  }
  return owner;
}

// The filled area each outline bounds with its holes (twice the area).
std::vector<double> FilledAreas(const CBevLoops& loops, const std::vector<std::size_t>& owner) {
  std::vector<double> filled(loops.loops.size(), 0);
  for (std::size_t i = 0; i < loops.loops.size(); ++i) {
    const double area = std::abs(SignedArea2(loops.loops[i]));
    filled[owner[i]] += owner[i] == i ? area : -area;
  }
  return filled;
}

// The flat cap at height z over the area that the loops of one outline
// (the outline and its holes, by the even-odd rule) still enclose, as
// quads: the area is cut into bands at the y of every corner, and in each
// band the sides that cross it, taken left to right, bound the filled
// stretches in pairs.
void WriteCap(const CBevLoops& rings, const std::vector<std::size_t>& owner, std::size_t outline,
              double z, C3DPolygonList& list) {
  std::vector<const BEVNODE*> sides;
  std::vector<double> ys;
  for (std::size_t i = 0; i < rings.loops.size(); ++i) {
    if (owner[i] != outline) continue;
    for (const BEVNODE& n : rings.loops[i].nodes) {
      ys.push_back(n.start.y);
      if (n.start.y != n.end.y) sides.push_back(&n);
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  struct Crossing {
    double low, middle, high;
  };
  std::vector<Crossing> crossings;
  for (std::size_t b = 0; b + 1 < ys.size(); ++b) {
    const double y0 = ys[b], y1 = ys[b + 1];
    crossings.clear();
    for (const BEVNODE* n : sides) {
      const double a = std::min(n->start.y, n->end.y), c = std::max(n->start.y, n->end.y);
      if (a > y0 || c < y1) continue;
      auto xAt = [n](double y) {
        return n->start.x + (y - n->start.y) * (n->end.x - n->start.x) / (n->end.y - n->start.y);
      };
      crossings.push_back({xAt(y0), xAt((y0 + y1) / 2), xAt(y1)});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.middle < r.middle; });
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const Crossing& l = crossings[k];
      const Crossing& r = crossings[k + 1];
      QuadFace({At(l.low, y0, z), At(r.low, y0, z), At(r.high, y1, z), At(l.high, y1, z)}, 0)
          .WritePolygon(list, CBevLoop::kFaceMode);
    }
  }
}

}  // namespace

bool BuildConvexPolygons(CGraphic* graphic, C3DPolygonList* list) {
  if (!graphic || !(graphic->Flags6 & PF6_3D_CONVEX) || !list || !graphic->Vecs) return true;
  CBusyCursorScope busy;
  std::unique_ptr<VECLIST> lines = DrawnLines(*graphic);
  CBevLoops ring;
  ring.FromVectorList(*lines);
  ring.OrientInsideToTheRight();
  const FRECT box = graphic->Vecs->GetBounds();
  const double height = box.top - box.bottom;
  if (!(height > 0) || ring.loops.empty()) return true;
  // The rounding band's width and the surface's height are fractions of
  // the graphic's height.
  const double width = height * graphic->Convex3D.Values[0];
  const double depth = height * graphic->Convex3D.Values[1];
  const double flatStep = height * kConvexFlatStep;
  const std::vector<std::size_t> owner = OutlineOfEachLoop(ring);
  std::vector<double> filled = FilledAreas(ring, owner);
  // The letter's own outline, kept for the base.
  const CBevLoops outline = ring;
  double inset = 0, z = 0;
  bool closed = false;
  for (int k = 0; k < kConvexMostRings && !closed; ++k) {
    // The next ring, inset by one step and raised along the quarter circle
    // over the band, level beyond it. A step that closes a letter up is
    // tried again at half its size, down to a 64th of the flat step, so
    // that the surface meets itself along the letter's middle with no gap
    // showing.
    double step = flatStep;
    if (width > 0 && inset < width) step = width / kConvexCurveRings;
    CBevLoops next;
    std::vector<double> nextFilled;
    double nextZ = depth;
    bool any = false;
    for (;;) {
      nextZ = depth;
      if (width > 0 && inset < width) {
        const double t = std::min(1.0, (inset + step) / width);
        nextZ = depth * std::sqrt(1 - (1 - t) * (1 - t));
      }
      ring.BuildInnerLoops(next, step, 0, true);
      // A letter whose filled area no longer shrinks (its loops crossed
      // over) has closed up: it ends with the ring before.
      nextFilled = FilledAreas(next, owner);
      bool closing = false;
      for (std::size_t i = 0; i < next.loops.size(); ++i) {
        const std::size_t o = owner[i];
        if (ring.loops[i].nodes.empty()) {
          next.loops[i].nodes.clear();
        } else if (next.loops[i].nodes.size() < 3 || !(nextFilled[o] > 0) ||
                   !(nextFilled[o] < filled[o])) {
          next.loops[i].nodes.clear();
          closing = true;
        }
      }
      if (closing && step > flatStep / 64) {
        step /= 2;
        continue;
      }
      break;
    }
    for (std::size_t i = 0; i < next.loops.size(); ++i)
      if (next.loops[owner[i]].nodes.empty()) next.loops[i].nodes.clear();
    // An outline that closes up here meets itself along its middle: what
    // its last ring still encloses is capped, or a seam would show there.
    for (std::size_t i = 0; i < next.loops.size(); ++i)
      if (owner[i] == i && !ring.loops[i].nodes.empty() && next.loops[i].nodes.empty())
        WriteCap(ring, owner, i, z, *list);
    for (const CBevLoop& loop : next.loops) any = any || !loop.nodes.empty();
    if (!any) {
      closed = true;
      break;
    }
    CBevLoops faces;
    faces.BuildSideFaces(ring, next, nextZ - z, nullptr);
    for (CBevLoop& face : faces.loops)
      for (BEVNODE& n : face.nodes) {
        n.start.z += z;
        n.end.z += z;
      }
    for (const CBevLoop& face : faces.loops) face.WritePolygon(*list, CBevLoop::kFaceMode);
    ring = std::move(next);
    filled = nextFilled;
    inset += step;
    z = nextZ;
  }
  // Rings left open after the most rings are capped where they stand.
  if (!closed)
    for (std::size_t i = 0; i < ring.loops.size(); ++i)
      if (owner[i] == i && !ring.loops[i].nodes.empty()) WriteCap(ring, owner, i, z, *list);
  // The base of the letter, level and just behind the whole surface (the
  // view puts a greater z farther away): where the rings of a corner do
  // not quite meet, the base shows through, lit as the level top, and
  // never the page.
  const double back = std::max(depth, 0.0) + flatStep;
  for (std::size_t i = 0; i < outline.loops.size(); ++i)
    if (owner[i] == i) WriteCap(outline, owner, i, back, *list);
  return true;
}
