// Modules along one stroke of the current letter: the stroke's points are
// thinned where modules stand already, cut where two points lie too far
// apart, and each piece becomes a run; small runs between the starts of
// other runs are spread over their piece, and close run ends of the stroke
// are joined. The path helpers here trim a point list by length or by the
// nearness of module ends; the run creation and the run-end tests use them.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionGroupScope.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr double kStrokeTurnLimit = 0.8726646259444444;  // 50 degrees
// Scales both limits passed to FilterByModules, so points are judged at 90% of the module spacing
// and of the run gap.
constexpr float kFilterShare = 0.9f;
constexpr float kNearModulesFactor = 0.6f;
// Segments longer than 1.5 steps count as jumps, not path, when RespaceSmallRun measures a stroke.
constexpr float kSmallRunStepShare = 1.5f;

float SegmentLength(const FPOINT& a, const FPOINT& b) {
  return static_cast<float>(a.DistanceTo(b));
}

// Without a settings store the answer is yes, the same as the stored default "1".
bool SmallRunRespacing() {
  return CurrentSettingsStore
             ? CurrentSettingsStore->GetInt(nullptr, "Globals.PFOpt_SmallRunRespacing", "1") != 0
             : true;
}

// The caches are dropped after the coordinates change and before the geometry is updated, so that
// the update cannot work from values of the old place.
void MoveModuleTo(CLEDModule* module, const FPOINT& point) {
  module->x = point.x;
  module->y = point.y;
  module->InvalidateCaches();
  module->UpdateGeometry(1.0f);
}

}  // namespace

// ---- Path helpers.

float CRudevUvedTool::PathLength(const std::vector<FPOINT>& points, float maxSegment) {
  // Segments longer than maxSegment add nothing, which keeps jumps over gaps out of the length; 0
  // means no limit. Segments of 2, 10 and 3 give 5 with a limit of 5, and 15 with 0.
  float sum = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float d = SegmentLength(points[i - 1], points[i]);
    if (maxSegment == 0 || d <= maxSegment) sum += d;
  }
  return sum;
}

// The result is the middle of the segment in which the running length first exceeds `length`, not
// an exact point on it, so its precision depends on the point spacing. For x = 0, 4, 10 and length
// 5, the sum passes 5 in the second segment and the point is x = 7.
FPOINT CRudevUvedTool::PointAtLength(const std::vector<FPOINT>& points, float length) {
  if (points.empty()) return FPOINT(0, 0);
  float sum = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    sum += SegmentLength(points[i - 1], points[i]);
    if (sum > length)
      return FPOINT((points[i - 1].x + points[i].x) / 2, (points[i - 1].y + points[i].y) / 2);
  }
  return points.front();
}

// Erases whole leading segments until more than `length` is gone and returns the number of points
// removed. With points at x = 0 to 5 and length 1.5, the sum is 2 at index 2, so two points go and
// the path starts at x = 2.
int CRudevUvedTool::TrimPathStart(std::vector<FPOINT>& points, float length) {
  float sum = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // A cut that would leave fewer than three points is not made at all; the path stays whole and
    // the result is 0.
    if (points.size() < 2 || i >= points.size() - 2) return 0;
    if (sum > length) {
      points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(i));
      return static_cast<int>(i);
    }
    sum += SegmentLength(points[i], points[i + 1]);
  }
  return 0;
}

