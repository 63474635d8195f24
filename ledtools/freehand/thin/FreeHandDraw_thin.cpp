// Thin strokes of the freehand LED tool: the parts of a letter too narrow
// for its guide paths but wide enough for one line of modules. Rays cast
// across the stroke from the letter's walls give the stroke's midpoints;
// these are split into strokes, thinned against the placed modules and the
// guide paths, and each stroke gets a run. Also the point filters and the
// stroke-wall queries that other operations share.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/MessagePump.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogTab.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/PopulateBusyScope.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr double kRayTolerance = 30.0;  // degrees
constexpr int kRayNodes = 5000;
constexpr int kPumpEvery = 30;
constexpr double kPerpendicularSlack = 0.5235987756;  // 30 degrees
constexpr double kReversalTurn = 2.9670597288;        // 170 degrees
constexpr double kOppositeWall = 2.6179938783;        // 150 degrees
constexpr double kFacing = 30.0;                      // degrees
constexpr DWORD kJoinedPlacement = 0xe000;
constexpr DWORD kPlainPlacement = 0x6000;

bool SettingOn(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0
                              : std::atoi(fallback) != 0;
}

double Distance2(const FPOINT& a, const FPOINT& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

void PopLog(const char* text) { WriteDeveloperLog("pop.log", text, "at", false); }

}  // namespace

// ---- The point filters.

void CRudevUvedTool::FilterByGuideNodes(std::vector<FPOINT>& points, const CMagNodeArray& nodes,
                                        double distance) {
  if (nodes.empty()) return;
  const double limit = distance * distance;
  points.erase(std::remove_if(points.begin(), points.end(),
                              [&](const FPOINT& p) {
                                for (const MagNode& n : nodes)
                                  if (Distance2(p, FPOINT(n.x, n.y)) < limit) return true;
                                return false;
                              }),
               points.end());
}

void CRudevUvedTool::CutAtReversal(std::vector<FPOINT>& points) {
  const int count = static_cast<int>(points.size());
  if (count < 3) return;
  int k = -1;
  double largest = -1;
  for (int i = 1; i <= count - 2; ++i) {
    const FPOINT& p = points[static_cast<std::size_t>(i - 1)];
    const FPOINT& c = points[static_cast<std::size_t>(i)];
    const FPOINT& n = points[static_cast<std::size_t>(i + 1)];
    const double turn = std::fabs(AngleDifference(c.AngleTo(n), p.AngleTo(c)));
    if (turn > largest) {
      largest = turn;
      k = i;
    }
  }
  if (!(largest > kReversalTurn)) return;
  if (k < count / 2)
    points.erase(points.begin(), points.begin() + k);
  else
    points.erase(points.begin() + k, points.end());
}

int CRudevUvedTool::FilterPointsByModules(std::vector<FPOINT>& points,
                                          const std::vector<CLEDModule*>& modules, float fa,
                                          float fb, bool fast) {
  const std::size_t before = points.size();
  if (modules.empty() || points.empty()) return 0;
  if (!fast) {
    points.erase(std::remove_if(points.begin(), points.end(),
                                [&](const FPOINT& p) {
                                  for (const CLEDModule* m : modules)
                                    if (m->ContainsPoint(p.x, p.y, fa, fb)) return true;
                                  return false;
                                }),
                 points.end());
    return static_cast<int>(before - points.size());
  }
  // The enlarged bodies' boxes, by left edge, split at the median left
  // edge. A point left of the split can only lie in a box of the lower
  // half; one right of it in the upper half or in a lower box reaching
  // past the split.
  struct Box {
    FRECT r;
    const CLEDModule* m;
  };
  std::vector<Box> boxes;
  boxes.reserve(modules.size());
  for (const CLEDModule* m : modules) {
    FPOINT c[4];
    if (!m->GetScaledCorners(fa, fb, c)) continue;
    FRECT r;
    r.left = r.right = c[0].x;
    r.top = r.bottom = c[0].y;
    for (const FPOINT& p : c) {
      r.left = std::min(r.left, p.x);
      r.right = std::max(r.right, p.x);
      r.top = std::min(r.top, p.y);
      r.bottom = std::max(r.bottom, p.y);
    }
    boxes.push_back({r, m});
  }
  if (boxes.empty()) return 0;
  std::sort(boxes.begin(), boxes.end(),
            [](const Box& a, const Box& b) { return a.r.left < b.r.left; });
  std::size_t split = boxes.size() / 2;
  while (split > 0 && boxes[split - 1].r.left == boxes[split].r.left) --split;
  const float splitValue = boxes[split].r.left;
  float lowerReach = -1e30f;
  for (std::size_t i = 0; i < split; ++i) lowerReach = std::max(lowerReach, boxes[i].r.right);
  const auto covers = [&](const Box& b, const FPOINT& p) {
    return p.x >= b.r.left && p.x <= b.r.right && p.y >= b.r.top && p.y <= b.r.bottom &&
           b.m->ContainsPoint(p.x, p.y, fa, fb);
  };
  points.erase(std::remove_if(points.begin(), points.end(),
                              [&](const FPOINT& p) {
                                if (p.x < splitValue) {
                                  for (std::size_t i = 0; i < split; ++i)
                                    if (covers(boxes[i], p)) return true;
                                  return false;
                                }
                                for (std::size_t i = split; i < boxes.size(); ++i) {
                                  if (boxes[i].r.left > p.x) break;
                                  if (covers(boxes[i], p)) return true;
                                }
                                if (p.x <= lowerReach)
                                  for (std::size_t i = 0; i < split; ++i)
                                    if (covers(boxes[i], p)) return true;
                                return false;
                              }),
               points.end());
  const int removed = static_cast<int>(before - points.size());
  LogTabDebugPrintf("FilterByModules(): %d removed\r\n", removed);
  return removed;
}

