// Runs through points: the common last step of most ways of making a run
// in the freehand LED tool. The tool's m_CenterPoints (drawn, cut from a
// stroke or computed) become the path of the current run and modules are
// laid along it: by the end-to-end run placement of led/runs, or by the
// rotatable walk here, which moves each candidate back while the wire from
// the previous module is too short and skips corners. Also here: the
// Bezier smoothing of drawn points, the trims of a path toward the modules
// at its ends, the test for links no wire reaches, the tool's reaction to
// undo and redo, and the new run through the centre points that the serif
// and symmetrical strategies make. Path points are the letter's own units.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/DeveloperLog.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/BezierFit.h"
#include "geometry/curves/bez.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/AddModuleToRunAction.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Turns the tool's centre points into a run with modules. CreateRunFromCenterPoints adds an empty
// run, makes it current and calls AddModulesFromPoints, which smooths and resamples the points,
// trims them at neighbouring modules, stores them as the run's path and picks one of the two
// placements. The current run, the centre points, the module settings and the selection are tool
// members that these steps share, so the run must belong to the letter's run list before the
// points are worked on. After undo or redo, OnUndoRedo tests the same members against that list
// again.
constexpr const char* kSourceFile = "FreeHandDraw.cpp";
constexpr float kResampleShare = 0.03f;
constexpr double kCornerTurn = 0.7853981635;  // 45 degrees
constexpr int kMaxTries = 1000;
// Each retry of the rotatable walk moves a candidate by 0.6 percent of the spacing: with a spacing
// of 50 that is 0.3. The 1000 tries allowed for one candidate therefore cover at most about six
// spacings.
constexpr double kRetryStepShare = 0.006;
constexpr double kSlackRatio = 0.8;
constexpr float kWireGrow = 1.05f;
constexpr float kWireShrink = 0.95f;
constexpr int kPointsPerBezier = 20;
constexpr double kOpenPathTolerance = 0.001;
constexpr float kShortestLastLine = 0.0001f;
constexpr int kTrimTries = 3;

bool SettingOn(const char* key, const char* fallback) {
  // Without a settings store the fallback text itself decides, so "1" means on and "0" means off.
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0
                              : std::atoi(fallback) != 0;
}

void PopLog(const char* text) { WriteDeveloperLog("pop.log", text, "at", false); }

double Distance(const FPOINT& a, const FPOINT& b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// The running lengths of the path, first 0.
std::vector<double> RunningLengths(const std::vector<FPOINT>& path) {
  std::vector<double> sums(path.size(), 0.0);
  for (std::size_t i = 1; i < path.size(); ++i) sums[i] = sums[i - 1] + Distance(path[i - 1], path[i]);
  return sums;
}

// Cubic Beziers fitted to the points one after the other (each fit going on
// from the last point the one before covered), flattened.
std::vector<FPOINT> FitAndFlatten(const std::vector<FPOINT>& points, std::size_t from,
                                  double tolerance2, std::size_t* lastFit) {
  std::vector<DPOINT> d;
  d.reserve(points.size());
  for (const FPOINT& p : points) d.emplace_back(p);
  // Points before the starting index are copied as they are; only the rest is fitted again.
  std::vector<FPOINT> out(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(from));
  std::size_t at = from;
  while (at + 1 < d.size()) {
    DPOINT curve[4];
    const int n = static_cast<int>(d.size() - at);
    int used = FitBezierCurves(curve, d.data() + at, n, tolerance2);
    if (used < 2) {
      // Not even three points fit one curve: a straight piece to the next.
      if (out.empty() || !(out.back() == points[at])) out.push_back(points[at]);
      out.push_back(points[at + 1]);
      at += 1;
      continue;
    }
    const BEZ bez(FPOINT(static_cast<float>(curve[0].x), static_cast<float>(curve[0].y)),
                  FPOINT(static_cast<float>(curve[1].x), static_cast<float>(curve[1].y)),
                  FPOINT(static_cast<float>(curve[2].x), static_cast<float>(curve[2].y)),
                  FPOINT(static_cast<float>(curve[3].x), static_cast<float>(curve[3].y)));
    // Where the curve starts exactly on the last output point, that point is taken out first, so
    // that the joint does not appear twice.
    if (!out.empty() && out.back() == bez.p0) out.pop_back();
    bez.FlattenToVector(out, kPointsPerBezier);
    if (lastFit) *lastFit = at;
    // The last point covered is also the first of the next fit, which keeps the pieces joined: a
    // fit from index 0 that covers 5 points goes on at index 4. As at least 2 points are covered
    // here, the index grows each time and the loop ends.
    at += static_cast<std::size_t>(used - 1);
  }
  return out;
}

}  // namespace

