// Moving modules of the freehand LED tool by keys or onto the centre of
// their stroke, the bezier path through a list of modules that the density
// operations place modules on, the walk along its polyline, guide paths
// extended at their ends and a parallel guide line through the cursor.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionGroupScope.h"
#include "geometry/curves/Angles.h"
#include "geometry/savec/LineIntersections.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/markings/CenterPath.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw_nudge.cpp";
// The three probe values are shared by centring and path extension, so both look for the stroke's
// centre in the same way.
constexpr double kProbeAngle = 2.0943951026666667;  // 120 degrees
constexpr int kProbeLimit = 20000;
constexpr double kProbeFacing = 30.0;

// The point at the given distance from p in the direction of angle, in radians. The sum is formed
// in double and rounded to float once, at the end.
FPOINT Along(const FPOINT& p, double angle, double distance) {
  return FPOINT(static_cast<float>(p.x + distance * std::cos(angle)),
                static_cast<float>(p.y + distance * std::sin(angle)));
}

double Wrap(double angle) { return AddAnglesUnbounded(angle, 0); }

}  // namespace

// Moves the current module, or the whole selection when there is no current module. The offset is
// added to the modules' own coordinates, and each change is recorded inside one undo group.
void CRudevUvedTool::Nudge(int dx, int dy, int factor) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::Nudge", __LINE__, "");
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const CLEDModule* barModule = bar ? bar->GetBarModule() : nullptr;
  // The step is a twentieth of the module's width, taken from the bar's module if there is one: a
  // width of 0.6 gives 0.03, and 0.15 with factor 5.
  const double step = (barModule ? barModule->Width : m_Module.Width) / 20.0 * factor;
  std::vector<CLEDModule*> moving;
  if (m_pCurModule)
    moving.push_back(m_pCurModule);
  else
    moving = m_Selection;
  if (moving.empty() || !m_pLetter) return;
  CActionGroupScope group("Nudge", __LINE__, kSourceFile);
  for (CLEDModule* module : moving) {
    // The old state is copied before the move, because RecordModuleChange needs both the module as
    // it is now and as it was.
    const CLEDModule before(*module);
    module->x = static_cast<float>(module->x + dx * step);
    module->y = static_cast<float>(module->y + dy * step);
    module->UpdateGeometry(LetterScale());
    RecordModuleChange(module, before);
  }
  group.Stop(__LINE__, kSourceFile);
  Repaint();
}

// Moves each selected module to the centre of its stroke, turns it along the stroke, then evens
// out the spacing. Clearing, trimming and spacing follow in that order, so the spacing is worked
// out only from the modules that remain.
void CRudevUvedTool::CenterModulesInStroke(bool withClearing) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::CenterModulesInStroke", __LINE__, "");
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return;
  CActionGroupScope group("Center", __LINE__, kSourceFile);
  if (m_Selection.empty() && m_pCurModule) SelectRunSection(m_pCurModule, false);
  // The probe starts from m_CursorPoint, so that member is lent to each module in turn and put
  // back after the loop.
  const FPOINT cursor = m_CursorPoint;
  for (CLEDModule* module : m_Selection) {
    m_CursorPoint = LetterToLayout(module->GetCenter());
    // A module with no centre found keeps its place and angle and is not recorded as changed.
    if (!FindStrokeCenterAtProbe(kProbeLimit, kProbeAngle, kProbeFacing)) continue;
    const CLEDModule before(*module);
    const FPOINT centre = LayoutToLetter(m_StrokeCenter);
    module->x = centre.x;
    module->y = centre.y;
    // The module keeps facing the way it faced.
    const double d = Wrap(m_StrokeAngle);
    const double back = Wrap(d + kPi);
    module->forward_angle = std::fabs(AngleDifference(d, Wrap(module->forward_angle))) <=
                                    std::fabs(AngleDifference(back, Wrap(module->forward_angle)))
                                ? d
                                : back;
    module->ChangeFlags(LED_MOD_CENTERED, true);
    module->UpdateGeometry(LetterScale());
    RecordModuleChange(module, before);
  }
  m_CursorPoint = cursor;
  if (withClearing) {
    // The filter receives a copy, so the list it reads stays the same even if m_Selection changes
    // during the call.
    const std::vector<CLEDModule*> listed = m_Selection;
    ApplyFiltering(true, false, 2.0f, 3.0f, &listed, false, true, false, false);
  }
  // An end module that cannot be wired to its neighbour after the move is removed, but only while
  // more than three are selected. With four, dropping the first leaves three, so the last is kept
  // whatever its distance.
  if (m_Selection.size() > 3 && !CanWireModules(m_Selection[0], m_Selection[1], 1.5f)) {
    CLEDModule* first = m_Selection.front();
    // The selection and the current module must let go of the pointer before the module is
    // removed.
    m_Selection.erase(m_Selection.begin());
    if (m_pCurModule == first) m_pCurModule = nullptr;
    RemoveModuleWithUndo(first);
  }
  if (m_Selection.size() > 3 &&
      !CanWireModules(m_Selection[m_Selection.size() - 2], m_Selection.back(), 1.5f)) {
    CLEDModule* last = m_Selection.back();
    m_Selection.pop_back();
    if (m_pCurModule == last) m_pCurModule = nullptr;
    RemoveModuleWithUndo(last);
  }
  MakeUniformSelection(true);
  CheckAlternation();
  group.Stop(__LINE__, kSourceFile);
  Repaint();
}