int CRudevUvedTool::FilterByModules(std::vector<FPOINT>& points, float lengthFactor,
                                    float widthFactor) {
  if (points.empty()) return 0;
  const std::vector<CLEDModule*> modules = BuildModuleListOfGraphic(m_pLetter);
  const int count = static_cast<int>(points.size());
  WriteDeveloperLog(
      "pop-spacing.log",
      FormatTemp("FilterByModules(%d pts, %d modules)", count, static_cast<int>(modules.size())),
      "at", false);
  if (modules.empty()) {
    WriteDeveloperLog("pop-spacing.log", "  no modules, aborting, no change to pts", "at", false);
    return 0;
  }
  const bool fast = SettingOn("Globals.PFOpt_FastFilterByModules", "1");
  const int removed = FilterPointsByModules(points, modules, lengthFactor, widthFactor, fast);
  WriteDeveloperLog("pop-spacing.log",
                    FormatTemp("FilterByModules(%d pts, %d modules) -> %d pts kept", count,
                               static_cast<int>(modules.size()), static_cast<int>(points.size())),
                    "at", false);
  return removed;
}

// ---- The stroke walls.

bool CRudevUvedTool::FindStrokeNodes(MagNode& near, MagNode& far, float x, float y, double limit) {
  m_QueryPoint = FPOINT(x, y);
  near = MagNode();
  far = MagNode();
  const double maxDistance = limit == kStrokeNodesLimited ? 2.0 * m_LetterBounds.Height() : 0.0;
  m_Radar.FindFacingNodes(m_StrokeNodes, x, y, 0, kFacing, 50000, maxDistance, false);
  if (m_StrokeNodes.empty()) return false;
  near = m_StrokeNodes.front();
  const double b0 = FPOINT(near.x, near.y).AngleTo(m_QueryPoint);
  double best = -1;
  for (const MagNode& n : m_StrokeNodes) {
    const double b = FPOINT(n.x, n.y).AngleTo(m_QueryPoint);
    if (!(std::fabs(AngleDifference(b, b0)) > kOppositeWall)) continue;
    if (best < 0 || n.dist < best) {
      best = n.dist;
      far = n;
    }
  }
  return true;
}

// ---- The thin strokes.

