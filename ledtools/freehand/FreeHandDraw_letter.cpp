// Letter-wide operations of the freehand LED tool: clearing every module of
// the letter, rebuilding its guide paths, changing the letter's module type
// after the bar's module changed, making every run section reachable by
// inserting modules, populating the strokes that run along two directions,
// collecting groups of guide nodes, the parallel-mode start of a guide
// path's population, and marking the guide nodes that modules cover.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/ChangeModuleDlg.h"
#include "led/database/LEDModules.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Keeps a section that stays unreachable from being filled without end.
constexpr int kMostInsertionsPerSection = 10;
// Angles given in degrees are divided by this to get radians: 40 becomes about 0.698.
constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr const char* kModuleMissing = "Internal error: module cannot be found";

double Direction(const MagNode& from, const MagNode& to) {
  return FPOINT(from.x, from.y).AngleTo(FPOINT(to.x, to.y));
}

}  // namespace

// ---- Clearing and the selection.

bool CRudevUvedTool::DeleteAllModules(bool ask, bool withUndo, const char* question) {
  // Returns false only when the user declines the question; a letter without runs counts as
  // cleared. Callers that hold their own undo step, such as PopulateLetter_Grid, pass withUndo as
  // false.
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs || runs->GetCount() == 0) return true;
  if (ask) {
    const char* text = question ? question : GetResString(kStrRemoveAllModules);
    if (AppMessageBox(text, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  }
  // Created after the question, so that declining leaves no step, and before the first removal, so
  // that the step can record the modules.
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  if (withUndo)
    action = std::make_unique<CReplaceModulesActionPF_DiskBased>(
        this, m_pLetter, GetResString(kStrClearModulesStep), 0);
  // The marks say that a module covers the node, which no longer holds for any node once the
  // modules are gone.
  ClearanceInline.ClearFlags(VT_NODE_USED);
  OrigClearanceInline.ClearFlags(VT_NODE_USED);
  // The tool's pointers name modules that go now.
  m_Selection.clear();
  m_SelectionAux.clear();
  m_pCurModule = nullptr;
  m_pCurRun = nullptr;
  // RemoveRun hands over ownership, so each run is destroyed at the end of its turn. If it
  // returned null the count might never fall, and the break prevents an endless loop.
  while (runs->GetCount() > 0) {
    std::unique_ptr<CLEDRun> gone = runs->RemoveRun(runs->GetAt(0));
    if (!gone) break;
  }
  m_pLetter->Update(0, 0);
  if (action) action.release()->Commit();
  ResetSelection();
  return true;
}

// Unlike the clearing inside DeleteAllModules, this empties the module clipboard as well and
// redraws.
void CRudevUvedTool::ResetSelection() {
  m_Selection.clear();
  m_SelectionAux.clear();
  m_ModuleClipboard.clear();
  m_pCurModule = nullptr;
  m_pCurRun = nullptr;
  RedrawUnlessBusy();
}

void CRudevUvedTool::HideProgress() {
  ShowProgressControls(false);
  SetStatusText("");
}

// ---- The letter's module.

int CRudevUvedTool::AskChangeModule() {
  CChangeModuleDlg dialog(m_pEditor ? m_pEditor->GetWorkWindow() : nullptr);
  return static_cast<int>(dialog.DoModal());
}

// ---- Reachability.

bool CRudevUvedTool::EscapePressed() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

// Puts one module into the middle of the widest gap between neighbours in m_Selection, which must
// hold modules in run order. Returns false when there is no gap to fill, no run, too little room
// or the insertion fails, and the letter is then unchanged.
bool CRudevUvedTool::InsertModuleIntoSelection() {
  if (m_Selection.size() < 2) return false;
  std::size_t at = 0;
  // Starting below zero lets even a gap of 0 be chosen, so at ends up as 1 or more and the index
  // at - 1 below stays valid. Of equally wide gaps the first is kept.
  double widest = -1;
  for (std::size_t i = 1; i < m_Selection.size(); ++i) {
    const double d = m_Selection[i - 1]->GetCenter().DistanceTo(m_Selection[i]->GetCenter());
    if (d > widest) {
      widest = d;
      at = i;
    }
  }
  CLEDModule* before = m_Selection[at - 1];
  CLEDModule* after = m_Selection[at];
  CLEDRun* run = after->GetRun();
  const int index = run ? run->IndexOfModule(after) : -1;
  if (index < 0) return false;
  CLEDModule copy(m_Module);
  copy.ChangeFlags(LED_MOD_START, false);
  // Neighbours at (10, 0) and (30, 0) put the new module at (20, 0), facing from the first to the
  // second.
  copy.x = (before->x + after->x) / 2;
  copy.y = (before->y + after->y) / 2;
  copy.inline_ordinal = after->inline_ordinal;
  copy.forward_angle = before->GetCenter().AngleTo(after->GetCenter());
  copy.rotation_angle = MidAngle(before->rotation_angle, after->rotation_angle);
  copy.InvalidateCaches();
  // The outline must match the new place and angles before the overlap tests below can use it.
  copy.UpdateGeometry(m_pLetter && m_pLetter->scale != 0 ? m_pLetter->scale : 1.0f);
  // A gap too narrow for a module takes none: it would lie on its
  // neighbours.
  if (copy.Overlaps(*before, 1.0f, 1.0f) || copy.Overlaps(*after, 1.0f, 1.0f)) return false;
  // The index is that of the later neighbour, so the new module lands directly before it.
  CLEDModule* inserted = run->InsertModuleCopy(index, copy);
  if (!inserted) return false;
  // The selection grows with the run, so the next check tests both halves of the divided gap, and
  // a further call can divide the gap that is widest by then.
  m_Selection.insert(m_Selection.begin() + static_cast<std::ptrdiff_t>(at), inserted);
  return true;
}

// Works through the run section by section: SelectRunSection gives the place where the next one
// begins, and modules are added to the selection until its neighbours can be wired. There is no
// undo step here; EnsureReachability holds it.
void CRudevUvedTool::EnsureRunReachable(CLEDRun* run) {
  if (!run) return;
  m_pCurRun = run;
  int index = 0;
  int previous = -1;
  while (index < run->GetModuleCount()) {
    const int next = SelectRunSection(run->GetModule(index), false);
    // A section that doesn't advance past the previous one ends the walk, which would otherwise
    // repeat forever.
    if (next < 0 || next <= previous) break;
    const auto allReachable = [this] {
      for (std::size_t i = 1; i < m_Selection.size(); ++i)
        if (!CanWireModulesFlipped(m_Selection[i - 1], m_Selection[i], 1.0f, false, 3)) return false;
      return true;
    };
    // The selection is tested again before each insertion. A section still not reachable after ten
    // of them is left as it is, and the walk goes on.
    for (int tries = 0; tries < kMostInsertionsPerSection && !allReachable(); ++tries) {
      // The flag tells EnsureReachability to stop with this run. Modules already inserted stay.
      if (EscapePressed()) {
        m_CancelRequested = 1;
        return;
      }
      if (!InsertModuleIntoSelection()) break;
    }
    // The section's end moved by the modules put in.
    const int end = m_Selection.empty() ? next : run->IndexOfModule(m_Selection.back()) + 1;
    // If the section held modules 0 to 4 and two were inserted, its last module is now at 6 and
    // the next section begins at 7. The old value 5 would select part of it again.
    previous = end;
    index = end;
  }
}

void CRudevUvedTool::EnsureReachability(bool withUndo) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return;
  SetProgressRange(runs->GetCount());
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  if (withUndo)
    action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter,
                                                                 "Ensure Reachability", 0);
  // Cleared first, so that a cancel of an earlier operation doesn't end this one after its first
  // run.
  m_CancelRequested = 0;
  for (int i = 0; i < runs->GetCount(); ++i) {
    EnsureRunReachable(runs->GetAt(i));
    SetProgressPos(i);
    if (m_CancelRequested) break;
  }
  ReleaseSelection(false);
  // Also committed after a cancel, so one undo takes back the modules inserted up to then.
  if (action) action.release()->Commit();
  HideProgress();
  RedrawUnlessBusy();
}

