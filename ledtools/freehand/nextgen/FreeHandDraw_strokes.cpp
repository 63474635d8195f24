// The stroke detector: stretches of a letter's outline between corners are
// paired across the strokes, the midpoints between two facing stretches
// make a stroke's centre line, and the centre lines become the guide
// paths.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bitmaps/vectorize/NewBezierFilter.h"
#include "core/GeomConstants.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/TurnAngle.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/nextgen/EdgeRun.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

constexpr double kCorner = 1.0471975513333334;  // 60 degrees
constexpr std::size_t kSmallestRun = 6;
constexpr double kPartnerTolerance = 0.43633231305555553;  // 25 degrees
constexpr std::size_t kFacingNodes = 5000;
constexpr std::size_t kPartnerNodes = 1000;
constexpr double kCollinear = 0.034906585044444445;  // 2 degrees
constexpr int kCentreSamples = 100;
constexpr double kDegreesPerRadian = 57.29577950560105;

using RunList = std::vector<std::unique_ptr<EdgeRun>>;

FPOINT At(const MagNode& n) { return FPOINT(n.x, n.y); }

// The nearest hit of the ray, passing over one that lies on the origin;
// false with fewer than two hits.
bool NearestRayHit(const CMagNodeArray& hits, const FPOINT& origin, MagNode& out) {
  if (hits.size() < 2) return false;
  out = At(hits[0]) == origin ? hits[1] : hits[0];
  return true;
}

EdgeRun* RunWithNodeAt(const RunList& runs, const FPOINT& p) {
  for (const auto& run : runs)
    if (run->HasNodeAt(p)) return run.get();
  return nullptr;
}

// The outline nodes thinned to the spacing: the first node, every path
// start and every node farther than the spacing from the last one kept.
CMagNodeArray ThinOutlineNodes(const CMagNodeArray& nodes, float spacing) {
  CMagNodeArray out;
  for (const MagNode& n : nodes) {
    if (out.empty() || (n.flags & VT_START) || At(n).DistanceTo(At(out.back())) > spacing)
      out.push_back(n);
  }
  return out;
}

// Edge runs: the thinned outline cut at path starts and at turns above 60
// degrees; the node after a corner is dropped; runs of fewer than six
// nodes are not kept.
RunList BuildEdgeRuns(CMagNodeArray& nodes) {
  RunList runs;
  auto current = std::make_unique<EdgeRun>();
  auto close = [&]() {
    if (current->Nodes.size() >= kSmallestRun) runs.push_back(std::move(current));
    current = std::make_unique<EdgeRun>();
  };
  std::size_t pathStart = 0;
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    MagNode& node = nodes[i];
    if (node.flags & VT_START) {
      close();
      pathStart = i;
      continue;
    }
    node.placeTag = static_cast<std::int32_t>(runs.size() + 1);
    if (i >= pathStart + 3) {
      const double turn = CalcTurnAngle(At(nodes[i - 2]), At(nodes[i - 1]), At(node));
      if (std::fabs(turn) > kCorner) {
        close();
        continue;
      }
    }
    current->Nodes.push_back(node);
  }
  close();
  return runs;
}

}  // namespace

