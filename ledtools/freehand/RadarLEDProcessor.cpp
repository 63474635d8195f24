#include "ledtools/freehand/RadarLEDProcessor.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/FunctionTimings.h"
#include "editor/LayoutEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/database/LEDModules.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

constexpr const char* kInitName = "CRadarLEDProcessor::Init";
// The normalisation and chords of the scanned copy: origin zero, curves
// kept for the chords, 5 degrees and 20 chords a curve.
constexpr DWORD kScanNormalize = 0x8002;
constexpr double kChordDegrees = 5.0;
constexpr int kChordCount = 20;
constexpr double kSourceStep = 0.004;
constexpr float kToleranceShare = 0.005f;
// The rounding of a normal a quarter turn off the heading.
constexpr double kRightAngleSlack = 1e-6;

double SquaredDistance(const MagNode& node, const FPOINT& position) {
  const double dx = static_cast<double>(node.x) - position.x;
  const double dy = static_cast<double>(node.y) - position.y;
  return dx * dx + dy * dy;
}

// The list ordered by squared distance (`dist`) from the position, equals
// in list order: a stable sort, done on small keys and the nodes moved
// once, as the nodes are large.
void SortByDistance(CMagNodeArray& nodes, const FPOINT& position) {
  std::vector<std::pair<double, std::size_t>> keys(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].dist = SquaredDistance(nodes[i], position);
    keys[i] = {nodes[i].dist, i};
  }
  std::sort(keys.begin(), keys.end());
  CMagNodeArray sorted;
  sorted.reserve(nodes.size());
  for (const auto& key : keys) sorted.push_back(nodes[key.second]);
  nodes.swap(sorted);
}

// Pending queries kept before the pool is put in their order: the sort is
// paid once for this many queries, and a tie compares at most as many
// distances.
constexpr std::size_t kMostPending = 32;

// Of two pool nodes at one distance from the last pending point, whether
// a comes first: by their distances from the points before it, the later
// first, and equals in pool order.
bool EarlierTie(const CMagNodeArray& pool, const std::vector<FPOINT>& pending, std::size_t a,
                std::size_t b) {
  const MagNode& na = pool[a];
  const MagNode& nb = pool[b];
  // Nodes at one point tie at every point.
  if (na.x != nb.x || na.y != nb.y) {
    for (std::size_t k = pending.size() - 1; k-- > 0;) {
      const double da = SquaredDistance(na, pending[k]);
      const double db = SquaredDistance(nb, pending[k]);
      if (da != db) return da < db;
    }
  }
  return a < b;
}

// The first nodes of the sorted list, at most the limit (0: all).
void TakeNearest(const CMagNodeArray& sorted, CMagNodeArray& result, int limit) {
  const std::size_t count =
      limit > 0 ? std::min(sorted.size(), static_cast<std::size_t>(limit)) : sorted.size();
  result.assign(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count));
}


}  // namespace

CRadarLEDProcessor::CRadarLEDProcessor(CGraphic* letter)
    : m_pLetter(letter), m_pEditor(dynamic_cast<CLayoutEditor*>(CPartEditor::GetCurrent())) {}