// ---- Node groups.

int CRudevUvedTool::CollectNodesInBand(std::vector<FPOINT>& points, int& stroke, int& index,
                                       double angle, double tolerance) {
  // Gathers one chain of consecutive segments that run within tolerance of angle. The search
  // begins at the segment after index, and index is left at the node where it stopped, so the next
  // call continues from there.
  points.clear();
  const int count = static_cast<int>(ClearanceInline.size());
  bool collecting = false;
  for (++index; index < count; ++index) {
    const MagNode& node = ClearanceInline[static_cast<std::size_t>(index)];
    // The line from the previous node to a start node would lead from one guide path to another
    // and is no segment.
    if (node.flags & VT_START) break;
    const MagNode& previous = ClearanceInline[static_cast<std::size_t>(index - 1)];
    const double d = Direction(previous, node);
    // Direction counts, not just the axis: a segment running the opposite way is half a turn off
    // and doesn't match. That is why callers name two angles.
    if (std::fabs(AngleDifference(d, angle)) < tolerance) {
      // The first matching segment gives both its ends, later ones only their far end. For angle
      // 0, the nodes (0,0), (10,0), (20,0), (20,10) yield the first three points.
      if (!collecting) points.push_back(FPOINT(previous.x, previous.y));
      points.push_back(FPOINT(node.x, node.y));
      stroke = previous.strokeOrd;
      collecting = true;
    } else if (collecting) {
      break;
    }
  }
  return static_cast<int>(points.size());
}

