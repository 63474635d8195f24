// Turning, shifting and lining up placed modules of the freehand LED tool:
// across the guide path, by quarter turns, towards the cursor, to the
// direction of their path; perpendicular alternation until every wire
// reaches; forced maximum spacing, the grid offset and the measuring line.
#include <cmath>
#include <memory>
#include <vector>

#include "core/GeomConstants.h"
#include "core/undo/ActionGroupScope.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/windows/Cursors.h"
#include "services/resources/ResourceCursors.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw.cpp";
constexpr double kSameSense = 2.0943951026666667;  // 120 degrees
constexpr int kMaxReachRounds = 99;
constexpr DWORD kModForcedMaxSpacing = 0x20000;
constexpr DWORD kRunForcedMaxSpacing = 0x800;
constexpr unsigned kMeasureCursor = 31024;

FPOINT Polar(const FPOINT& p, double angle, double distance) {
  return FPOINT(static_cast<float>(p.x + distance * std::cos(angle)),
                static_cast<float>(p.y + distance * std::sin(angle)));
}

}  // namespace

void CRudevUvedTool::ShiftAcross(int s) {
  if (m_Selection.empty() || !m_pLetter) return;
  const double d = s * 0.2 * m_Module.Width;
  auto action =
      std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Shift Modules", 0);
  for (CLEDModule* module : m_Selection) {
    if (!module) continue;
    const int index = FindNearestGuideNode(module->GetCenter());
    if (index < 0) continue;
    const MagNode& node = OrigClearanceInline[static_cast<std::size_t>(index)];
    const FPOINT moved = Polar(module->GetCenter(), node.n, d);
    module->x = moved.x;
    module->y = moved.y;
    module->UpdateGeometry(1.0f);
  }
  action->Commit();
  (void)action.release();
  Redraw();
}

bool CRudevUvedTool::GetPathDirection(CLEDModule* module, double& direction) {
  if (!module) return false;
  const int index = FindNearestGuideNode(module->GetCenter());
  if (index < 0) return false;
  const MagNode& node = OrigClearanceInline[static_cast<std::size_t>(index)];
  const double fa = AddAngles(node.n, kHalfPi);
  CLEDRun* run = CLEDModule::GetRun(module);
  CLEDModule* previous = run ? run->GetPrevModule(module) : nullptr;
  CLEDModule* next = run ? run->GetNextModule(module) : nullptr;
  double a = 0;
  const FPOINT here(node.x, node.y);
  if (previous) {
    const int p = FindNearestGuideNode(previous->GetCenter(), node.inlineOrd);
    if (p < 0) return false;
    const MagNode& np = OrigClearanceInline[static_cast<std::size_t>(p)];
    a = FPOINT(np.x, np.y).AngleTo(here);
  } else if (next) {
    const int q = FindNearestGuideNode(next->GetCenter(), node.inlineOrd);
    if (q < 0) return false;
    const MagNode& nq = OrigClearanceInline[static_cast<std::size_t>(q)];
    a = here.AngleTo(FPOINT(nq.x, nq.y));
  } else {
    return false;
  }
  direction =
      std::fabs(AngleDifference(AddAngles(a, 0), fa)) < kSameSense ? fa : AddAngles(fa, kHalfTurn);
  return true;
}

void CRudevUvedTool::ResetPrimaryRotation() {
  if (m_Selection.empty()) return;
  CActionGroupScope group("Reset Primary Rotation", __LINE__, kSourceFile);
  for (CLEDModule* module : m_Selection) {
    if (!module) continue;
    const CLEDModule before(*module);
    double direction = 0;
    if (GetPathDirection(module, direction)) module->forward_angle = direction;
    module->ClearFlags(LED_MOD_FLIPPED);
    module->InvalidateCaches();
    module->UpdateGeometry(LetterScale());
    RecordModuleChange(module, before);
  }
  group.Stop(__LINE__, kSourceFile);
  Redraw();
}

void CRudevUvedTool::ConvertToPerpendicularAlternate() {
  bool madeSelection = false;
  if (m_Selection.empty() && m_pCurModule) {
    SelectRunSection(m_pCurModule, false);
    madeSelection = true;
  }
  if (!m_Selection.empty() && m_pLetter) {
    auto action = std::make_unique<CReplaceModulesActionPF_DiskBased>(
        this, m_pLetter, "Perpendicular Alt Rotation", 0);
    SetRotationAcross(false);
    AltRotations(m_Selection, 0, false);
    InsertUntilReachable(false, false, false);
    if (madeSelection) ClearSelection();
    action->Commit();
    (void)action.release();
  }
  Redraw();
}