void CRadarLEDProcessor::Init(CGraphic* graphic, const CLEDModule* module, float spacing,
                              bool reload) {
  CFunctionTimer timer(kInitName, "");
  if (!m_pLetter) m_pLetter = graphic;
  if (spacing != 0) m_Spacing = spacing;
  CFunctionTimings& timings = CFunctionTimings::Global();
  timings.MarkStep(1.0f, kInitName);
  m_StepValue = 0;
  CLEDModules& database = GetLEDModules();
  // The database is loaded once; a loaded one is not read again.
  if (reload && database.empty()) database.Load();
  if (module) {
    m_Module.Assign(*module);
  } else if (const CLEDModule* current = database.GetCurrentModule()) {
    CRudevUvedTool::TakeModuleKeepingPlacement(m_Module, *current);
  }
  m_ModuleCopy.Assign(m_Module);
  timings.MarkStep(2.0f, kInitName);

  CGraphic copy;
  if (m_pLetter) {
    CGraphic::CloneInto(*m_pLetter, copy, 0);
    copy.NormalizePart(kScanNormalize, false);
    copy.ToChords(kChordDegrees, kChordCount, 0.0, 0.01);
  }
  timings.MarkStep(3.0f, kInitName);
  if (m_pLetter) m_pLetter->SetFillColor(CColor6(), 0);
  copy.SetFillColor(CColor6(), 0);
  const FRECT bounds = copy.GetRotatedBounds();
  InitSourceNodes(&copy);
  timings.MarkStep(4.0f, kInitName);
  m_LetterHeight = bounds.Height();
  m_Tolerance = m_LetterHeight * kToleranceShare;
  m_ToleranceSq = static_cast<double>(m_Tolerance) * m_Tolerance;
  m_WorkNodes = m_SourceNodes;
  CRudevUvedTool::WriteLog(
      "init-radar-proc.log",
      FormatTemp("%d srcnodes created", static_cast<int>(m_SourceNodes.size())));
  timings.MarkStep(5.0f, kInitName);
}

void CRadarLEDProcessor::InitSourceNodes(CGraphic* graphic) {
  CFunctionTimer timer("CRadarLEDProcessor::InitSourceNodes", "");
  m_WorkNodes.clear();
  m_SourceBounds = InitNodes(graphic, m_SourceNodes, false, false);
  CRudevUvedTool::WriteLog(
      "Radar.log", FormatTemp("SrcNodes.size() = %d", static_cast<int>(m_SourceNodes.size())));
}

FRECT CRadarLEDProcessor::InitNodes(CGraphic* graphic, CMagNodeArray& nodes, bool scan, bool draw) {
  nodes.clear();
  FRECT bounds;
  if (!graphic || !graphic->Vecs) return bounds;
  VECLIST& list = *graphic->Vecs;
  const double step = list.GetBounds().Height() * kSourceStep;
  if (step <= 0) return bounds;
  const VEC* prev = nullptr;
  for (VEC* e = list.GetFirst(); e; prev = e, e = list.GetNext(e)) {
    MagNode node(e->end.x, e->end.y);
    if (e->flags & VT_START) {
      node.flags = VT_START;
    } else if (prev) {
      const FPOINT q = prev->end;
      double d = q.DistanceTo(e->end);
      const double bearing = q.AngleTo(e->end);
      if (step < d) {
        FPOINT at = q;
        while (d - step >= 0) {
          at += FPOLAR(bearing, static_cast<float>(step));
          MagNode inserted(at.x, at.y);
          inserted.flags = VT_LINE;
          nodes.PushWithNormal(inserted);
          d -= step;
        }
      }
      node.flags = VT_LINE | (e->flags & VT_END);
    }
    nodes.PushWithNormal(node);
  }
  if (scan) {
    for (MagNode& node : nodes) {
      Scan(FPOINT(node.x, node.y), node.n, false, true);
      if (draw && !m_Hits.empty()) {
        node.pt2[0] = m_Hits.front().x;
        node.pt2[1] = m_Hits.front().y;
      }
    }
  }
  nodes.GetBounds(&bounds);
  return bounds;
}