// Appends the path through the modules to segments and returns how many were added: a list that
// grows from 2 to 7 gives 5. The work is done by the free function of the same name, which is why
// the call is written with a leading ::.
int CRudevUvedTool::CalcBezierPathFromModules(std::vector<BEZ>& segments,
                                              const std::vector<CLEDModule*>& modules,
                                              double& rotation, bool cornerMode) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::CalcBezierPathFromModules", __LINE__, "");
  const std::size_t start = segments.size();
  // Corner feedback is renewed only in corner mode; other calls leave the last feedback standing.
  if (cornerMode) m_CornerFeedback.clear();
  ::CalcBezierPathFromModules(segments, modules, rotation, cornerMode,
                              cornerMode ? &m_CornerFeedback : nullptr);
  return static_cast<int>(segments.size() - start);
}

// Returns the first vertex lying beyond the distance, without interpolating, so the accuracy is
// that of the polyline's pieces. With vertices at 0, 1, 2 and 3, a distance of 1.5 gives the
// vertex at 2 and the direction from 1 to 2. A distance equal to or above the total length gives
// false.
bool CRudevUvedTool::FindPointAtDistance(const std::vector<FPOINT>& points, double distance,
                                         FPOINT& point, double& direction) {
  double sum = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    sum += points[i - 1].DistanceTo(points[i]);
    if (sum > distance) {
      point = points[i];
      direction = points[i - 1].AngleTo(points[i]);
      return true;
    }
  }
  return false;
}

