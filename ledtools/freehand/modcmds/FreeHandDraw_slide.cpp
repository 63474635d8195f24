// Sliding placed modules of the freehand LED tool along their guide path:
// a short step forward or backward, and the search for the largest spacing
// the wire from the module before still allows, along a curve or along the
// guide path. Sliding never reverses a module: a module heading against its
// path keeps its running sense, since a reversed module breaks its wire.
#include <cmath>
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/GeomConstants.h"
#include "core/undo/ActionGroupScope.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw.cpp";
// Scales GetStepLength() for a shift: a step length of 10 gives s = 9.8, and a module off the path
// then moves 2 * s = 19.6.
constexpr double kShiftShare = 0.98;
constexpr int kNodesWalked = 3;
constexpr double kAgainstPath = 2.6179938783333334;  // 150 degrees
constexpr double kSameSense = 2.0943951026666667;    // 120 degrees
constexpr double kParamStep = 0.005;
constexpr double kOutwardLimit = 4.0;
constexpr int kIterationCap = 1000;
constexpr int kExtendNodes = 20;
constexpr DWORD kNodePathStart = 0x1;

FPOINT Polar(const FPOINT& p, double angle, double distance) {
  return FPOINT(static_cast<float>(p.x + distance * std::cos(angle)),
                static_cast<float>(p.y + distance * std::sin(angle)));
}

FPOINT At(const MagNode& node) { return FPOINT(node.x, node.y); }

}  // namespace

// Turns the module onto the path's line but picks the sense nearer to the one it already has. With
// heading 0, a module at 170 degrees differs by more than 120 and gets 180, while one at 100
// degrees gets 0. Only forward_angle is written, so the caller refreshes the geometry.
void CRudevUvedTool::AlignModuleHeading(CLEDModule* module, double heading) {
  if (!module) return;
  module->forward_angle = std::fabs(AngleDifference(AddAngles(module->forward_angle, 0),
                                                    AddAngles(heading, 0))) > kSameSense
                              ? AddAngles(heading, kPi)
                              : AddAngles(heading, 0);
}

// Walks count nodes including the start: index 10 and count 3 visit 10, 11 and 12 and return node
// 12. The walk stops early at the end of the array or before a node that starts another path.
// outIndex receives the last node reached, also when the returned point lies beyond it, so the
// caller can read a heading there. The index must be valid, since nodes[index] is read even when
// the loop stops at once.
FPOINT CRudevUvedTool::PathPointAhead(const CMagNodeArray& nodes, int index, int count, double step,
                                      int* outIndex) {
  const int size = static_cast<int>(nodes.size());
  const int end = index + count - 1;
  int result = index;
  bool stopped = false;
  for (int j = index; j <= end; ++j) {
    if (j >= size || (j > index && (nodes[static_cast<std::size_t>(j)].flags & kNodePathStart))) {
      stopped = true;
      break;
    }
    result = j;
  }
  if (outIndex) *outIndex = result;
  const MagNode& last = nodes[static_cast<std::size_t>(result)];
  // Node 0 has no node before it to give a direction, so it is returned as it stands.
  if (!stopped || result == 0) return At(last);
  // The path ends before the walk: its last node pushed on along the
  // path's last direction.
  const MagNode& before = nodes[static_cast<std::size_t>(result - 1)];
  return Polar(At(last), At(before).AngleTo(At(last)), (count - 1) * step);
}

// Walks down through index - count: index 10 and count 3 visit 10, 9, 8 and 7. A path start met on
// the way, the starting node included, ends the walk, so the result never comes from the path
// before.
FPOINT CRudevUvedTool::PathPointBack(const CMagNodeArray& nodes, int index, int count, double step,
                                     int* outIndex) {
  const int size = static_cast<int>(nodes.size());
  const int stop = index - count;
  int result = index;
  for (int j = index; j >= stop; --j) {
    if (j < 0) {
      result = 0;
      break;
    }
    result = j;
    if (nodes[static_cast<std::size_t>(j)].flags & kNodePathStart) {
      // The node after the start is reported and the push is measured from it, because the first
      // direction needs two nodes. A start that is the array's last node has no second one and is
      // returned unmoved.
      if (outIndex) *outIndex = j + 1 < size ? j + 1 : j;
      if (j + 1 >= size) return At(nodes[static_cast<std::size_t>(j)]);
      // The path starts before the walk: pushed back past its start along
      // the path's first direction.
      const MagNode& first = nodes[static_cast<std::size_t>(j)];
      const MagNode& second = nodes[static_cast<std::size_t>(j + 1)];
      return Polar(At(second), At(second).AngleTo(At(first)), count * step);
    }
  }
  if (outIndex) *outIndex = result;
  return At(nodes[static_cast<std::size_t>(result)]);
}