void CRadarLEDProcessor::Scan(const FPOINT& position, double heading, bool redraw, bool usePlaced) {
  m_ScanPoint = position;
  m_Hits.clear();
  if (usePlaced && !m_PlacedNodes.empty()) {
    GatherCandidatesWithPlaced(m_Hits, position, m_ScanLimit);
  } else {
    GatherCandidates(m_Hits, position, m_ScanLimit);
  }
  CMagNodeArray kept;
  for (const MagNode& node : m_Hits) {
    // The wall faces back toward the position, and lies ahead of it; a
    // wall along the heading (a quarter turn off, to rounding) does neither.
    const bool facing = std::fabs(AngleDifference(heading, node.n)) > kHalfPi + kRightAngleSlack;
    const bool ahead =
        std::fabs(AngleDifference(heading, position.AngleTo(FPOINT(node.x, node.y)))) <
        kHalfPi - kRightAngleSlack;
    if (facing && ahead) kept.push_back(node);
  }
  m_Hits.swap(kept);
  if (redraw && m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
}

void CRadarLEDProcessor::SettlePool() {
  if (m_CandidatePool.empty()) {
    m_CandidatePool = m_WorkNodes;
    ++m_PoolStamp;
    m_PoolPending.clear();
    m_PendingGridFresh = false;
    m_LastFarthestSq = -1;
  }
  if (m_PoolPending.empty()) return;
  m_PendingGridFresh = false;
  m_LastFarthestSq = -1;
  CMagNodeArray& pool = m_CandidatePool;
  const FPOINT& lastPoint = m_PoolPending.back();
  std::vector<std::pair<double, std::size_t>> keys(pool.size());
  for (std::size_t i = 0; i < pool.size(); ++i) keys[i] = {SquaredDistance(pool[i], lastPoint), i};
  std::sort(keys.begin(), keys.end(),
            [&](const std::pair<double, std::size_t>& a, const std::pair<double, std::size_t>& b) {
              if (a.first != b.first) return a.first < b.first;
              return EarlierTie(pool, m_PoolPending, a.second, b.second);
            });
  CMagNodeArray sorted;
  sorted.reserve(pool.size());
  for (const auto& [d, i] : keys) {
    sorted.push_back(pool[i]);
    sorted.back().dist = d;
  }
  pool.swap(sorted);
  ++m_PoolStamp;
  m_PoolPending.clear();
}

void CRadarLEDProcessor::GatherCandidates(CMagNodeArray& result, const FPOINT& position,
                                          int limit) {
  if (m_CandidatePool.empty()) {
    m_CandidatePool = m_WorkNodes;
    ++m_PoolStamp;
    m_PoolPending.clear();
    m_PendingGridFresh = false;
    m_LastFarthestSq = -1;
  }
  const std::size_t size = m_CandidatePool.size();
  if (limit <= 0 || static_cast<std::size_t>(limit) >= size) {
    // All of them: the pool is put in order at once.
    m_PoolPending.push_back(position);
    SettlePool();
    TakeNearest(m_CandidatePool, result, limit);
    return;
  }
  // Only the nearest are picked out; the pool's new order waits, noted.
  m_PoolPending.push_back(position);
  const CMagNodeArray& pool = m_CandidatePool;
  std::vector<std::pair<double, std::size_t>> keys;
  if (m_LastFarthestSq >= 0 && m_LastLimit >= limit) {
    // The last query's nodes lie within its farthest distance plus the
    // way here, so this query's nearest do too (a little is added for
    // rounding; the exact distances decide below).
    if (!m_PendingGridFresh) {
      m_PendingGrid.Build(pool);
      m_PendingGridFresh = true;
    }
    const double reach =
        (std::sqrt(m_LastFarthestSq) + position.DistanceTo(m_LastQuery)) * (1 + 1e-6) + 1e-6;
    std::vector<std::size_t> within;
    m_PendingGrid.Within(pool, position, reach, within);
    if (within.size() >= static_cast<std::size_t>(limit)) {
      keys.reserve(within.size());
      for (const std::size_t i : within) keys.emplace_back(SquaredDistance(pool[i], position), i);
    }
  }
  if (keys.empty()) {
    keys.resize(size);
    for (std::size_t i = 0; i < size; ++i) keys[i] = {SquaredDistance(pool[i], position), i};
  }
  // Distances decide; only a tie looks at the earlier queries.
  const auto earlier = [&](const std::pair<double, std::size_t>& a,
                           const std::pair<double, std::size_t>& b) {
    if (a.first != b.first) return a.first < b.first;
    return EarlierTie(pool, m_PoolPending, a.second, b.second);
  };
  const auto cut = keys.begin() + limit;
  std::nth_element(keys.begin(), cut, keys.end(), earlier);
  std::sort(keys.begin(), cut, earlier);
  result.clear();
  result.reserve(static_cast<std::size_t>(limit));
  for (auto it = keys.begin(); it != cut; ++it) {
    result.push_back(pool[it->second]);
    result.back().dist = it->first;
  }
  m_LastQuery = position;
  m_LastFarthestSq = (cut - 1)->first;
  m_LastLimit = limit;
  if (m_PoolPending.size() >= kMostPending) SettlePool();
}

void CRadarLEDProcessor::GatherCandidatesWithPlaced(CMagNodeArray& result, const FPOINT& position,
                                                    int limit) {
  SettlePool();
  // The pool and the placed nodes as one list ordered stably by distance,
  // of which only the nearest are copied.
  const std::size_t pool = m_CandidatePool.size();
  const std::size_t total = pool + m_PlacedNodes.size();
  auto at = [&](std::size_t i) -> const MagNode& {
    return i < pool ? m_CandidatePool[i] : m_PlacedNodes[i - pool];
  };
  std::vector<std::pair<double, std::size_t>> keys(total);
  for (std::size_t i = 0; i < total; ++i) keys[i] = {SquaredDistance(at(i), position), i};
  const std::size_t count = limit > 0 ? std::min(total, static_cast<std::size_t>(limit)) : total;
  // The keys are unique (distance, then place), so picking the nearest
  // and sorting them gives the order of a full sort.
  const auto cut = keys.begin() + static_cast<std::ptrdiff_t>(count);
  if (cut != keys.end()) std::nth_element(keys.begin(), cut, keys.end());
  std::sort(keys.begin(), cut);
  result.clear();
  result.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    result.push_back(at(keys[k].second));
    result.back().dist = keys[k].first;
  }
}