void CRudevUvedTool::FindThinStrokes(bool autoJoin, bool joinFlag) {
  if (!m_pLetter) return;
  // A letter not populated yet has no run list: its thin strokes start one.
  if (!m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs = new CLEDRuns();
  CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  // The progress meter with its Cancel button (and Escape) for the walks;
  // inside a population the population's own scope goes on.
  PopulateBusyScope busy(*this);
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  // The modules go at the bar's spacing, as for a drawn run: the module
  // kept by the tool may still carry the letter's older factor, and at the
  // module's own maximum spacing a short stroke takes a module or two.
  if (bar) m_Module.spacing_adjust = bar->GetSpacingAdjustFactor();
  const float clearance = bar ? bar->GetClearance() : 0.0f;
  const double maxWidth = clearance != 0 ? 2.0 * clearance : 4.0 * m_Module.Width;
  const double minWidth = m_Module.Width;
  const double maxSpacing = m_Module.GetMaxSpacing();
  m_ThinPoints.clear();

  // The outline decimated: path starts and nodes a step apart.
  const double step = SettingOn("Globals.PFOpt_FastThinStrokesProcessing", "1")
                          ? 0.005 * m_LetterBounds.Height()
                          : 0.8 * m_Module.Width;
  CMagNodeArray kept;
  for (const MagNode& node : m_Radar.m_SourceNodes) {
    if (kept.empty() || (node.flags & VT_START) ||
        Distance2(FPOINT(node.x, node.y), FPOINT(kept.back().x, kept.back().y)) > step * step)
      kept.push_back(node);
  }
  PopLog("Finding thin strokes...");
  SetStatusText(GetResString(kStrFindingThinStrokes));
  SetProgressRange(static_cast<int>(kept.size()));
  CMagNodeArray query = kept;

  // The walks let messages through: meanwhile the tool's commands leave
  // the letter alone, and only a cancel is taken.
  ++m_BatchFlag;
  const BYTE walkBefore = m_FilteringWalk;
  m_FilteringWalk = 1;
  // The walk's end, also on a cancel, lets the letter be repainted with the
  // runs made so far (a repaint is held back while the batch flag is set).
  struct WalkEnd {
    CRudevUvedTool* tool;
    BYTE before;
    ~WalkEnd() {
      tool->m_FilteringWalk = before;
      --tool->m_BatchFlag;
      PumpMessages(nullptr, 1);
      tool->Repaint();
    }
  } walkEnd{this, walkBefore};
  bool cancelled = false;

  const double perpendicular = kHalfPi;
  const double nearLimit = (0.3 * maxSpacing) * (0.3 * maxSpacing);
  const double spacing = 0.97 * step;
  CMagNodeArray hits, others;
  for (std::size_t i = 0; i < kept.size() && !cancelled; i += 2) {
    if (i % kPumpEvery == 0) {
      SetProgressPos(static_cast<int>(i));
      if (PollCancel()) {
        cancelled = true;
        break;
      }
    }
    const MagNode& s = kept[i];
    const FPOINT sp(s.x, s.y);
    query.FindNodesAlongRay(hits, others, sp, s.n, kRayNodes, kRayTolerance, false, 0);
    if (hits.size() <= 1) continue;
    const MagNode& h = hits[0].dist == 0 ? hits[1] : hits[0];
    const double d = Distance2(sp, FPOINT(h.x, h.y));
    if (!(minWidth * minWidth < d && d < maxWidth * maxWidth)) continue;
    const FPOINT m((s.x + h.x) / 2, (s.y + h.y) / 2);
    bool reject = false;
    for (const MagNode& o : others) {
      const double off = std::fabs(std::fabs(AngleDifference(o.n, s.n)) - perpendicular);
      if (off < kPerpendicularSlack && o.dist < nearLimit) {
        reject = true;
        break;
      }
    }
    if (!reject)
      for (const FPOINT& t : m_ThinPoints)
        if (Distance2(t, m) < spacing * spacing) {
          reject = true;
          break;
        }
    if (!reject) m_ThinPoints.push_back(m);
  }
  if (cancelled) return;

  PopLog("Populating thin strokes...");
  SetStatusText(GetResString(kStrPopulatingThinStrokes));
  SetProgressRange(static_cast<int>(m_ThinPoints.size()));
  const double joinDist = 2.0 * m_Module.Length;
  const std::vector<FPOINT> thin = m_ThinPoints;
  std::size_t start = 0;
  for (std::size_t l = 1; l < thin.size(); ++l) {
    SetProgressPos(static_cast<int>(l));
    if (PollCancel()) return;
    const bool last = l + 1 == thin.size();
    if (!last && !(Distance2(thin[l - 1], thin[l]) > joinDist * joinDist)) continue;
    // The stroke is start .. l - 1.
    m_PlacementPoints.assign(thin.rbegin() + static_cast<std::ptrdiff_t>(thin.size() - l),
                             thin.rend() - static_cast<std::ptrdiff_t>(start));
    start = l;
    PopLog(FormatTemp("Found thin stroke to populate: %d nodes",
                      static_cast<int>(m_PlacementPoints.size())));
    const int removed = FilterByModules(m_PlacementPoints, 4, 2);
    PopLog(FormatTemp("FilterByModules(): %d nodes removed", removed));
    if (m_PlacementPoints.empty()) continue;
    FilterByGuideNodes(m_PlacementPoints, OrigClearanceInline, 2.0 * m_Module.Width);
    if (m_PlacementPoints.empty()) continue;
    CutAtReversal(m_PlacementPoints);
    if (m_PlacementPoints.empty()) continue;
    TrimPointsStart(m_PlacementPoints, 0, 0.4f);
    TrimPointsEnd(m_PlacementPoints, 0, 0.4f);
    if (m_PlacementPoints.size() < 2) continue;
    if (m_PlacementPoints.size() == 2) {
      const FPOINT a = m_PlacementPoints[0], b = m_PlacementPoints[1];
      m_PlacementPoints.emplace_back(b.x + (b.x - a.x), b.y + (b.y - a.y));
    }
    PopLog(FormatTemp("Populating thin stroke (%d nodes)",
                      static_cast<int>(m_PlacementPoints.size())));
    CLEDRun& run = runs->AddRun(std::make_unique<CLEDRun>());
    run.Graphic = m_pLetter;
    m_pCurRun = &run;
    m_pCurModule = nullptr;
    m_PressPoint = m_PlacementPoints.front();
    m_ModuleTemplate.Assign(m_Module);
    m_ModuleTemplate.x = m_PressPoint.x;
    m_ModuleTemplate.y = m_PressPoint.y;
    m_CenterPoints = m_PlacementPoints;
    CLEDRun* made =
        AddModulesFromPoints(true, 0, 0, 0, joinFlag ? kJoinedPlacement : kPlainPlacement, nullptr);
    // A stroke that took no module leaves no empty run behind.
    if (!runs->ContainsRun(&run)) continue;
    if (run.GetModuleCount() == 0) {
      if (m_pCurRun == &run) m_pCurRun = nullptr;
      runs->DeleteRun(&run);
      continue;
    }
    if (autoJoin && made) {
      run.SetFlag(LR_FREEHAND_MARKED);
      AutoJoin(&run, joinFlag);
    }
  }
}