// Adds the segments from one node up to a higher one and gives 0 when to is not above from, so a
// backward walk has to swap the arguments. The k > 0 test keeps a from of -1 off nodes[-1]. Path
// starts are not looked at: a gap between two paths counts as length.
double CRudevUvedTool::PathLengthBetween(const CMagNodeArray& nodes, int from, int to) {
  double length = 0;
  for (int k = from + 1; k <= to && k < static_cast<int>(nodes.size()); ++k)
    if (k > 0)
      length += At(nodes[static_cast<std::size_t>(k - 1)])
                    .DistanceTo(At(nodes[static_cast<std::size_t>(k)]));
  return length;
}

// Returns the point at share t of the path length between the two nodes, measured from the first.
// The walk runs on past node to, so t may exceed 1: with a length of 100, t = 1.2 ends 20 beyond
// that node. If the nodes run out first, the result is node to, kept inside the array.
FPOINT CRudevUvedTool::PointAlongPathForward(const CMagNodeArray& nodes, int from, int to,
                                             double t) {
  if (nodes.empty()) return FPOINT(0, 0);
  const double target = PathLengthBetween(nodes, from, to) * t;
  double acc = 0;
  for (int k = from + 1; k < static_cast<int>(nodes.size()); ++k) {
    const FPOINT a = At(nodes[static_cast<std::size_t>(k - 1)]);
    const FPOINT b = At(nodes[static_cast<std::size_t>(k)]);
    const double d = a.DistanceTo(b);
    // The target lies on this segment, so only the rest is laid off from its start: target 25 with
    // 20 already walked gives a point 5 along it.
    if (acc + d > target) return Polar(a, a.AngleTo(b), target - acc);
    acc += d;
  }
  return At(nodes[static_cast<std::size_t>(std::min<int>(to, static_cast<int>(nodes.size()) - 1))]);
}

// The mirror of PointAlongPathForward for a from above to: it steps down towards node 0, and t
// above 1 again passes node to.
FPOINT CRudevUvedTool::PointAlongPathBackward(const CMagNodeArray& nodes, int from, int to,
                                              double t) {
  if (nodes.empty()) return FPOINT(0, 0);
  const double target = PathLengthBetween(nodes, to, from) * t;
  double acc = 0;
  for (int k = std::min<int>(from, static_cast<int>(nodes.size()) - 1) - 1; k >= 0; --k) {
    const FPOINT a = At(nodes[static_cast<std::size_t>(k + 1)]);
    const FPOINT b = At(nodes[static_cast<std::size_t>(k)]);
    const double d = a.DistanceTo(b);
    if (acc + d > target) return Polar(a, a.AngleTo(b), target - acc);
    acc += d;
  }
  return At(nodes[static_cast<std::size_t>(std::max(0, to))]);
}