int CRudevUvedTool::CollectNodeGroup(std::vector<FPOINT>& points, DWORD& flags, int& stroke,
                                     int& index, double maxTurn, bool& special, int group) {
  // Follows a guide path from the node at index until it turns by more than maxTurn, reaches
  // another path's start or the list ends. index is left at the node where it stopped.
  points.clear();
  const int count = static_cast<int>(ClearanceInline.size());
  // One entry per guide node, so the table is rebuilt with zeros whenever its length no longer
  // fits the list.
  if (m_NodeGroups.size() != ClearanceInline.size()) m_NodeGroups.assign(ClearanceInline.size(), 0);
  if (index >= 0 && index < count) {
    const MagNode& node = ClearanceInline[static_cast<std::size_t>(index)];
    points.push_back(FPOINT(node.x, node.y));
  }
  const float step = GetStepLength();
  while (++index < count) {
    const MagNode& c = ClearanceInline[static_cast<std::size_t>(index)];
    // The last node has no successor to measure a turn with, so it is added untested.
    if (index >= count - 1) {
      if (!points.empty()) points.push_back(FPOINT(c.x, c.y));
      break;
    }
    const MagNode& p = ClearanceInline[static_cast<std::size_t>(index - 1)];
    const MagNode& n = ClearanceInline[static_cast<std::size_t>(index + 1)];
    const double turn = std::fabs(AngleDifference(Direction(c, n), Direction(p, c)));
    // Gathered before the tests below, so the node that ends the group counts too. flags and
    // special are only ever added to, so the caller must reset them between groups.
    flags |= c.flags & NF_HYBRID_INLINE;
    if (c.flags & 0x20000000) special = true;
    if (c.flags & VT_START) {
      // With a step of 5, a start node 8 away still closes the group, and one 12 away is left out.
      if (!points.empty() && points.back().DistanceTo(FPOINT(c.x, c.y)) <= 2.0 * step)
        points.push_back(FPOINT(c.x, c.y));
      break;
    }
    if (points.empty() || turn <= maxTurn) {
      m_NodeGroups[static_cast<std::size_t>(index)] = group;
      points.push_back(FPOINT(c.x, c.y));
      stroke = p.strokeOrd;
      continue;
    }
    // The corner point ends this group, and because index stays on it, a call that continues from
    // there begins with the same point.
    points.push_back(FPOINT(c.x, c.y));
    break;
  }
  return static_cast<int>(points.size());
}