bool CRudevUvedTool::InsertUntilReachable(bool redraw, bool uniform, bool fixFlips) {
  for (int round = 0; round < kMaxReachRounds; ++round) {
    if (AreNeighboursInReach(m_Selection, 1.0f)) return true;
    const std::size_t before = m_Selection.size();
    InsertModuleIntoSelection(false);
    // A module that does not go in leaves nothing to try again.
    if (m_Selection.size() == before) break;
    if (IsMostlyFlipped(m_Selection)) AltRotations(m_Selection, 0, false);
    if (uniform) MakeUniformSelection(false);
    if (fixFlips && m_pCurRun) FixRunFlips(m_pCurRun);
    if (redraw) Redraw();
  }
  return AreNeighboursInReach(m_Selection, 1.0f);
}

void CRudevUvedTool::SetRotationAcross(bool undo) {
  for (CLEDModule* module : m_Selection) {
    if (!module) continue;
    const CLEDModule before(*module);
    module->rotation_angle = -kRightAngle;
    module->ClearFlags(LED_MOD_FLIPPED);
    module->InvalidateCaches();
    module->UpdateGeometry(LetterScale());
    if (undo) RecordModuleChange(module, before);
  }
}

void CRudevUvedTool::RotateModules(const std::vector<CLEDModule*>& modules, double angle,
                                   bool undo) {
  for (CLEDModule* module : modules) {
    if (!module) continue;
    const CLEDModule before(*module);
    module->rotation_angle = AddAngles(module->rotation_angle, angle);
    module->ClearFlags(LED_MOD_FLIPPED);
    module->InvalidateCaches();
    module->UpdateGeometry(LetterScale());
    if (undo) RecordModuleChange(module, before);
  }
}

void CRudevUvedTool::RotateSelection90(double angle, const char* group) {
  std::vector<CLEDModule*> modules = m_Selection;
  if (modules.empty() && m_pCurModule) modules.push_back(m_pCurModule);
  if (modules.empty()) return;
  CActionGroupScope scope(group, __LINE__, kSourceFile);
  RotateModules(modules, angle, true);
  scope.Stop(__LINE__, kSourceFile);
  Redraw();
}

void CRudevUvedTool::Realign(const FPOINT& cursor) {
  if (m_Selection.size() < 2 || !m_pLetter) return;
  const FPOINT c = LayoutToLetter(cursor);
  CLEDModule* first = m_Selection.front();
  CLEDModule* last = m_Selection.back();
  if (!first || !last) return;
  auto action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Realign", 0);
  const bool fromLast = last->GetCenter().DistanceTo(c) > first->GetCenter().DistanceTo(c);
  const FPOINT anchor = fromLast ? last->GetCenter() : first->GetCenter();
  const double angle = AddAngles(anchor.AngleTo(c), 0);
  std::vector<CLEDModule*> order = m_Selection;
  if (!fromLast) order.assign(m_Selection.rbegin(), m_Selection.rend());
  for (CLEDModule* module : order) {
    if (!module) continue;
    const double r = anchor.DistanceTo(module->GetCenter());
    module->x = static_cast<float>(anchor.x + r * std::cos(angle));
    module->y = static_cast<float>(anchor.y + r * std::sin(angle));
    AlignModuleHeading(module, angle);
    module->UpdateGeometry(1.0f);
  }
  action->Commit();
  (void)action.release();
  Redraw();
}

void CRudevUvedTool::ForceMaximumSpacing() {
  for (CLEDModule* module : m_Selection) {
    if (!module) continue;
    module->ChangeFlags(kModForcedMaxSpacing, true);
    module->InvalidateCaches();
    if (CLEDRun* run = CLEDModule::GetRun(module)) run->SetFlag(kRunForcedMaxSpacing);
    Redraw();
  }
}

void CRudevUvedTool::NudgeGridOffset(double dx) {
  m_ParallelOffsetX += dx;
  DeleteAllModules(false, false, nullptr);
  m_GrabbedParallelIndex = -1;
  m_ParallelSelected.clear();
  ParallelLines.clear();
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  CreateInlines(bar ? bar->GetRuns() : m_InlineCount, false);
  Redraw();
}

void CRudevUvedTool::StartMeasure() {
  m_MeasureState = 1;
  m_hCursor = LoadResCursor(kMeasureCursor);
  if (m_hCursor) SetCursor(m_hCursor);
  m_MeasureStart = m_MeasureEnd = m_CursorCopy;
}