// Shifts the selected modules along the guide path, then slides and respaces them inside one
// action group. The first two modules of the selection decide for all of them whether the shift
// takes place.
void CRudevUvedTool::ShiftSelection(bool forward) {
  if (m_Selection.size() < 2 || !m_pLetter) return;
  CLEDModule* a = m_Selection[0];
  CLEDModule* b = m_Selection[1];
  if (!a || !b) {
    AppMessageBox("Internal error: invalid modules", nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  const char* name = forward ? "Shift Forward" : "Shift Backward";
  CActionGroupScope group(name, __LINE__, kSourceFile);
  // The paths are extended in a copy, so a walk near an end finds nodes there while the tool's own
  // guide nodes stay as they are.
  CMagNodeArray path = OrigClearanceInline;
  ExtendGuidePaths(path, kExtendNodes);
  auto action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, name, 0);
  int ia = -1;
  int ib = -1;
  FindNearestNode(path, a->GetCenter(), &ia);
  FindNearestNode(path, b->GetCenter(), &ib);
  bool move = ia >= 0 && ib >= 0;
  if (move) {
    const double along =
        At(path[static_cast<std::size_t>(ia)]).AngleTo(At(path[static_cast<std::size_t>(ib)]));
    // The selection's direction, from its first module to its second, is compared with the
    // direction between their nearest nodes. Beyond 150 degrees the selection runs against the
    // path and is not shifted.
    move =
        std::fabs(AngleDifference(a->GetCenter().AngleTo(b->GetCenter()), along)) <= kAgainstPath;
  }
  const double s = kShiftShare * GetStepLength();
  // Without a move the loop runs over an empty list, while the commit, the slides and the
  // respacing below still follow. With a move it runs over a temporary copy of the selection.
  for (CLEDModule* module : move ? m_Selection : std::vector<CLEDModule*>()) {
    if (!module) continue;
    int i = -1;
    const MagNode node =
        FindNearestNode(path, module->GetCenter(), &i, nullptr, nullptr, module->inline_ordinal);
    if (!node.IsSet() || i < 0) continue;
    if (At(node).DistanceTo(module->GetCenter()) > GetStepLength()) {
      // Off the path: straight along the node's heading, the module's own
      // angle kept.
      const FPOINT moved = Polar(module->GetCenter(), node.a, forward ? 2 * s : -2 * s);
      module->x = moved.x;
      module->y = moved.y;
    } else {
      int at = i;
      const FPOINT p = forward ? PathPointAhead(path, i, kNodesWalked, s, &at)
                               : PathPointBack(path, i, kNodesWalked, s, &at);
      module->x = p.x;
      module->y = p.y;
      AlignModuleHeading(module, path[static_cast<std::size_t>(at)].a);
    }
    module->InvalidateCaches();
    module->UpdateGeometry(1.0f);
  }
  // The shift is committed before the slides and the respacing record
  // their own steps, so that undoing the group steps back through them in
  // order.
  action->Commit();
  // release() gives up the pointer without deleting the action. Until then the unique_ptr would
  // destroy it if anything above threw.
  action.release();
  if (IsSettingOn("Globals.FewestModulesMode", "0")) SlideSelectionToMaxSpacing(m_Selection);
  MakeUniformSelection(true);
  group.Stop(__LINE__, kSourceFile);
  Redraw();
}

// Works on the current module only while nothing is selected; with a selection it does nothing.
void CRudevUvedTool::OnSlideToMaxSpacing() {
  if (m_Selection.empty() && m_pCurModule) SlideToMaxSpacing(m_pCurModule);
}

// The two searches of the sliding: outward while the wire still reaches
// (ending on the last place that reached), else inward until it reaches.
namespace {

// Moves the module in small steps of t, the share of its starting spacing: 0 is the previous
// module's end, 1 the module's own. align must set the heading and update the geometry, because
// reaches is asked right after it about the new place.
template <typename PointAt, typename Align, typename Reaches>
void SearchLargestSpacing(CLEDModule* module, PointAt pointAt, Align align, Reaches reaches) {
  if (reaches()) {
    int steps = 0;
    FPOINT keptPlace = module->GetCenter();
    double keptAngle = module->forward_angle;
    // The small tolerance keeps rounding, summed up over hundreds of additions, from dropping the
    // last step.
    for (double t = 1.0; t <= kOutwardLimit + 1e-9 && steps < kIterationCap;
         t += kParamStep, ++steps) {
      // The pose is saved before each try, so a failing try can be taken back. If the wire reaches
      // at t = 1.2 but not at 1.205, the module returns to its place at 1.2. The first round saves
      // the original pose, which survives even if moving onto the curve at t = 1 breaks the reach.
      keptPlace = module->GetCenter();
      keptAngle = module->forward_angle;
      const FPOINT p = pointAt(t);
      module->x = p.x;
      module->y = p.y;
      align(p);
      if (!reaches()) break;
    }
    module->x = keptPlace.x;
    module->y = keptPlace.y;
    module->forward_angle = keptAngle;
    // The geometry still belongs to the last place tried and has to follow the restored pose.
    module->UpdateGeometry(1.0f);
    return;
  }
  int steps = 0;
  for (double t = 1.0 - kParamStep; t >= -1e-9 && steps < kIterationCap; t -= kParamStep, ++steps) {
    const FPOINT p = pointAt(std::max(0.0, t));
    module->x = p.x;
    module->y = p.y;
    align(p);
    if (reaches()) break;
  }
}

}  // namespace

// The checks come before the action is built, so a module with none before it leaves no undo step
// behind.
void CRudevUvedTool::SlideToMaxSpacing(CLEDModule* module) {
  if (!module || !m_pCurRun || !m_pLetter || !m_pCurRun->GetPrevModule(module)) return;
  auto action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter,
                                                                    "Slide to Max Spacing", 0);
  ApplyFewestModules(module);
  action->Commit();
  action.release();
  Redraw();
}