void CRudevUvedTool::PopulateAngleBands(double angle1, double angle2, double toleranceDegrees) {
  struct Group {
    std::vector<FPOINT> points;
    int stroke = 0;
  };
  const double tolerance = toleranceDegrees / kDegreesPerRadian;
  std::vector<Group> groups;
  for (const double degrees : {angle1, angle2}) {
    const double angle = degrees / kDegreesPerRadian;
    // The collector advances before it looks, so 0 makes the segment from node 0 to node 1 the
    // first one tested.
    int index = 0;
    for (;;) {
      Group group;
      if (CollectNodesInBand(group.points, group.stroke, index, angle, tolerance) == 0) break;
      // Only groups with points get here, which the sort relies on when it reads each group's
      // front.
      groups.push_back(std::move(group));
    }
  }
  // Groups in stroke order, then by their first point's place.
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    if (a.stroke != b.stroke) return a.stroke < b.stroke;
    return a.points.front().y < b.points.front().y ||
           (a.points.front().y == b.points.front().y && a.points.front().x < b.points.front().x);
  });
  try {
    for (const Group& group : groups) {
      if (group.points.size() <= 1) continue;
      // The group's points and the module's place, at the second point and facing along the first
      // segment, are set in the tool before the run is created.
      m_CenterPoints = group.points;
      m_Module.x = group.points[1].x;
      m_Module.y = group.points[1].y;
      m_Module.forward_angle = group.points[0].AngleTo(group.points[1]);
      CreateRunForStroke(0.8f, group.stroke, 0, true, 0, nullptr, 0, true);
    }
  } catch (const std::exception& error) {
    TraceMsg("PopulateAngleBands: %s", error.what());
  }
  // Reached after an exception too, so no group's points stay behind in the tool.
  m_CenterPoints.clear();
}

void CRudevUvedTool::PopulateFromNode(const MagNode& node) {
  const CMagNodeArray& saved = OrigClearanceInline;
  if (saved.empty()) return;
  std::size_t nearest = 0;
  double best = -1;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    // Squared distances are enough to find the nearest node, and of equally near ones the first is
    // kept.
    const double dx = static_cast<double>(saved[i].x) - node.x;
    const double dy = static_cast<double>(saved[i].y) - node.y;
    const double d = dx * dx + dy * dy;
    if (best < 0 || d < best) {
      best = d;
      nearest = i;
    }
  }
  std::size_t start = nearest;
  // Node 0 already begins the first path. With starts at 0, 40 and 90, a nearest node 55 leads to
  // 90, while 40 is a start itself and stays.
  if (nearest != 0) {
    // The next path start from the nearest node on. In the last guide path
    // there is none: the round strategy then populates the path that holds
    // the nearest node itself, to its end, and no later start is sought.
    while (start < saved.size() && !(saved[start].flags & VT_START)) ++start;
    if (start >= saved.size()) start = nearest;
  }
  PopulateLetter_Round(saved[start], 1, 6);
}

// ---- Covered nodes.

void CRudevUvedTool::MarkCoveredGuideNodes() {
  // Both node lists carry the marks: the round strategy picks its next
  // path from the smoothed copy, the mouse from the working list.
  for (CMagNodeArray* list : {&ClearanceInline, &OrigClearanceInline}) MarkCoveredNodes(*list);
}

void CRudevUvedTool::MarkCoveredNodes(CMagNodeArray& nodes) {
  // Clearing first removes the marks of nodes that a module covered earlier but no longer does.
  nodes.ClearFlags(VT_NODE_USED);
  // Each module's outline bounds and corners once (the bounds are measured
  // from its outline), by their left edges, so that a node stops at the
  // first module to its right.
  struct Body {
    FRECT bounds;
    FPOINT corners[4];
  };
  std::vector<Body> bodies;
  for (const CLEDModule* m : BuildModuleListOfGraphic(m_pLetter)) {
    Body body{m->GetOutlineBounds(), {}};
    // Modules that give no corners are left out and cover nothing.
    if (m->GetScaledCorners(1, 1, body.corners)) bodies.push_back(body);
  }
  std::stable_sort(bodies.begin(), bodies.end(),
                   [](const Body& a, const Body& b) { return a.bounds.left < b.bounds.left; });
  for (MagNode& node : nodes) {
    for (const Body& body : bodies) {
      const FRECT& bounds = body.bounds;
      // Relies on the sort by left edge: with left edges at 0, 10 and 30, a node at x 12 is tested
      // against the first two only.
      if (bounds.left > node.x) break;
      // The bounds are a quick first test. A turned module doesn't fill its bounds, so the corners
      // decide. The min and max make the test work whichever of top and bottom is larger.
      if (node.x <= bounds.right && node.y >= std::min(bounds.top, bounds.bottom) &&
          node.y <= std::max(bounds.top, bounds.bottom) &&
          CLEDModule::QuadContainsPoint(body.corners, node.x, node.y)) {
        node.flags |= VT_NODE_USED;
        break;
      }
    }
  }
}