void CRudevUvedTool::DetectStrokes(double toleranceDegrees) {
  m_CenterPoints.clear();
  m_ThinStrokePoints.clear();
  StrokeLines.clear();
  const float height = m_LetterBounds.Height();
  const float spacing = IsSettingOn("Globals.PFOpt_FastThinStrokesProcessing", "1")
                            ? 0.005f * height
                            : 0.8f * m_Module.Width;
  CMagNodeArray outline = ThinOutlineNodes(m_Radar.m_WorkNodes, spacing);
  RunList edges = BuildEdgeRuns(outline);
  const double tolerance = toleranceDegrees / kDegreesPerRadian;
  const double reach = 0.5 * height;

  // The runs across the stroke from each sampled node.
  for (auto& edge : edges) {
    EdgeRun& e = *edge;
    e.Facing.clear();
    e.NodeFacing.assign(e.Nodes.size(), nullptr);
    const std::size_t stride = std::max<std::size_t>(1, e.Nodes.size() / 200);
    for (std::size_t i = 0; i < e.Nodes.size(); i += stride) {
      const MagNode& s = e.Nodes[i];
      MagNode h;
      if (!NearestRayHit(RayCastNodes(outline, At(s), s.n, tolerance, kFacingNodes), At(s), h))
        continue;
      if (!(At(s).DistanceTo(At(h)) < reach)) continue;
      EdgeRun* f = RunWithNodeAt(edges, At(h));
      if (!f) continue;
      LINESEG cross;
      cross.InitPoints(At(s), At(h));
      StrokeLines.push_back(cross);
      if (m_pEditor) m_pEditor->DrawLine(cross.start, cross.end);
      e.NodeFacing[i] = f;
      if (std::find(e.Facing.begin(), e.Facing.end(), f) == e.Facing.end()) {
        e.LastFacingNode = h;
        e.Facing.push_back(f);
      }
    }
  }

  RunList faces;
  for (auto& edge : edges)
    for (auto& face : edge->SplitByFacing()) faces.push_back(std::move(face));

  // Each face run's partner: the face run across from its middle node.
  for (auto& face : faces) {
    const MagNode& m = face->Nodes[face->Nodes.size() / 2];
    MagNode h;
    if (!NearestRayHit(RayCastNodes(outline, At(m), m.n, kPartnerTolerance, kPartnerNodes), At(m),
                       h))
      continue;
    if (!(At(m).DistanceTo(At(h)) < reach)) continue;
    if (EdgeRun* g = RunWithNodeAt(faces, At(h))) {
      face->Partner = g;
      face->LastFacingNode = h;
    }
  }

  ClearanceInline.clear();
  OrigClearanceInline.clear();
  m_CenterPoints.clear();
  for (auto& face : faces) face->Done = false;

  // Centre lines between partners.
  for (auto& face : faces) {
    EdgeRun* g = face->Partner;
    if (!g || face->Done || g->Done) continue;
    const std::vector<FPOINT> a = face->SamplePoints(kCentreSamples);
    std::vector<FPOINT> b = g->SamplePoints(kCentreSamples);
    if (a.empty() || b.empty()) continue;
    if (a.front().DistanceTo(b.back()) < a.front().DistanceTo(b.front()))
      std::reverse(b.begin(), b.end());
    face->CenterPoints.clear();
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      face->CenterPoints.push_back(FPOINT((a[i].x + b[i].x) / 2.0f, (a[i].y + b[i].y) / 2.0f));
    face->Done = true;
    g->Done = true;
  }

  // Parallel centre lines (the arms of an "E") become one point list.
  for (std::size_t i = 0; i < faces.size(); ++i)
    for (std::size_t j = i + 1; j < faces.size(); ++j)
      if (CenterLinesCollinear(*faces[i], *faces[j], kCollinear))
        faces[i]->MergeCenterPoints(*faces[j]);

  std::vector<std::vector<FPOINT>> lines;
  for (auto& face : faces) {
    if (face->CenterPoints.empty()) continue;
    std::vector<FPOINT> points = face->CenterPoints;
    OrderPointsByNearest(points);
    lines.push_back(std::move(points));
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const std::vector<FPOINT>& x, const std::vector<FPOINT>& y) {
                     return PolylineLength(x) < PolylineLength(y);
                   });
  const float step = 0.08f * m_Module.Length * LetterScale();
  for (std::vector<FPOINT>& line : lines) {
    std::vector<FPOINT> resampled;
    if (step > 0) ResamplePolyline(resampled, line, step, 0, 0);
    if (!resampled.empty()) line.swap(resampled);
  }

  // Guide paths: a node at every point but the last of each line.
  for (const std::vector<FPOINT>& line : lines) {
    for (std::size_t k = 1; k < line.size(); ++k) {
      const FPOINT p = line[k - 1];
      const FPOINT q = line[k];
      MagNode node(p.x, p.y);
      node.inlineOrd = 1;
      node.loopOrd = 1;
      node.a = q.AngleTo(p);
      node.oppAngle = AddAngles(node.a, kPi);
      if (k == 1) {
        node.flags = VT_START;
        node.n = AddAngles(q.AngleTo(p), -kHalfPi);
      } else {
        node.flags = VT_LINE;
        node.n = AddAngles(At(OrigClearanceInline.back()).AngleTo(p), -kHalfPi);
      }
      OrigClearanceInline.push_back(node);
    }
  }
  ClearanceInline = OrigClearanceInline;
  std::stable_sort(StrokeLines.begin(), StrokeLines.end(), [](const LINESEG& x, const LINESEG& y) {
    return x.start.x != y.start.x ? x.start.x < y.start.x : x.start.y < y.start.y;
  });
  Redraw();
}