// ---- Drawn points.

int CRudevUvedTool::FitBezierToPoints(std::vector<FPOINT>& points, float tolerance) {
  if (points.size() <= 4) return static_cast<int>(points.size());
  // A tolerance of 0 asks for the default of three module widths. With a width of 10 and a letter
  // scale of 2 this gives 30, then 60 in the letter's units, and the fit receives the square,
  // 3600.
  if (tolerance == 0) tolerance = 3 * m_Module.Width;
  // The tolerance is a screen distance; the letter's points carry its
  // scale.
  const float scale = m_pLetter && m_pLetter->scale != 0 ? m_pLetter->scale : 1.0f;
  const double t = static_cast<double>(tolerance) * scale;
  std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(std::max(m_LastFitIndex, 0)),
                                           points.size() - 1);
  std::size_t last = from;
  points = FitAndFlatten(points, from, t * t, &last);
  m_LastFitIndex = static_cast<int>(last);
  return static_cast<int>(points.size());
}

// Cuts away the start of a path that a neighbouring module already serves. A trial module walks
// along every second point, and the walk goes on while it overlaps the fixed module or can be
// wired from it. The path then begins two points before the last one reached: if index 8 was the
// last, index 6 becomes the first point.
void CRudevUvedTool::TrimStartToModule(std::vector<FPOINT>& points, const CLEDModule& module,
                                       float reach) {
  if (points.size() < 3) return;
  const bool fast = SettingOn("Globals.PFOpt_FastTrimming", "1");
  const float maxSpacing = m_pLetter ? m_pLetter->LayoutToLocalDistance(module.GetMaxSpacing())
                                     : module.GetMaxSpacing();
  CLEDModule fixed(module), walker(module);
  std::size_t reached = 0;
  bool any = false;
  for (std::size_t i = 2; i < points.size(); i += 2) {
    // The first point beyond the largest spacing ends the walk, so a path that later comes back
    // near the module is not cut there.
    if (Distance(points[i], module.GetCenter()) > maxSpacing) break;
    walker.x = points[i].x;
    walker.y = points[i].y;
    // The trial module points the way the path runs, since both the overlap and the wire test
    // depend on its angle.
    walker.SetAngle(points[i - 1].AngleTo(points[i]));
    walker.UpdateGeometry(m_pLetter ? m_pLetter->scale : 1.0f);
    // An overlap counts as reached without a wire test, because a module laid at this point would
    // collide with the fixed one.
    const bool overlaps = walker.Overlaps(fixed, 1.0f, 1.0f);
    bool reachable = false;
    for (int t = 0; t < kTrimTries && !overlaps && !reachable; ++t)
      reachable = fast ? ModulesWithinReach(&fixed, &walker, reach, true, 3)
                       : CanWireModulesFlipped(&fixed, &walker, reach, true, 3);
    if (!overlaps && !reachable) break;
    reached = i;
    any = true;
  }
  if (!any) return;
  // One step back from the last point reached.
  const std::size_t cut = reached >= 2 ? reached - 2 : 0;
  if (cut == 0 || cut >= points.size() - 1) {
    points.clear();
    return;
  }
  points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(cut));
}