void CRadarLEDProcessor::GatherFacingNodes(CMagNodeArray& result, const FPOINT& position, int limit,
                                           double facingDegrees, double maxLength) {
  CMagNodeArray nearest;
  const double tolerance = facingDegrees * kPi / 180.0;
  const double maxSq = maxLength * maxLength;
  if (maxLength != 0 && FacingWithinLength(result, position, limit, tolerance, maxSq)) return;
  GatherCandidates(nearest, position, limit);
  result.clear();
  for (const MagNode& node : nearest) {
    const FPOINT at(node.x, node.y);
    if (maxLength != 0 && !(node.dist < maxSq)) continue;
    if (std::fabs(AngleDifference(node.n, at.AngleTo(position))) < tolerance)
      result.push_back(node);
  }
}

void CRadarLEDProcessor::ScanAround(const FPOINT& origin, bool oppositeCheck, double minAngle) {
  m_ScanPoint = origin;
  // Keys of every working node; when there are more than the limit the
  // nearest are chosen among the keys (nearest first, equals in list
  // order). The candidates are left in no order: the filter below keeps
  // or drops each candidate by itself and the whole set, so it keeps the
  // same candidates in any order.
  // With no more nodes than the limit every node is taken and its bearing
  // measured at once.
  std::vector<ScanPick>& picks = m_ScanPicks;
  const std::size_t count = m_WorkNodes.size();
  const bool choose = m_MaxNodes > 0 && count > static_cast<std::size_t>(m_MaxNodes);
  picks.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const FPOINT at(m_WorkNodes[i].x, m_WorkNodes[i].y);
    const double dx = static_cast<double>(at.x) - origin.x;
    const double dy = static_cast<double>(at.y) - origin.y;
    picks[i] = {choose ? 0.0 : origin.AngleTo(at), dx * dx + dy * dy, i};
  }
  if (choose) {
    const auto cut = picks.begin() + m_MaxNodes;
    std::nth_element(picks.begin(), cut, picks.end(), NearerInScan);
    picks.erase(cut, picks.end());
    for (ScanPick& pick : picks) {
      const MagNode& node = m_WorkNodes[pick.index];
      pick.bearing = origin.AngleTo(FPOINT(node.x, node.y));
    }
  }
  if (minAngle == 0) return;
  // Bearings within 10 degrees of a node's opposite bearing: something
  // lies on the other side of the origin.
  constexpr double kOppositeWindow = 0.17453292522222222;
  std::vector<ScanPick> kept;
  for (const ScanPick& pick : picks) {
    if (!(std::fabs(AngleDifference(pick.bearing, m_WorkNodes[pick.index].n)) > minAngle)) continue;
    if (oppositeCheck) {
      const double opposite = AddAngles(pick.bearing, kPi);
      bool found = false;
      for (const ScanPick& other : picks)
        if (std::fabs(AngleDifference(other.bearing, opposite)) < kOppositeWindow) {
          found = true;
          break;
        }
      if (!found) continue;
    }
    kept.push_back(pick);
  }
  picks.swap(kept);
}