namespace {

constexpr std::size_t kShortestExtendedPath = 6;
// The centre lines are smoothed within this share of their height.
constexpr double kCentreLineDeviation = 0.001;

// The outline node a ray from the point in the direction meets, within the
// distance; false when none.
bool OutlineAhead(const CMagNodeArray& outline, const FPOINT& from, double direction,
                  float maxDistance, FPOINT& hit) {
  const CMagNodeArray hits = CRudevUvedTool::RayCastNodes(outline, from, direction);
  if (hits.empty()) return false;
  const FPOINT at(hits[0].x, hits[0].y);
  const double d = from.DistanceTo(at);
  if (!(d > 0) || d > maxDistance) return false;
  hit = at;
  return true;
}

}  // namespace

bool CRudevUvedTool::ExtendPathStart(CMagNodeArray& path, float maxDistance) {
  if (path.size() < kShortestExtendedPath) return false;
  const FPOINT first(path[0].x, path[0].y);
  const FPOINT second(path[1].x, path[1].y);
  FPOINT hit;
  if (!OutlineAhead(m_Radar.m_WorkNodes, first, second.AngleTo(first), maxDistance, hit))
    return false;
  MagNode node = path[0];
  node.x = hit.x;
  node.y = hit.y;
  path[0].flags &= ~VT_START;
  path.insert(path.begin(), node);
  return true;
}

bool CRudevUvedTool::ExtendPathEnd(CMagNodeArray& path, float maxDistance) {
  if (path.size() < kShortestExtendedPath) return false;
  const std::size_t n = path.size();
  const FPOINT last(path[n - 1].x, path[n - 1].y);
  const FPOINT before(path[n - 2].x, path[n - 2].y);
  FPOINT hit;
  if (!OutlineAhead(m_Radar.m_WorkNodes, last, before.AngleTo(last), maxDistance, hit))
    return false;
  MagNode node = path[n - 1];
  node.x = hit.x;
  node.y = hit.y;
  node.flags &= ~VT_START;
  path.push_back(node);
  return true;
}

void CRudevUvedTool::CalcVectorCenterPath() {
  DetectStrokes(30.0);
  if (!m_pLetter || !m_pLetter->Vecs) return;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const float reach = (bar ? bar->GetStroke() : 0.0f) / 2;
  // The guide paths, split where a path starts.
  std::vector<CMagNodeArray> paths;
  for (const MagNode& node : ClearanceInline) {
    if ((node.flags & VT_START) || paths.empty()) paths.emplace_back();
    paths.back().push_back(node);
  }
  BezierFilterOptions options;
  options.progress = false;
  options.log = false;
  for (CMagNodeArray& path : paths) {
    if (path.empty()) continue;
    if (reach > 0) {
      ExtendPathStart(path, reach);
      ExtendPathEnd(path, reach);
    }
    VECLIST line("VEC");
    VEC* last = nullptr;
    for (std::size_t i = 0; i < path.size(); ++i)
      last = line.AddVec(VEC(i == 0 ? VT_START : VT_LINE, path[i].x, path[i].y));
    if (last) last->flags |= VT_END;
    const FRECT bounds = line.GetBounds();
    const double height = std::max(bounds.Height(), bounds.Width());
    VECLIST smooth("VEC");
    if (height > 0 && path.size() > 2 &&
        CNewBezierFilter::BezierFilter(line, smooth, kCentreLineDeviation * height, options,
                                       FRECT(), nullptr) > 0)
      m_pLetter->Vecs->AppendList(&smooth);
    else
      m_pLetter->Vecs->AppendList(&line);
  }
  m_pLetter->FlagRegen(0, 0, 0, 0);
}