// The mirror of TrimStartToModule, walking from the second to last point toward the start. The
// trial module comes first in the wire tests, because here the wire leads from the path to the
// fixed module. Two points beyond the last index reached are kept: with 20 points and index 10
// reached, points 0 to 11 stay. If the walk gets as far as index 0 the whole path is cleared, and
// if only index 18 was reached nothing is cut.
void CRudevUvedTool::TrimEndToModule(std::vector<FPOINT>& points, const CLEDModule& module,
                                     float reach) {
  if (points.size() < 3) return;
  const bool fast = SettingOn("Globals.PFOpt_FastTrimming", "1");
  const float maxSpacing = m_pLetter ? m_pLetter->LayoutToLocalDistance(module.GetMaxSpacing())
                                     : module.GetMaxSpacing();
  CLEDModule fixed(module), walker(module);
  std::ptrdiff_t reached = -1;
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(points.size()) - 2; i >= 0; i -= 2) {
    const FPOINT& p = points[static_cast<std::size_t>(i)];
    if (Distance(p, module.GetCenter()) > maxSpacing) break;
    walker.x = p.x;
    walker.y = p.y;
    walker.SetAngle(p.AngleTo(points[static_cast<std::size_t>(i) + 1]));
    walker.UpdateGeometry(m_pLetter ? m_pLetter->scale : 1.0f);
    const bool overlaps = walker.Overlaps(fixed, 1.0f, 1.0f);
    bool reachable = false;
    for (int t = 0; t < kTrimTries && !overlaps && !reachable; ++t)
      reachable = fast ? ModulesWithinReach(&walker, &fixed, reach, true, 3)
                       : CanWireModulesFlipped(&walker, &fixed, reach, true, 3);
    if (!overlaps && !reachable) break;
    reached = i;
  }
  if (reached < 0) return;
  // One step forward from the last point reached.
  const std::size_t keep = static_cast<std::size_t>(reached) + 2;
  if (reached == 0 || keep >= points.size()) {
    if (reached == 0) points.clear();
    return;
  }
  points.erase(points.begin() + static_cast<std::ptrdiff_t>(keep), points.end());
}

// Tests each module against the next one in list order and stops at the first pair that cannot be
// wired, which is logged with its centre distance. The order of the list therefore matters, and a
// list with fewer than two modules gives false.
bool CRudevUvedTool::HasUnreachableLink(const std::vector<CLEDModule*>& modules) {
  for (std::size_t i = 1; i < modules.size(); ++i) {
    CLEDModule* a = modules[i - 1];
    CLEDModule* b = modules[i];
    if (CanWireModulesFlipped(a, b, 1.0f, true, 3)) continue;
    WriteLog("unreachable.log",
             FormatTemp("modules don't reach, spacing = %.4f", Distance(a->GetCenter(), b->GetCenter())));
    return true;
  }
  return false;
}

// Looks at the last four modules, that is three neighbouring pairs, and answers true when the
// flipped flag changes in each pair. Both outputs are set even when the answer is false, but a
// missing run or one with fewer than four modules leaves them untouched.
bool CRudevUvedTool::IsAlternating(const CLEDRun* run, double& lastRotation, float& avgGap) const {
  if (!run || run->GetModuleCount() < 4) return false;
  const int n = run->GetModuleCount();
  const CLEDModule* last = run->GetModule(n - 1);
  lastRotation = last->rotation_angle;
  double sum = 0;
  bool alternates = true;
  for (int i = n - 3; i < n; ++i) {
    const CLEDModule* a = run->GetModule(i - 1);
    const CLEDModule* b = run->GetModule(i);
    sum += Distance(a->GetCenter(), b->GetCenter());
    if (a->HasFlags(LED_MOD_FLIPPED) == b->HasFlags(LED_MOD_FLIPPED)) alternates = false;
  }
  avgGap = m_Module.Width + static_cast<float>(sum / 4);
  return alternates;
}

// ---- The rotatable placement.