int CRadarLEDProcessor::FindFacingNodes(CMagNodeArray& result, float x, float y, int reserved,
                                        double degrees, int count, double maxLength,
                                        bool useExtra) {
  (void)reserved;
  const FPOINT point(x, y);
  m_ScanPoint = point;
  result.clear();
  m_Hits.clear();
  if (count > 0) result.reserve(static_cast<std::size_t>(count));
  if (m_WorkNodes.empty()) m_WorkNodes = m_SourceNodes;
  if (useExtra && !m_CandidatePool.empty()) SettlePool();
  CMagNodeArray all = m_WorkNodes;
  if (useExtra) all.insert(all.end(), m_CandidatePool.begin(), m_CandidatePool.end());
  SortByDistance(all, point);
  TakeNearest(all, m_Hits, count);
  const double tolerance = degrees / 57.29577950560105;
  const double maxSq = maxLength * maxLength;
  for (const MagNode& node : m_Hits) {
    if (!(std::fabs(AngleDifference(FPOINT(node.x, node.y).AngleTo(point), node.n)) < tolerance))
      continue;
    if (maxLength != 0 && !(node.dist < maxSq)) continue;
    result.push_back(node);
  }
  return static_cast<int>(m_Hits.size());
}

bool CRadarLEDProcessor::FacingWithinLength(CMagNodeArray& result, const FPOINT& position,
                                            int limit, double tolerance, double maxSq) {
  SettlePool();
  // The grid stands while the pool was neither refilled nor reordered nor
  // cleared since it was built (the full comparison is kept as a check).
  if (m_PoolIndexStamp != m_PoolStamp || !m_PoolIndex.Holds(m_CandidatePool)) {
    m_PoolIndex.Build(m_CandidatePool);
    m_PoolIndexStamp = m_PoolStamp;
  }
  assert(m_PoolIndex.Matches(m_CandidatePool));
  std::vector<std::size_t>& within = m_FacingWithin;
  // A little wider than the length, which the exact test below bounds.
  m_PoolIndex.Within(m_CandidatePool, position, std::sqrt(maxSq) * (1 + 1e-9), within);
  // More nodes within the length than the limit: the limit cuts among
  // them by distance, which the plain search does.
  if (limit > 0 && within.size() > static_cast<std::size_t>(limit)) return false;
  // A node whose normal is clearly turned away (its cosine to the bearing
  // below that of the tolerance and a margin) needs no exact bearing.
  const double reject = std::cos(std::min(kPi, tolerance + 0.01));
  // One clearly turned toward the point (its cosine above that of the
  // tolerance less the margin) needs none either.
  const double accept = std::cos(std::max(0.0, tolerance - 0.01));
  std::vector<std::pair<double, std::size_t>>& kept = m_FacingKept;
  kept.clear();
  // The grid's copies of the positions and normals are the pool's own
  // (Matches above), and lie closer together.
  const NodeGridIndex& grid = m_PoolIndex;
  for (const std::size_t i : within) {
    const float nodeX = grid.X(i), nodeY = grid.Y(i);
    const double normal = grid.Normal(i);
    const double dx = static_cast<double>(position.x) - nodeX;
    const double dy = static_cast<double>(position.y) - nodeY;
    const double d2 = dx * dx + dy * dy;
    if (!(d2 < maxSq)) continue;
    // dot / |d| < reject, without the root: the tolerance is below 90
    // degrees in every search, so reject is positive there.
    const double dot = grid.NormalX(i) * dx + grid.NormalY(i) * dy;
    if (d2 > 0 && reject > 0 && (dot < 0 || dot * dot < reject * reject * d2)) continue;
    // (Only for a normal in 0 .. 2 pi, where the angle difference below is
    // the angle between the two.)
    const bool clearlyFacing = d2 > 0 && reject > 0 && normal >= 0 && normal < kTwoPi && dot > 0 &&
                               dot * dot > accept * accept * d2;
    const FPOINT at(nodeX, nodeY);
    if (!clearlyFacing && !(std::fabs(AngleDifference(normal, at.AngleTo(position))) < tolerance))
      continue;
    kept.emplace_back(d2, i);
  }
  // Nearest first, equals in pool order: the order of a stable sort of the
  // whole pool.
  std::sort(kept.begin(), kept.end());
  result.clear();
  result.reserve(kept.size());
  for (const auto& [d2, i] : kept) {
    result.push_back(m_CandidatePool[i]);
    result.back().dist = d2;
  }
  return true;
}