// Counts segments backwards from the last point and returns the number of points removed. With
// points at x = 0 to 5 and length 1.5, two segments are counted, x = 4 and 5 go, and the path ends
// at x = 3. A path too short for the cut stays as it is.
int CRudevUvedTool::TrimPathEnd(std::vector<FPOINT>& points, float length) {
  if (points.size() < 2) return 0;
  float sum = 0;
  for (int q = static_cast<int>(points.size()) - 2; q >= 0; --q) {
    if (sum > length) {
      // The segments counted so far go, as the start's trim cuts exactly
      // the segments it counted; at least two points stay, so that a run
      // keeps a path.
      const int from = std::max(q + 2, 2);
      const int erased = static_cast<int>(points.size()) - from;
      // Only a negative length gets here with nothing to erase: the test then passes before a
      // segment is counted, and `from` equals the number of points.
      if (erased <= 0) return 0;
      points.erase(points.begin() + from, points.end());
      return erased;
    }
    sum += SegmentLength(points[static_cast<std::size_t>(q)],
                         points[static_cast<std::size_t>(q) + 1]);
  }
  return 0;
}

// A module is near when its wire entry or exit lies strictly within `factor` times the maximum
// spacing; its centre is not tested. The loop goes on after a hit so that nearModules receives
// every near module. That list is only appended to, so a module near several tested points appears
// in it several times.
bool CRudevUvedTool::IsNearModuleEnds(const FPOINT& point, const std::vector<CLEDModule*>& modules,
                                      float factor, std::vector<CLEDModule*>* nearModules) {
  const double r = static_cast<double>(m_Module.GetMaxSpacing()) * factor;
  bool any = false;
  for (CLEDModule* m : modules) {
    if (!m) continue;
    if (point.DistanceTo(m->GetWireExitPoint(false)) < r ||
        point.DistanceTo(m->GetWireEntryPoint(false)) < r) {
      any = true;
      if (nearModules) nearModules->push_back(m);
    }
  }
  return any;
}

// Stroke 0 tests against all modules of the letter, another number only against modules stamped
// with it. The removed points leave holes in the list, which SplitAtGaps later turns into separate
// pieces if they are wide enough.
int CRudevUvedTool::FilterPointsNearModules(std::vector<FPOINT>& points, int stroke, float factor,
                                            std::vector<CLEDModule*>* nearModules) {
  std::vector<CLEDModule*> modules;
  for (CLEDModule* m : BuildModuleListOfGraphic(m_pLetter))
    if (stroke == 0 || m->inline_ordinal == stroke) modules.push_back(m);
  const std::size_t before = points.size();
  points.erase(std::remove_if(points.begin(), points.end(),
                              [&](const FPOINT& p) {
                                return IsNearModuleEnds(p, modules, factor, nearModules);
                              }),
               points.end());
  return static_cast<int>(before - points.size());
}

// First cuts by length, then drops the points before the last one of the first group near modules;
// that last near point stays as the new start. If points 1 and 2 of 10 are near, the scan stops at
// 3 and points 0 and 1 go.
void CRudevUvedTool::TrimStartNearModules(std::vector<FPOINT>& points, float length, float factor) {
  if (length > 0) TrimPathStart(points, length);
  const std::vector<CLEDModule*> modules = BuildModuleListOfGraphic(m_pLetter);
  int mark = 0;
  // Only the first half is scanned, so modules near the far end cannot eat the path from here. Ten
  // points give 4, so indices 0 to 3 are tested; fewer than four points give no scan.
  const int half = static_cast<int>(points.size()) / 2 - 1;
  for (int i = 0; i < half; ++i) {
    if (IsNearModuleEnds(points[static_cast<std::size_t>(i)], modules, factor, nullptr))
      mark = i;
    else if (mark > 0)
      break;
  }
  if (mark > 0) points.erase(points.begin(), points.begin() + mark);
}

// Scans from the end through the first group of near points and erases from the lowest index of
// that group onward, near points included. If points 6 and 7 of 10 are near, the scan stops at 5
// and points 6 to 9 go. A factor of 0 limits the work to the cut by length.
void CRudevUvedTool::TrimEndNearModules(std::vector<FPOINT>& points, float length, float factor) {
  if (length > 0) TrimPathEnd(points, length);
  if (!(factor > 0)) return;
  const std::vector<CLEDModule*> modules = BuildModuleListOfGraphic(m_pLetter);
  int mark = 0;
  for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
    if (IsNearModuleEnds(points[static_cast<std::size_t>(i)], modules, factor, nullptr))
      mark = i;
    else if (mark > 0)
      break;
  }
  if (mark > 0) points.erase(points.begin() + mark, points.end());
}