// Splits the nodes into paths at their start flags, grows the open ones at both ends, and writes
// everything back into the same array. Paths of three nodes or fewer, and rings, get no new nodes.
void CRudevUvedTool::ExtendGuidePaths(CMagNodeArray& nodes, int count) {
  if (nodes.size() < 5) return;
  std::vector<CMagNodeArray> paths;
  for (const MagNode& node : nodes) {
    if (paths.empty() || (node.flags & VT_START)) paths.emplace_back();
    paths.back().push_back(node);
  }
  const double resolution = GetNodeResolution(false);
  const double step = resolution / 2;
  const FPOINT cursor = m_CursorPoint;
  // Takes the end node by value, so the new node inherits its remaining fields and stays valid
  // while the path's storage moves. It goes half a resolution outwards and then on to the stroke's
  // centre if one is found there.
  auto grow = [&](MagNode node, double direction) {
    const FPOINT moved = Along(FPOINT(node.x, node.y), direction, step);
    node.x = moved.x;
    node.y = moved.y;
    m_CursorPoint = moved;
    if (FindStrokeCenterAtProbe(kProbeLimit, kProbeAngle, kProbeFacing)) {
      node.x = m_StrokeCenter.x;
      node.y = m_StrokeCenter.y;
    }
    return node;
  };
  for (CMagNodeArray& path : paths) {
    const std::size_t n = path.size();
    if (n > 3) {
      const FPOINT first(path.front().x, path.front().y);
      const FPOINT last(path.back().x, path.back().y);
      // A path whose ends nearly meet is a ring: it has no ends to extend.
      if (first.DistanceTo(last) >= 3 * resolution) {
        // Both directions point outwards and are measured before growing, so they stay fixed while
        // the probe bends the new nodes along the stroke.
        const double startDir = FPOINT(path[1].x, path[1].y).AngleTo(first);
        const double endDir = FPOINT(path[n - 2].x, path[n - 2].y).AngleTo(last);
        for (int k = 0; k < count; ++k) path.insert(path.begin(), grow(path.front(), startDir));
        for (int k = 0; k < count; ++k) path.push_back(grow(path.back(), endDir));
      }
    }
    // New nodes are copies of an end node and carry its start or end flag. Without this reset the
    // path would be split at each of them the next time it is read.
    for (MagNode& node : path) node.flags &= ~(VT_START | VT_END);
    path.front().flags |= VT_START;
    path.back().flags |= VT_END;
  }
  m_CursorPoint = cursor;
  nodes.clear();
  for (const CMagNodeArray& path : paths) nodes.Append(path);
}

// Draws a line through the cursor, parallel to the guide line, as far as the letter's bounding
// box. Both ends grow from the cursor by one unit a pass, and each stops at the point where it
// meets an edge.
void CRudevUvedTool::InsertParallelGuideLine() {
  if (!IsParallelActive()) {
    AppMessageBox(GetResString(kStrNeedParallelMode), nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  const FPOINT cursor = m_CursorPoint;
  if (!m_pLetter || !m_OutlineElements.IsPointInside(cursor.x, cursor.y, true)) {
    AppMessageBox(GetResString(kStrCursorInsideLetter), nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
  const double direction = m_GuideLine.start.AngleTo(m_GuideLine.end);
  const FRECT& box = m_LetterBounds;
  const FPOINT corners[4] = {FPOINT(box.left, box.bottom), FPOINT(box.left, box.top),
                             FPOINT(box.right, box.top), FPOINT(box.right, box.bottom)};
  FPOINT a = cursor;
  FPOINT b = cursor;
  bool fixedA = false;
  bool fixedB = false;
  // The growth ends at the box's diagonal even when no edge is ever met
  // (a guide line of no direction), so the loop always ends.
  const double diagonal = std::hypot(box.Width(), box.Height());
  // A box of 30 by 40 has a diagonal of 50 and allows 52 passes.
  const int limit = static_cast<int>(std::ceil(diagonal)) + 2;
  for (int k = 1; k <= limit && !(fixedA && fixedB); ++k) {
    // An end that has met an edge is held there while the other goes on growing.
    const FPOINT ca = fixedA ? a : Along(cursor, direction + kPi, k);
    const FPOINT cb = fixedB ? b : Along(cursor, direction, k);
    if (a.x == b.x && a.y == b.y) {
      a = ca;
      b = cb;
    }
    for (int e = 0; e < 4; ++e) {
      FPOINT hit;
      if (!IntersectSegments(ca, cb, corners[e], corners[(e + 1) % 4], hit)) continue;
      // A crossing belongs to the end it is nearer to. Once an end is fixed, the edge it rests on
      // may be met again in later passes, and the fixed flags keep that from moving it.
      const bool nearerA = hit.DistanceTo(ca) < hit.DistanceTo(cb);
      if (nearerA && !fixedA) {
        a = hit;
        fixedA = true;
      } else if (!nearerA && !fixedB) {
        b = hit;
        fixedB = true;
      }
    }
    if (!fixedA) a = ca;
    if (!fixedB) b = cb;
  }
  LINESEG line;
  line.InitPoints(a, b);
  ParallelLines.push_back(line);
  CreateParallelGuidePaths(direction, false, false);
  Repaint();
}