void CRadarLEDProcessor::SetModuleNodes(const CGraphic* letter, const CLEDModule* excluded) {
  const CLEDRuns* runs = letter ? letter->LEDParams.Runs : nullptr;
  if (!runs) return;
  m_PlacedNodes.clear();
  for (const CLEDModule* module : CGraphic::BuildModuleListOfGraphic(letter)) {
    if (!module || module == excluded) continue;
    for (const LINESEG& side : module->Sides) {
      MagNode node;
      node.x = (side.start.x + side.end.x) / 2;
      node.y = (side.start.y + side.end.y) / 2;
      node.n = AddAngles(side.start.AngleTo(side.end), kHalfPi);
      node.flags = VT_MODULE_NODE;
      m_PlacedNodes.push_back(node);
    }
  }
}

int CRadarLEDProcessor::ScanDirection(CMagNodeArray& result, const FPOINT& origin, double direction,
                                      double tolDeg, int count, double maxSq, bool withModules) {
  m_ScanPoint = origin;
  result.clear();
  m_ScanCandidates.clear();
  if (m_WorkNodes.empty()) m_WorkNodes = m_SourceNodes;
  m_ScanCandidates = m_WorkNodes;
  if (withModules && !m_PlacedNodes.empty())
    m_ScanCandidates.insert(m_ScanCandidates.end(), m_PlacedNodes.begin(), m_PlacedNodes.end());
  for (MagNode& node : m_ScanCandidates) {
    const double dx = node.x - origin.x;
    const double dy = node.y - origin.y;
    node.dist = dx * dx + dy * dy;
  }
  std::stable_sort(m_ScanCandidates.begin(), m_ScanCandidates.end(),
                   [](const MagNode& a, const MagNode& b) { return a.dist < b.dist; });
  if (count > 0 && static_cast<int>(m_ScanCandidates.size()) > count)
    m_ScanCandidates.resize(static_cast<std::size_t>(count));
  const double tolerance = tolDeg / 57.29577950560105;
  for (const MagNode& node : m_ScanCandidates) {
    const double bearing = AddAngles(origin.AngleTo(FPOINT(node.x, node.y)), 0);
    if (std::fabs(AngleDifference(bearing, AddAngles(direction, 0))) >= tolerance) continue;
    if (maxSq != 0 && node.dist >= maxSq) continue;
    result.push_back(node);
  }
  return static_cast<int>(m_ScanCandidates.size());
}