// ---- Strokes.

double CRudevUvedTool::TurnAngleAt(int first, int last, int index) const {
  // An index outside the stroke, or a stroke of one node, gives 0, which FindStroke reads as no
  // bend.
  if (index < first || index > last || last <= first ||
      last >= static_cast<int>(ClearanceInline.size()) || first < 0)
    return 0;
  // The neighbours wrap round as on a closed path: in a stroke from 10 to 14, node 10 is measured
  // between 14 and 11.
  const int previous = index == first ? last : index - 1;
  const int next = index == last ? first : index + 1;
  const MagNode& p = ClearanceInline[static_cast<std::size_t>(previous)];
  const MagNode& c = ClearanceInline[static_cast<std::size_t>(index)];
  const MagNode& n = ClearanceInline[static_cast<std::size_t>(next)];
  const double in = FPOINT(p.x, p.y).AngleTo(FPOINT(c.x, c.y));
  const double out = FPOINT(c.x, c.y).AngleTo(FPOINT(n.x, n.y));
  return AngleDifference(out, in);
}

// Collects the nodes around the current node up to the next sharp bend or segment end on both
// sides. The current stroke's number is returned in all cases, so a caller sees a failed search by
// the empty point list; outFirst and outLast are then left unwritten.
int CRudevUvedTool::FindStroke(int* outFirst, int* outLast, std::vector<FPOINT>* points) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::FindStroke", __LINE__, "");
  if (points) points->clear();
  if (!m_CurrentNodeValid) return m_CurrentStroke;
  const int count = static_cast<int>(ClearanceInline.size());
  int first = -1;
  for (int i = 0; i < count; ++i)
    if (ClearanceInline[static_cast<std::size_t>(i)].strokeOrd == m_CurrentStroke) {
      first = i;
      break;
    }
  // The stroke is taken as one contiguous block: the first node with another strokeOrd ends it.
  if (first < 0) return m_CurrentStroke;
  int last = count - 1;
  for (int i = first + 1; i < count; ++i)
    if (ClearanceInline[static_cast<std::size_t>(i)].strokeOrd != m_CurrentStroke) {
      last = i - 1;
      break;
    }
  const int segment = m_CurrentNode.inlineOrd;
  int k = -1;
  for (int i = first; i <= last; ++i)
    if (ClearanceInline[static_cast<std::size_t>(i)] == m_CurrentNode) {
      k = i;
      break;
    }
  if (k < 0) return m_CurrentStroke;
  std::vector<int> taken;
  // Walking back, a node of another segment is left out, but a sharp bend or a VT_START node is
  // taken and then ends the walk.
  for (int j = k; j >= first; --j) {
    const MagNode& node = ClearanceInline[static_cast<std::size_t>(j)];
    if (node.inlineOrd != segment) break;
    taken.push_back(j);
    if (std::fabs(TurnAngleAt(first, last, j)) > kStrokeTurnLimit) break;
    if (node.flags & VT_START) break;
  }
  // The backward walk gathered indices in falling order; reversing them before the forward walk
  // keeps the whole list in path order, and makes its front and back the first and last index.
  std::reverse(taken.begin(), taken.end());
  // Here each node is taken before it is tested, so the node that stops the walk belongs to the
  // result, even when it is the first one of another segment.
  for (int j = k + 1; j <= last; ++j) {
    const MagNode& node = ClearanceInline[static_cast<std::size_t>(j)];
    taken.push_back(j);
    if (std::fabs(TurnAngleAt(first, last, j)) > kStrokeTurnLimit) break;
    if (node.inlineOrd != segment || (node.flags & VT_END)) break;
  }
  if (points)
    for (int j : taken) {
      const MagNode& node = ClearanceInline[static_cast<std::size_t>(j)];
      points->push_back(FPOINT(node.x, node.y));
    }
  if (outFirst) *outFirst = taken.empty() ? -1 : taken.front();
  if (outLast) *outLast = taken.empty() ? -1 : taken.back();
  return m_CurrentStroke;
}