int CRudevUvedTool::CreateModuleRun_Rotatable(CLEDRun* run, CGraphic* letter,
                                              const CLEDModule& templ, float minDistance,
                                              bool fillEnd, bool recordUndo) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::CreateModuleRun_Rotatable", __LINE__, "");
  PopLog("CreateModuleRun_Rotatable");
  // A path needs at least four points; with fewer, nothing is laid and the result is 0.
  if (!run || !letter || run->GetPointCount() <= 3) return 0;
  const float scale = letter->scale != 0 ? letter->scale : 1.0f;
  // Lengths along the path are the letter's own units.
  const auto local = [&](float layout) { return letter->LayoutToLocalDistance(layout); };
  const float len = templ.Length;
  const float halfLen = local(len / 2);
  const float halfW = local(templ.Width / 2);
  const float maxSp = templ.GetMaxSpacing();
  const float spacingLayout = templ.space != 0 ? templ.space : maxSp;
  const double spacing = local(spacingLayout);
  const float endGap = local(maxSp - len / 2);
  // Positions are distances along the path to a module's centre. With a local length of 60 and
  // width of 10 the first centre lies at 30 - 5 = 25. A run that already has modules starts a
  // tenth of the largest spacing earlier.
  double pos = halfLen - halfW;
  if (run->GetModuleCount() > 0) pos -= 0.1 * local(maxSp);
  // The last centre may lie no further than the total length less this limit. It is normally the
  // same 25 as at the start; for a run flagged to have no module at its end, a local space of 80
  // gives 80 - 30 - 5 = 45.
  float endLimit = halfLen - halfW;
  if (run->TestFlag(LR_NO_MOD_END) && !run->TestFlag(LR_END_RUN))
    endLimit = local(templ.space) - halfLen - halfW;

  std::vector<FPOINT>& path = run->RunPts;
  // The flags must be as many as the points, as the corner marks below are written by point index.
  run->PTFlags.resize(path.size(), 0);
  // Corners: the point after a turn above 45 degrees.
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    // For the points (0,0), (10,0), (10,10) the heading changes by 90 degrees at index 1, so index
    // 2 gets the mark.
    const double turn = std::fabs(
        AngleDifference(path[i].AngleTo(path[i + 1]), path[i - 1].AngleTo(path[i])));
    if (turn > kCornerTurn) run->PTFlags[i + 1] |= kPathCorner;
  }
  PopLog(FormatTemp("Run guide: %f,%f to %f,%f", path.front().x, path.front().y, path.back().x,
                    path.back().y));
  const std::vector<double> sums = RunningLengths(path);
  const double total = sums.back();
  const bool fewest = SettingOn("Globals.FewestModulesMode", "0");
  const int before = run->GetModuleCount();
  CLEDModule* previous = run->GetLastModule();
  // Without an earlier module this is -1, below any position on the path. With one, it is the
  // starting position itself, so the first candidate has hardly any room to move back.
  double lastPlaced = previous ? pos : -1.0;
  int candidates = 0;
  std::unique_ptr<CLEDModule> candidate;
  // A corner lies between the previous placed position and d.
  const auto cornerBetween = [&](double from, double d, FPOINT* corner) {
    // The range leaves out its start and includes its end. A corner that has been skipped lies at
    // or before the new last position, so it is not found a second time.
    for (std::size_t i = 1; i < path.size(); ++i) {
      if (!(run->PTFlags[i] & kPathCorner)) continue;
      if (sums[i] > from && sums[i] <= d) {
        if (corner) *corner = path[i];
        return true;
      }
    }
    return false;
  };
  // The run keeps its own copy of the candidate, and the returned pointer refers to that copy.
  // This is what the next wire must start from, because the candidate object is replaced on the
  // next try.
  const auto commitAdd = [&](const CLEDModule& m) -> CLEDModule* {
    CLEDModule& added = run->AddModuleCopy(m);
    if (recordUndo) (new CAddModuleToRunAction(letter, run, added))->Commit();
    PopLog(FormatTemp("Adding module at %f,%f", added.x, added.y));
    return &added;
  };

  while (pos <= total - endLimit) {
    bool retry = true, shortened = false, atCorner = false, found = false;
    for (int tries = 0; retry && pos > 0 && tries < kMaxTries; ++tries) {
      retry = false;
      FPOINT point;
      double direction = 0;
      DWORD nodeFlags = 0;
      // A forward step can carry the position past the end. The loop then breaks with the result
      // of the earlier try still valid, and that earlier candidate is the one placed.
      if (pos > total - endLimit ||
          !run->PointAlongPath(point, direction, static_cast<float>(pos), static_cast<float>(total),
                               0, nullptr, nullptr, &nodeFlags, false))
        break;
      FPOINT corner;
      atCorner = previous && cornerBetween(lastPlaced, pos, &corner);
      candidate = std::make_unique<CLEDModule>();
      candidate->Assign(templ);
      candidate->ChangeFlags(LED_MOD_START, run->GetModuleCount() == 0);
      if ((nodeFlags & 0x20000) && (++candidates % 2) == 0)
        candidate->rotation_angle = -candidate->rotation_angle;
      if (atCorner) point = corner;
      candidate->SetPlacement(point, scale, direction, static_cast<float>(pos), nullptr);
      if (fewest) {
        candidate->ChangeFlags(LED_MOD_FIXED_WIRE, true);
        if (previous) previous->ChangeFlags(LED_MOD_FIXED_WIRE, true);
      }
      found = true;
      // The first module has nothing to be wired to, and a candidate at a corner is not going to
      // be placed, so neither needs the wire test.
      if (atCorner || !previous) break;
      LEDWIRE wire;
      // The wire length is the spacing less the module's own length, taken into the letter's
      // units: a spacing of 100, a length of 60 and a scale of 2 give 20.
      const double wireLength = (spacingLayout - candidate->Length) / scale;
      wire.CalcModuleWire(previous, candidate.get(), wireLength, kWireGrow, kWireShrink, false);
      const double straight =
          Distance(previous->GetWireExitPoint(true), candidate->GetWireEntryPoint(true));
      WriteLog("modspacing.log",
               FormatTemp("CreateModuleRun_Rotatable: wireLength %f  length %f  IsWireTooShort(): "
                          "%d  hasDrawing: %d",
                          wireLength, wire.GetLength(), wire.IsFailed() ? 1 : 0,
                          previous->HasSecondWire() ? 1 : 0));
      if (wire.IsFailed()) {
        // Once the candidate has moved back past the last placed position there is no room left
        // for it, and the whole walk ends, not just this candidate.
        if (pos < lastPlaced) {
          found = false;
          break;
        }
        pos -= kRetryStepShare * spacing;
        // After one step back the candidate may no longer move forward. Without this mark it could
        // swing between too close and too slack until the tries run out.
        shortened = true;
        retry = true;
      } else if (!shortened && wireLength > 0 && straight / wireLength < kSlackRatio) {
        // The wire hangs too loosely, so the candidate moves on. With a wire length of 20, a
        // straight distance of 14 gives 0.7 and another step; at 17 the ratio is 0.85 and the
        // candidate stays.
        pos += kRetryStepShare * spacing;
        retry = true;
      }
    }
    if (found && atCorner) {
      // Nothing is placed at a corner. The walk goes on one spacing further, while the previous
      // module stays the one before the corner, so the next wire is measured across it.
      pos += spacing;
      lastPlaced = pos - spacing;
      continue;
    }
    if (found && minDistance != 0 && letter->LEDParams.Runs) {
      // The minimum distance is tested by growing a copy on both sides: a length of 60 and a
      // distance of 3 give 66. The candidate itself keeps its size. On a collision the walk tries
      // again half a spacing further, and the last placed position stays where it was.
      CLEDModule grown;
      grown.Assign(*candidate);
      grown.Length += 2 * minDistance;
      grown.Width += 2 * minDistance;
      grown.UpdateGeometry(scale);
      if (letter->LEDParams.Runs->AnyModuleOverlaps(grown, nullptr, nullptr)) {
        pos += spacing / 2;
        continue;
      }
    }
    if (!found) break;
    previous = commitAdd(*candidate);
    lastPlaced = pos;
    pos += spacing;
  }

  // Puts one more module exactly on the end of the path, provided it overlaps no module of the run
  // and the open gap is more than a quarter of the usual end gap: for an end gap of 40, more than
  // 10.
  if (fillEnd && path.size() >= 2) {
    FPOINT end;
    double angle = 0;
    if (run->GetLastSegment(end, angle)) {
      CLEDModule last;
      last.Assign(candidate ? *candidate : templ);
      last.ChangeFlags(LED_MOD_START, run->GetModuleCount() == 0);
      last.SetPlacement(end, scale, angle, static_cast<float>(total), nullptr);
      bool overlaps = false;
      for (int i = 0; i < run->GetModuleCount(); ++i)
        if (run->GetModule(i)->Overlaps(last, 1.0f, 1.0f)) overlaps = true;
      const double gap = previous ? Distance(previous->GetWireExitPoint(true),
                                             last.GetWireEntryPoint(true))
                                  : endGap;
      if (!overlaps && gap > endGap / 4) {
        commitAdd(last);
        // The modules laid now are spread evenly between the first of them
        // and the end.
        const int from = std::max(before, 1) - 1;
        // The anchor is the last module that was there before, or the first new one in a run that
        // was empty: with 5 earlier modules it is index 4. Fewer than three modules leave nothing
        // between anchor and end to move.
        const int count = run->GetModuleCount() - from;
        if (count > 2) {
          const double a = run->GetModule(from)->pos_on_run;
          const double b = total;
          for (int k = 1; k + 1 < count; ++k) {
            CLEDModule* m = run->GetModule(from + k);
            // Anchor and end module stay put and the ones between are spaced evenly. With the
            // anchor at 25, a total of 325 and four modules, the two inner ones go to 125 and 225.
            const double d = a + (b - a) * k / (count - 1);
            FPOINT p;
            double dir = 0;
            if (run->PointAlongPath(p, dir, static_cast<float>(d), static_cast<float>(total), 0))
              m->SetPlacement(p, scale, dir, static_cast<float>(d), nullptr);
          }
        }
      }
    }
  }
  return run->GetModuleCount() - before;
}

