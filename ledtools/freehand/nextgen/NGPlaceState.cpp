#include "ledtools/freehand/nextgen/NGPlaceState.h"

#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/bez.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "ledtools/freehand/RadarLEDProcessor.h"
#include "ledtools/freehand/nextgen/NGPopDB.h"

namespace {

constexpr double kChordAngle = 0.13962634;  // 8 degrees
constexpr int kBezierLines = 20;
constexpr int kScanNodes = 20000;
constexpr double kReachFactor = 1.6;
constexpr double kNone = 10000000.0;

double SquaredDistance(const FPOINT& a, const FPOINT& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

// The points (length - width) / 2 ahead of and behind the module's centre
// along its heading: the ends of the straight part of its body.
FPOINT InnerFront(const CLEDModule& m) {
  return m.GetCenter() + FPOLAR(m.GetAngle(), (m.Length - m.Width) / 2.0f);
}
FPOINT InnerBack(const CLEDModule& m) {
  return m.GetCenter() + FPOLAR(AddAngles(m.GetAngle(), kPi), (m.Length - m.Width) / 2.0f);
}

void AppendBody(CMagNodeArray& nodes, const CLEDModule& m) {
  const FPOINT from = InnerBack(m);
  const FPOINT to = InnerFront(m);
  const double d = from.DistanceTo(to);
  const double bearing = from.AngleTo(to);
  // Ten nodes along the body; a module of no straight part gives its centre.
  for (int i = 0; i < 10; ++i) {
    const double at = d * i / 10.0;
    if (i > 0 && !(at < d)) break;
    const FPOINT p = from + FPOLAR(bearing, static_cast<float>(at));
    MagNode node(p.x, p.y);
    node.flags = VT_MODULE_NODE;
    nodes.PushWithNormal(node);
  }
}

// A work node's place in the processor's scan around a point.
using BearingKey = CRadarLEDProcessor::ScanPick;

// The order of the scan by bearing: equal bearings nearest first and then
// in list order.
bool BearingBefore(const BearingKey& a, const BearingKey& b) {
  if (a.bearing != b.bearing) return a.bearing < b.bearing;
  if (a.distanceSq != b.distanceSq) return a.distanceSq < b.distanceSq;
  return a.index < b.index;
}

// The processor's scan of the nearest kScanNodes working nodes around the
// point (no filtering); answers its candidates in no particular order:
// its callers order them by bearing (BearingBefore) themselves.
const std::vector<BearingKey>& ScanNearest(CRadarLEDProcessor& processor, const FPOINT& point) {
  processor.m_MaxNodes = kScanNodes;
  processor.ScanAround(point, true, 0);
  return processor.ScanCandidates();
}

// The keys the radars start from: the first in bearing order, then each
// time the first whose bearing is at least the spacing past the last one
// taken. The keys are dealt into buckets of bearing, so each pick looks
// at the first bucket that holds a key far enough on instead of the keys
// being sorted; a bucket's keys lie after every key of the buckets before.
std::vector<BearingKey> RadarStarts(const std::vector<BearingKey>& keys, double spacing) {
  std::vector<BearingKey> starts;
  if (keys.empty()) return starts;
  constexpr int kBuckets = 64;
  const double width = kTwoPi / kBuckets;
  auto bucketOf = [&](double bearing) {
    const double b = std::floor(bearing / width);
    return b <= 0 ? 0 : (b >= kBuckets - 1 ? kBuckets - 1 : static_cast<int>(b));
  };
  std::vector<std::vector<BearingKey>> buckets(kBuckets);
  for (const BearingKey& key : keys)
    buckets[static_cast<std::size_t>(bucketOf(key.bearing))].push_back(key);
  bool any = false;
  double last = 0;
  for (int b = 0; b < kBuckets;) {
    const BearingKey* pick = nullptr;
    for (const BearingKey& key : buckets[static_cast<std::size_t>(b)]) {
      if (any && key.bearing - last < spacing) continue;
      if (!pick || BearingBefore(key, *pick)) pick = &key;
    }
    if (!pick) {
      ++b;
      continue;
    }
    starts.push_back(*pick);
    any = true;
    last = pick->bearing;
    // The next pick lies at or after the bucket of the last bearing plus
    // the spacing, less one for the rounding of the bucket's bounds.
    b = std::max(b, bucketOf(last + spacing) - 1);
  }
  return starts;
}

}  // namespace

int NGRadarPartner(int i, int n) { return n > 0 ? (i + n / 2) % n : 0; }

bool MarkBalancedPair(std::vector<NGRadar>& radars) {
  const int n = static_cast<int>(radars.size());
  for (int i = 0; i < n; ++i) {
    NGRadar& a = radars[static_cast<std::size_t>(i)];
    NGRadar& b = radars[static_cast<std::size_t>(NGRadarPartner(i, n))];
    if (b.distance == 0) continue;
    const double ratio = a.distance / b.distance;
    if (ratio > kNGBalanceLow && ratio < kNGBalanceHigh) {
      a.flags |= NGR_BALANCED;
      b.flags |= NGR_BALANCED;
      return true;
    }
  }
  return false;
}

NGPlaceState::NGPlaceState(CLEDModule* m, CGraphic* letter, CRadarLEDProcessor* processor,
                           CRudevUvedTool* tool)
    : module(m), pGraphic(letter), pProcessor(processor), pTool(tool) {}

NGPlaceState::~NGPlaceState() { delete pPopDB; }

VECARRAY& NGPlaceState::Outline() {
  if (OutlineArray.GetCount() == 0 && pGraphic && pGraphic->Vecs) {
    VECLIST* lines =
        pGraphic->Vecs->ConvertToLines(kChordAngle, kBezierLines, nullptr, false, false);
    if (lines) {
      OutlineArray.AppendList(*lines);
      VECLIST::Destroy(lines);
    }
  }
  return OutlineArray;
}

bool NGPlaceState::CanWireModules(CLEDModule* a, CLEDModule* b, float factor, double* length,
                                  double* excess, LEDWIRE* wire) {
  return pTool && pTool->CanWireModules(a, b, factor, length, excess, wire);
}

void NGPlaceState::AddWireObstacles(const CLEDModule* excluded) {
  if (!pProcessor) return;
  CMagNodeArray& nodes = pProcessor->m_WireNodes;
  nodes.clear();
  CLEDRuns* runs = pGraphic ? pGraphic->LEDParams.Runs : nullptr;
  if (!runs) return;
  for (int r = 0; r < runs->GetCount(); ++r) {
    CLEDRun* run = runs->GetAt(r);
    if (!run || run->GetModuleCount() == 0) continue;
    MagNode separator(kNGSeparator, kNGSeparator);
    nodes.push_back(separator);
    const int count = run->GetModuleCount();
    CLEDModule* p = run->GetModule(0);
    for (int i = 1; i < count; ++i) {
      CLEDModule* m = run->GetModule(i);
      if (!m) continue;
      if (p && CanWireModules(p, m, 1.0f)) {
        AppendBody(nodes, *p);
        const FPOINT a = InnerFront(*p);
        const FPOINT d = InnerBack(*m);
        const float third = static_cast<float>(a.DistanceTo(d) / 3.0);
        const BEZ curve(a, a + FPOLAR(p->GetForwardAngle(), third),
                        d + FPOLAR(AddAngles(m->GetForwardAngle(), kPi), third), d);
        std::vector<FPOINT> points;
        curve.FlattenToVector(points, kBezierLines);
        for (const FPOINT& q : points) nodes.PushWithNormal(MagNode(q.x, q.y));
      }
      if (i == count - 1 && m != excluded) AppendBody(nodes, *m);
      p = m;
    }
  }
}

void NGPlaceState::CutRadars(const FPOINT& a, const FPOINT& b, DWORD flag) {
  for (NGRadar& radar : Radars) {
    FPOINT crossing;
    if (!IntersectLines(radar.origin, radar.end, a, b, crossing, true)) continue;
    if (SquaredDistance(radar.origin, crossing) < SquaredDistance(radar.origin, radar.end)) {
      radar.end = crossing;
      radar.Measure();
      radar.flags |= flag;
    }
  }
}

bool NGPlaceState::BuildRadars(float maxC2C, float range, const FPOINT& point,
                               const CLEDModule* excluded) {
  (void)range;
  AddWireObstacles(excluded);
  if (pPopDB) pPopDB->Clear();
  Radars.clear();
  Accepted = 0;
  RadarOrigin = point;
  if (!pProcessor) return false;
  // The nearest 20000 outline nodes in bearing order (equals nearest
  // first): one radar per 10 degrees of bearing at least.
  for (const BearingKey& key : RadarStarts(ScanNearest(*pProcessor, point), kNGRadarSpacing)) {
    const MagNode& node = pProcessor->m_WorkNodes[key.index];
    NGRadar radar;
    radar.origin = point;
    radar.end = FPOINT(node.x, node.y);
    radar.Measure();
    radar.reach = kReachFactor * maxC2C;
    Radars.push_back(radar);
  }
  if (Radars.empty()) return false;

  // Cut at the outline, then at the wires.
  VECARRAY& outline = Outline();
  for (int i = 1; i < outline.GetCount(); ++i) {
    if (outline[i].flags & VT_START) continue;
    CutRadars(outline[i - 1].end, outline[i].end, 0);
  }
  const CMagNodeArray& wires = pProcessor->m_WireNodes;
  for (std::size_t i = 1; i < wires.size(); ++i) {
    if (wires[i - 1].x == kNGSeparator || wires[i].x == kNGSeparator) continue;
    CutRadars(FPOINT(wires[i - 1].x, wires[i - 1].y), FPOINT(wires[i].x, wires[i].y), NGR_WIRE_CUT);
  }

  for (std::size_t i = 0; i < Radars.size(); ++i) {
    NGRadar& radar = Radars[i];
    radar.index = static_cast<std::int32_t>(i);
    radar.angle = radar.origin.AngleTo(radar.end);
    radar.flags &= ~(NGR_END_MARK | NGR_BALANCED);
  }
  // The callers keep a centre point only where a balanced pair was found.
  Accepted = MarkBalancedPair(Radars) ? 1 : 0;
  return Accepted != 0;
}

MagNode NGPlaceState::FindEdgeNode(double from, double to, const FPOINT& point) {
  RadarOrigin = point;
  MagNode found(point.x, point.y);
  if (!pProcessor) return found;
  const double sweep = AngleDifference(to, from);
  // The last node in bearing order (equals nearest first) inside the
  // sector: the greatest of them in that order, found without sorting.
  const BearingKey* last = nullptr;
  const std::vector<BearingKey>& keys = ScanNearest(*pProcessor, point);
  for (const BearingKey& key : keys) {
    if (!(key.distanceSq < kNone)) continue;
    if (!IsAngleBetween(key.bearing, from, to, sweep)) continue;
    if (!last || BearingBefore(*last, key)) last = &key;
  }
  if (!last) return found;
  found = pProcessor->m_WorkNodes[last->index];
  found.dist = last->distanceSq;
  found.oppAngle = last->bearing;
  return found;
}

void NGPlaceState::PopulationTest(CRudevUvedTool* tool, CGraphic* letter, float d) {
  if (!tool || !letter || !letter->Vecs) return;
  VECARRAY& outline = Outline();
  if (pPopDB) pPopDB->CenterPoints.clear();
  const float limit = 0.2f * outline.GetBounds().Height();
  VECLIST* copy = letter->Vecs->Clone();
  CMagNodeArray nodes;
  FRECT bounds;
  // A node every 0.02 of the letter's height (at least of 2.0).
  nodes.InitNodes(&bounds, *copy, 0.02f, true);
  VECLIST::Destroy(copy);
  const float maxC2C = CLEDModule::GetMaxCenterToCenter(module);
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const FPOINT a(nodes[i - 1].x, nodes[i - 1].y);
    const FPOINT b(nodes[i].x, nodes[i].y);
    tool->m_CursorPoint = b + FPOLAR(AddAngles(a.AngleTo(b), -kHalfPi), d);
    if (!tool->FindCenterPathPoint(false, nullptr, true, kScanNodes, true, 2.0943951026666667,
                                   30.0))
      continue;
    if (tool->m_pEditor) tool->m_pEditor->PatBltSquare(tool->m_SnapPoint, 8, 0x550009, false);
    if (BuildRadars(maxC2C, limit, tool->m_SnapPoint, nullptr) && pPopDB)
      pPopDB->CenterPoints.push_back(tool->m_SnapPoint);
  }
}