// maxGap2 is a squared distance, which saves the root: a permitted gap of 3 is passed as 9. A gap
// right at the start, or two in a row, yields an empty piece, so callers must expect those.
std::vector<std::vector<FPOINT>> CRudevUvedTool::SplitAtGaps(const std::vector<FPOINT>& points,
                                                             double maxGap2) {
  std::vector<std::vector<FPOINT>> pieces;
  std::vector<FPOINT> piece;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double dx = static_cast<double>(points[i].x) - points[i - 1].x;
    const double dy = static_cast<double>(points[i].y) - points[i - 1].y;
    if (dx * dx + dy * dy > maxGap2) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(points[i - 1]);
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// Takes its path from m_CenterPoints, which the caller must have filled, and makes the run the
// tool's current one. Null means there was no letter or no point left.
CLEDRun* CRudevUvedTool::CreateRunForStroke(float gapFactor, int stroke, DWORD runFlags,
                                            bool fromCommand, int groupNumber,
                                            const std::vector<FPOINT>* points,
                                            DWORD placementFlags, bool filterFirst) {
  (void)points;
  (void)placementFlags;
  if (!m_pLetter) return nullptr;
  if (!m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs = new CLEDRuns();
  CLEDRuns& runs = *m_pLetter->LEDParams.Runs;
  // AddModulesAlongStroke passes false because it has filtered the whole stroke before cutting it.
  if (filterFirst) {
    // Length and width are divisors below, so a size that is not positive is replaced by 1.
    const float length = m_Module.Length > 0 ? m_Module.Length : 1.0f;
    const float width = m_Module.Width > 0 ? m_Module.Width : 1.0f;
    CFreehandLEDBarValues* bar = GetFreehandLEDBar();
    const float runGap = bar ? bar->GetRunGap() : width;
    // The limits are expressed in module lengths and widths: a spacing of 20 for a module 10 long
    // gives 0.9 * 2 = 1.8.
    FilterByModules(m_CenterPoints, kFilterShare * (m_Module.GetScaledMaxCenterToCenter() / length),
                    kFilterShare * (runGap / width));
  }
  // Tested after the filter and before AddRun, so that a stroke already covered leaves no empty
  // run in the letter.
  if (m_CenterPoints.empty()) return nullptr;
  auto fresh = std::make_unique<CLEDRun>();
  fresh->Graphic = m_pLetter;
  // The move hands the run over to the list, so from here on it is reached through the reference
  // that AddRun returns.
  CLEDRun* run = &runs.AddRun(std::move(fresh));
  m_pCurRun = run;
  m_pCurModule = nullptr;
  CreateRunFromPoints(false, stroke, gapFactor, runFlags, fromCommand ? 1 : 0, 0);
  run->SetModulesSOrdinal(groupNumber);
  for (int i = 0; i < run->GetModuleCount(); ++i) {
    CLEDModule* m = run->GetModule(i);
    // This stamp is how FilterPointsNearModules and the connection phase of the symmetrical
    // strategy find the modules of a stroke; modules without it would be missed there.
    m->inline_ordinal = stroke;
    if (runFlags) m->ChangeFlags(runFlags, true);
  }
  return run;
}

// Leaves out only the module itself, not its run: for a module further along, the start of its own
// run can count too.
int CRudevUvedTool::CountNearRunStarts(CLEDModule* module, float factor) {
  if (!module || !m_pLetter || !m_pLetter->LEDParams.Runs) return 0;
  const CLEDRuns& runs = *m_pLetter->LEDParams.Runs;
  int count = 0;
  for (int r = 0; r < runs.GetCount(); ++r) {
    CLEDModule* start = runs.GetAt(r) ? runs.GetAt(r)->GetFirstModule() : nullptr;
    if (start && start != module && CanWireModulesFlipped(module, start, factor, true, 3))
      ++count;
  }
  return count;
}

// Unlike CountNearRunStarts, this skips the module's own run entirely and stops at the first
// match. With onlyStarts false, every module of the other runs is tried.
bool CRudevUvedTool::HasNearRunStart(CLEDModule* module, bool onlyStarts) {
  if (!module || !m_pLetter || !m_pLetter->LEDParams.Runs) return false;
  const CLEDRuns& runs = *m_pLetter->LEDParams.Runs;
  for (int r = 0; r < runs.GetCount(); ++r) {
    const CLEDRun* run = runs.GetAt(r);
    if (!run || run == module->GetRun()) continue;
    for (int i = 0; i < run->GetModuleCount(); ++i) {
      if (onlyStarts && i > 0) break;
      if (CanWireModulesFlipped(module, run->GetModule(i), 1.0f, true, 3)) return true;
    }
  }
  return false;
}

// Moves the modules of a run of one to three onto fixed shares of the path, and only where other
// runs start nearby. Longer runs, and layouts with a single run, stay as they were placed.
void CRudevUvedTool::RespaceSmallRun(CLEDRun* run, const std::vector<FPOINT>& points) {
  if (!run || !SmallRunRespacing()) return;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (!bar || bar->GetRuns() <= 1) return;
  const float step = m_StepLength > 0 ? m_StepLength : GetStepLength();
  const float L = PathLength(points, kSmallRunStepShare * step);
  const float maxSpacing = m_Module.GetMaxSpacing();
  const float w3 = 3 * m_Module.Width;
  // Reads the first and last point, so `points` must not be empty; the size tests come first in
  // the conditions below for that reason.
  const auto farFromEnds = [&](const CLEDModule* f, const CLEDModule* t) {
    return f->GetCenter().DistanceTo(points.front()) > w3 &&
           t->GetCenter().DistanceTo(points.back()) > w3;
  };
  const auto turn = [](const CLEDModule* a, const CLEDModule* b) {
    return std::fabs(AngleDifference(a->GetAngle(), b->GetAngle()));
  };
  switch (run->GetModuleCount()) {
    case 1: {
      CLEDModule* m = run->GetFirstModule();
      // The module is the start of its own run and so is not counted: two other run starts must be
      // near before it moves to the middle.
      if (!points.empty() && CountNearRunStarts(m, 1.2f) >= 2)
        MoveModuleTo(m, PointAtLength(points, 0.5f * L));
      break;
    }
    case 2: {
      CLEDModule* f = run->GetFirstModule();
      CLEDModule* t = run->GetLastModule();
      // Both modules must be near other run starts, almost parallel, and more than three module
      // widths from the path ends. With a maximum spacing of 20 the path must be shorter than 80;
      // a length of 60 then gives target lengths of 18 and 42.
      if (points.size() > 1 && L < 4 * maxSpacing && HasNearRunStart(f, true) &&
          HasNearRunStart(t, true) && turn(f, t) < kOneDegree && farFromEnds(f, t)) {
        MoveModuleTo(f, PointAtLength(points, 0.3f * L));
        MoveModuleTo(t, PointAtLength(points, 0.7f * L));
      }
      break;
    }
    case 3: {
      CLEDModule* f = run->GetModule(0);
      CLEDModule* s = run->GetModule(1);
      CLEDModule* t = run->GetModule(2);
      // As for two modules, but with a longer path allowed and twice the angle tolerance between
      // the second and third. The middle module need not be near another run start. A length of 80
      // gives targets of 17.6, 40 and 62.4.
      if (points.size() > 2 && L < 5 * maxSpacing && HasNearRunStart(f, true) &&
          HasNearRunStart(t, true) && turn(f, s) < kOneDegree && turn(s, t) < 2 * kOneDegree &&
          farFromEnds(f, t)) {
        MoveModuleTo(f, PointAtLength(points, 0.22f * L));
        MoveModuleTo(s, PointAtLength(points, 0.5f * L));
        MoveModuleTo(t, PointAtLength(points, 0.78f * L));
      }
      break;
    }
    default:
      break;
  }
}

// The result counts the path points handed on in pieces, not the modules placed.
int CRudevUvedTool::AddModulesAlongStroke(bool withUndo, bool filterNearModules, int stroke,
                                          std::vector<CLEDModule*>* nearModules, DWORD runFlags,
                                          int groupNumber, DWORD placementFlags) {
  // Stroke 0 replaces m_CenterPoints with the stroke at the current node; with any other number
  // the caller must have filled them beforehand.
  if (stroke == 0) stroke = FindStroke(nullptr, nullptr, &m_CenterPoints);
  std::unique_ptr<CActionGroupScope> group;
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  // The action is created before any module is placed, because it holds the letter's prior state
  // for Undo. The symmetrical strategy passes false, as it keeps one action for the whole letter.
  if (withUndo && m_pLetter) {
    group = std::make_unique<CActionGroupScope>("Populate Stroke", __LINE__, __FILE__);
    action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter,
                                                                 "Populate Stroke", 0);
  }
  int used = 0;
  if (!m_CenterPoints.empty() && m_pLetter) {
    const float length = m_Module.Length > 0 ? m_Module.Length : 1.0f;
    const float width = m_Module.Width > 0 ? m_Module.Width : 1.0f;
    CFreehandLEDBarValues* bar = GetFreehandLEDBar();
    const float runGap = bar ? bar->GetRunGap() : width;
    FilterByModules(m_CenterPoints, kFilterShare * (m_Module.GetScaledMaxCenterToCenter() / length),
                    kFilterShare * (runGap / width));
    std::vector<FPOINT> pts = m_CenterPoints;
    // Kept uncut and without the near-module thinning, because RespaceSmallRun measures along the
    // whole stroke rather than along one piece.
    const std::vector<FPOINT> orig = m_CenterPoints;
    if (filterNearModules) FilterPointsNearModules(pts, stroke, kNearModulesFactor, nearModules);
    // Neighbouring points may lie up to two node resolutions apart: a resolution of 3 gives a gap
    // of 6 and a squared limit of 36.
    const double gap = 2.0 * GetNodeResolution(true);
    const double maxGap2 = gap * gap;
    WriteLog("pop-spacing.log", FormatTemp("maxNodeGap2 %f", maxGap2));
    const std::vector<std::vector<FPOINT>> pieces = SplitAtGaps(pts, maxGap2);
    int index = 0;
    for (const std::vector<FPOINT>& piece : pieces) {
      ++index;
      // CreateRunForStroke reads its path from this member, so it must be set anew for each piece.
      m_CenterPoints = piece;
      used += static_cast<int>(piece.size());
      if (piece.empty()) continue;
      CLEDRun* run = CreateRunForStroke(0.5f, stroke, runFlags, withUndo, groupNumber, &orig,
                                        placementFlags, false);
      if (m_EssentialsLog && run)
        WriteLog("pop-essentials.log",
                 FormatTemp(index < static_cast<int>(pieces.size()) ? "(1) %d modules in run"
                                                                    : "(2) %d modules in run",
                            run->GetModuleCount()));
      if (run) RespaceSmallRun(run, orig);
    }
    m_CenterPoints.clear();
  }
  // Joining waits until all pieces have their runs, since the ends to be joined may belong to
  // different pieces.
  JoinCloseRunEnds(stroke);
  // Committed last so that the joins fall into the same undo step; release gives up the local
  // ownership first, so the action is not destroyed here on return.
  if (action) action.release()->Commit();
  return used;
}