// ---- Runs through points.

CLEDRun* CRudevUvedTool::AddModulesFromPoints(bool startGroup, int runValue, float minDistance,
                                              DWORD moduleFlags, DWORD options,
                                              const std::vector<FPOINT>* extra) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::AddModulesFromPoints", __LINE__, "");
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::AddModulesFromPts", __LINE__, "");
  const bool record = (options & kPtsRecordUndo) != 0;
  const bool group = startGroup && record;
  if (group) StartActionGroup("Add Modules", __LINE__, kSourceFile);
  BeginBatchUpdate();
  // The destructor ends the batch update and then the undo group on whichever return is taken, so
  // the many early exits below need no cleanup of their own.
  struct Finish {
    bool group;
    ~Finish() {
      EndBatchUpdate();
      if (group) StopActionGroup(__LINE__, kSourceFile, false);
    }
  } finish{group};

  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  // Only a current run that is in the letter's list can be worked on. Otherwise nothing changes,
  // and the centre points are kept.
  if (!m_pCurRun || !runs || !runs->ContainsRun(m_pCurRun) || m_CenterPoints.empty())
    return m_pCurRun;
  CLEDRun* run = m_pCurRun;
  const std::size_t inputCount = m_CenterPoints.size();
  run->Graphic = m_pLetter;
  const float scale = m_pLetter->scale != 0 ? m_pLetter->scale : 1.0f;

  // Only points from a drag are smoothed. The start heading is taken from the first to the fourth
  // point after the smoothing, so that a single uneven point does not decide it.
  if (m_DrawDragStarted) {
    SmoothPointsByMidpoints(m_CenterPoints);
    SmoothPointsByMidpoints(m_CenterPoints);
    FitBezierToPoints(m_CenterPoints, 0);
    if (m_CenterPoints.size() > 3) m_StartHeading = m_CenterPoints[0].AngleTo(m_CenterPoints[3]);
  }

  std::vector<FPOINT> path;
  if (options & kPtsAsTheyAre) {
    path = m_CenterPoints;
  } else {
    const float offset = (options & kPtsCentredStart)
                             ? m_pLetter->LayoutToLocalDistance(m_Module.Length / 2 - m_Module.Width / 2)
                             : 0.0f;
    ResamplePolyline(path, m_CenterPoints, kResampleShare * m_Module.Length * scale, offset, 0);
  }
  if (m_CenterPoints.empty() && inputCount > 10) {
    AppMessageBox(FormatTemp("Internal error: CenterPoints[] is empty (%d)", static_cast<int>(inputCount)),
                  nullptr, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  if (path.empty() && inputCount > 10) return nullptr;
  // Resampling in fixed steps can stop short of the drawn end, so the true end point is put back.
  if (!(options & kPtsCentredStart) && !path.empty() && !(path.back() == m_CenterPoints.back()))
    path.push_back(m_CenterPoints.back());

  if ((options & kPtsFitEnds) && !(options & kPtsNoEndModules) && !path.empty()) {
    const float radius = m_Module.GetMaxSpacing();
    const FPOINT first = path.front(), last = path.back();
    // Whether the path is closed must be settled before the trims, since they move its ends.
    const bool closed = first == last;
    CLEDModule* startModule = FindNearestModule(LetterToLayout(first), radius, 0);
    CLEDModule* endModule = FindNearestModule(LetterToLayout(last), radius, 0);
    if (startModule) TrimStartToModule(path, *startModule, 2.0f);
    if (endModule) TrimEndToModule(path, *endModule, 2.0f);
    // A closed path does not close its run on itself: three points around
    // its middle go.
    if (closed && path.size() > 7 && extra &&
        PolylineLength(*extra) > 2 * m_Module.Width + m_Module.Length) {
      // With 12 points the middle index is 6, and points 5, 6 and 7 are removed.
      const std::size_t half = path.size() / 2;
      path.erase(path.begin() + static_cast<std::ptrdiff_t>(half - 1),
                 path.begin() + static_cast<std::ptrdiff_t>(half + 2));
    }
    // The trims may have emptied the path, and then the press point and the template keep their
    // earlier position.
    if (!path.empty()) {
      m_PressPoint = path.front();
      m_ModuleTemplate.Assign(m_Module);
      m_ModuleTemplate.x = path.front().x;
      m_ModuleTemplate.y = path.front().y;
    }
  }

  // Points and flags are replaced together, and only the first point carries the start flag.
  // Modules already in the run stay.
  run->RunPts.clear();
  run->PTFlags.clear();
  for (std::size_t i = 0; i < path.size(); ++i) run->AddPoint(path[i], i == 0 ? VT_START : 0);

  if (options & kPtsOpenPath) {
    // An open path of the letter instead of modules: a line to each point,
    // smoothed into Beziers.
    if (path.size() >= 2 && m_pLetter->Vecs) {
      std::size_t lastFit = 0;
      const std::vector<FPOINT> smooth =
          FitAndFlatten(path, 0, kOpenPathTolerance * kOpenPathTolerance, &lastFit);
      std::vector<VEC> elements;
      elements.emplace_back(VT_START, smooth.front().x, smooth.front().y);
      for (std::size_t i = 1; i < smooth.size(); ++i)
        elements.emplace_back(VT_LINE, smooth[i].x, smooth[i].y);
      // A last line of almost no length is dropped first, so that the end flag set afterwards
      // lands on the element that really is the last.
      if (elements.size() > 2 &&
          Distance(smooth[smooth.size() - 2], smooth.back()) < kShortestLastLine)
        elements.pop_back();
      elements.back().flags |= VT_END;
      m_pLetter->Vecs->AppendArray(elements.data(), static_cast<int>(elements.size()));
    }
    m_CenterPoints.clear();
    return nullptr;
  }

  CLEDModule module;
  module.Assign(m_Module);
  module.ClearFlags(LED_MOD_START);
  if ((options & kPtsCentredModules) || m_Module.HasFlags(LED_MOD_CENTERED))
    module.ChangeFlags(LED_MOD_CENTERED, true);
  module.flags |= moduleFlags;

  if (options & kPtsRotatable) {
    CFreehandLEDBarValues* bar = GetFreehandLEDBar();
    // The bar's run gap scales the minimum distance; without a bar the factor is 1. In fewest
    // modules mode the placement does not fill the end.
    const float gap = bar ? bar->GetActualRunGap() : 1.0f;
    const bool fewest = SettingOn("Globals.FewestModulesMode", "0");
    CreateModuleRun_Rotatable(run, m_pLetter, module, minDistance * gap, !fewest, record);
    if (fewest) run->SetFlag(kRunFewestModules);
  } else {
    if (record) StartActionGroup("Populate Stroke", __LINE__, kSourceFile);
    const float maxSp = m_pLetter->LayoutToLocalDistance(m_Module.GetMaxSpacing());
    if (run->GetPointCount() > 1 && maxSp < run->GetLength() / 2) {
      // With a local spacing of 100 and a local half width of 10, a last segment shorter than 100
      // - 21 = 79 is merged. Each merge makes that segment reach further back, so the loop ends
      // once it is long enough or only two points are left.
      const float limit = maxSp - 2.1f * m_pLetter->LayoutToLocalDistance(m_Module.Width / 2);
      // A short last segment is merged into the one before it, so that the
      // path keeps its end point (a resampled path's segments are all
      // short; dropping them would lose the path).
      while (run->GetPointCount() > 2 &&
             Distance(run->RunPts[run->RunPts.size() - 2], run->RunPts.back()) < limit) {
        // The point before the end goes from both arrays, which must stay the same length.
        run->RunPts.erase(run->RunPts.end() - 2);
        run->PTFlags.erase(run->PTFlags.end() - 2);
      }
    }
    // The undo action is made before any module is removed or laid and is committed only after the
    // placement, so the whole change lies between the two.
    std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
    if (record)
      action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Create Run", 0);
    double lastRotation = 0;
    float avgGap = 0;
    const bool alternating = IsAlternating(run, lastRotation, avgGap);
    // This count is taken before the last module is removed, and AltRotations later receives it as
    // its starting index.
    const int from = run->GetModuleCount();
    if (alternating) {
      module.space = avgGap;
      if (std::unique_ptr<CLEDModule> gone = run->RemoveModuleAt(run->GetModuleCount() - 1))
        (void)gone;
      if (run->PTFlags.size() > 1) run->PTFlags[1] &= ~VT_START;
    }
    float ideal = 0;
    BYTE endsWithModule = 0;
    run->CreateModuleRun2(ideal, m_pLetter, module, 0, runs, endsWithModule, 0, nullptr, false,
                          true, true, false, false, 0.0f);
    if (action) action.release()->Commit();
    if (alternating) AltRotations(run, from);
    // The links are tested on the selection, so the run section of the last module is selected
    // first. One link out of reach is enough for an insertion, which happens at most once.
    if (!(options & kPtsNoReachStep) && run->GetLastModule()) {
      SelectRunSection(run->GetLastModule(), false);
      if (HasUnreachableLink(m_Selection)) InsertModuleIntoSelection();
    }
    if (record) StopActionGroup(__LINE__, kSourceFile, false);
  }

  run->RunNumber = runValue;
  UpdateLetterRuns();
  m_CenterPoints.clear();
  return m_pCurRun;
}

// Makes a new run, and the run list too if the letter has none, then lays modules along the centre
// points with the ends always fitted to neighbouring modules. The module flags are set only after
// the placement and so have no influence on it. Returns null if there is no letter, no centre
// point or no module placed.
CLEDRun* CRudevUvedTool::CreateRunFromCenterPoints(DWORD options, DWORD moduleFlags) {
  if (!m_pLetter || m_CenterPoints.empty()) return nullptr;
  if (!m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs = new CLEDRuns();
  CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  auto fresh = std::make_unique<CLEDRun>();
  fresh->Graphic = m_pLetter;
  // The list takes ownership of the run and the tool keeps a plain pointer to it.
  // AddModulesFromPoints works only on this current run.
  m_pCurRun = &runs->AddRun(std::move(fresh));
  m_pCurModule = nullptr;
  m_PressPoint = m_CenterPoints.front();
  m_ModuleTemplate.Assign(m_Module);
  m_ModuleTemplate.x = m_PressPoint.x;
  m_ModuleTemplate.y = m_PressPoint.y;
  CLEDRun* run = AddModulesFromPoints(true, 0, 0, 0, options | kPtsFitEnds, nullptr);
  if (m_EssentialsLog && run)
    WriteLog("pop-essentials.log", FormatTemp("  %d modules to new run", run->GetModuleCount()));
  if (run && moduleFlags)
    for (int i = 0; i < run->GetModuleCount(); ++i) run->GetModule(i)->ChangeFlags(moduleFlags, true);
  // A run that got no module leaves no empty run behind.
  if (run && run->GetModuleCount() == 0 && runs->ContainsRun(run)) {
    // The tool's pointer is cleared before the run is deleted, so that it does not point to a
    // freed run.
    if (m_pCurRun == run) m_pCurRun = nullptr;
    runs->DeleteRun(run);
    run = nullptr;
  }
  ClearSelection();
  return run;
}

// ---- Undo and redo.

void CRudevUvedTool::OnUndoRedo() {
  // Undo and redo can take away modules and runs that the tool still points to. Each pointer is
  // therefore first looked up in the letter's list, and is used only if it is found there.
  m_CenterPoints.clear();
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  const auto dropStale = [&] {
    if (!runs || !m_pCurModule || !runs->ContainsModule(m_pCurModule)) m_pCurModule = nullptr;
    if (!runs || !runs->ContainsRun(m_pCurRun)) m_pCurRun = nullptr;
    m_Selection.erase(std::remove_if(m_Selection.begin(), m_Selection.end(),
                                     [&](CLEDModule* m) { return !runs || !runs->ContainsModule(m); }),
                      m_Selection.end());
    m_SelectionAux.clear();
  };
  dropStale();
  m_pWirePreviewModule = nullptr;
  ForgetHoverModules();
  // While a drag is going on, the selection is not rebuilt and no other run is made current.
  if (runs && !m_DrawDragStarted) {
    RebuildSelection();
    // With neither a current run nor a selection the last run in the list is taken, together with
    // its first module. If only a selection is left, its first module gives the run.
    if (!m_pCurRun && runs->GetCount() > 0 && m_Selection.empty()) {
      m_pCurRun = runs->GetAt(runs->GetCount() - 1);
      m_pCurModule = m_pCurRun->GetFirstModule();
    }
    if (!m_pCurRun && !m_Selection.empty()) m_pCurRun = m_Selection.front()->GetRun();
  }
  // Renumbering drops emptied runs, so the pointers are checked after it.
  if (runs) runs->RenumberRuns();
  dropStale();
  Repaint();
}