// Slides the module along a Bezier curve from the previous module's centre to its own. The curve
// is built once, from the starting poses, and t above 1 asks it for points beyond the module. No
// undo step is recorded here; SlideToMaxSpacing does that around the call.
void CRudevUvedTool::ApplyFewestModules(CLEDModule* module) {
  if (!module || !m_pCurRun) return;
  CLEDModule* previous = m_pCurRun->GetPrevModule(module);
  if (!previous) return;
  const FPOINT r = previous->GetCenter();
  const FPOINT m = module->GetCenter();
  const double d = r.DistanceTo(m);
  // The handles are a third of the distance, 30 for modules 90 apart. The curve leaves the
  // previous module along its heading and arrives at this one along its own, hence the second
  // handle behind the module.
  const BEZ curve(r, Polar(r, previous->forward_angle, d / 3),
                  Polar(m, module->forward_angle + kPi, d / 3), m);
  SearchLargestSpacing(
      module, [&](double t) { return curve.PointAt(t); },
      [&](const FPOINT& p) {
        const int node = FindNearestGuideNode(p);
        if (node >= 0) AlignModuleHeading(module, OrigClearanceInline[node].a);
        module->UpdateGeometry(1.0f);
      },
      [&] { return CanWireModules(previous, module, 1.0f); });
}

// Does the search of ApplyFewestModules along the guide nodes instead of a curve. Distances run
// from the node nearest the previous module to the node nearest this one, so t = 1 is that node
// and not exactly the module's centre.
void CRudevUvedTool::SlideToMaxSpacingAlongPath(CLEDModule* module) {
  Redraw();
  if (!module || OrigClearanceInline.empty() || !m_pCurRun || !m_pLetter) return;
  CLEDModule* previous = m_pCurRun->GetPrevModule(module);
  if (!previous || (previous->flags & LED_MOD_CENTERED)) return;
  const int iM = FindNearestGuideNode(module->GetCenter());
  const int iR = FindNearestGuideNode(previous->GetCenter());
  // Negative indexes are ruled out first, since both are then used as subscripts. Nodes of
  // different paths have no common length to slide along.
  if (iM < 0 || iR < 0 || OrigClearanceInline[iM].inlineOrd != OrigClearanceInline[iR].inlineOrd)
    return;
  auto action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter,
                                                                    "Slide to Max Spacing", 0);
  SearchLargestSpacing(
      module,
      [&](double t) {
        // Nodes may be numbered against the run: previous at node 10 and module at 30 walk
        // upwards, previous at 30 and module at 10 walk downwards.
        return iR < iM ? PointAlongPathForward(OrigClearanceInline, iR, iM, t)
                       : PointAlongPathBackward(OrigClearanceInline, iR, iM, t);
      },
      [&](const FPOINT& p) {
        const int node = FindNearestGuideNode(p);
        if (node >= 0) AlignModuleHeading(module, OrigClearanceInline[node].a);
        module->UpdateGeometry(1.0f);
      },
      [&] { return CanWireModules(previous, module, 1.0f); });
  module->InvalidateCaches();
  action->Commit();
  action.release();
  Redraw();
}

// Starts at index 1, so the first selected module stays in place. Each slide measures from the
// module before it in the run and commits its own action. The result is the size of the selection,
// not the number of modules moved.
int CRudevUvedTool::SlideSelectionToMaxSpacing(const std::vector<CLEDModule*>& selection) {
  for (std::size_t i = 1; i < selection.size(); ++i) SlideToMaxSpacingAlongPath(selection[i]);
  return static_cast<int>(selection.size());
}
