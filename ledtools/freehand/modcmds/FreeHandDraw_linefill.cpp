// Small commands of the freehand LED tool on the current module or the
// selection: lining a section up, filling a line of modules to the cursor,
// selecting a stroke, alternating rotations and correcting the ends of a
// turned selection, with the guide-node lookup the module commands share.
#include <cmath>
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/GeomConstants.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/actions/ModifyLEDModuleAction.h"
#include "led/freehand/AddModuleToRunAction.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "ledtools/freehand/SetSelectedModuleAction.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw.cpp";
constexpr double kTurnAroundAngle = 1.7453292522222221;  // 100 degrees
constexpr double kAxisSnap = 0.12217304765555556;        // 7 degrees
constexpr DWORD kFillOptions = 0x9100;
// The same bits as kFillOptions plus 0x2000; FillToCursor takes this set when the fewest-modules
// setting is on.
constexpr DWORD kFillOptionsFewest = 0xB100;

FPOINT Polar(const FPOINT& p, double angle, double distance) {
  return FPOINT(static_cast<float>(p.x + distance * std::cos(angle)),
                static_cast<float>(p.y + distance * std::sin(angle)));
}

// The rotation the module shows: its rotation, a half turn more when
// flipped.
double EffectiveRotation(const CLEDModule& module) {
  return (module.flags & LED_MOD_FLIPPED) ? AddAngles(module.rotation_angle, kPi)
                                          : AddAngles(module.rotation_angle, 0);
}

}  // namespace

// The result is an index into OrigClearanceInline, or -1 when no node qualifies, and it holds only
// until that array is rebuilt. The const_cast is there because the search takes a non-const array;
// the position is checked against the size before a caller can index with it.
int CRudevUvedTool::FindNearestGuideNode(const FPOINT& point, int ord, double maxDistance) const {
  int position = -1;
  CMagNodeArray& nodes = const_cast<CMagNodeArray&>(OrigClearanceInline);
  const MagNode node = FindNearestNode(nodes, point, &position, nullptr, nullptr, ord, maxDistance);
  if (!node.IsSet() || position < 0 || position >= static_cast<int>(nodes.size())) return -1;
  return position;
}

// Projects the selected modules onto the line through the centres of the first and last one. Those
// two keep their places and only turn; those between move sideways onto the line, keeping their
// position along it. With no selection, the current module's section is selected for the duration
// and released again on both ways out.
void CRudevUvedTool::ConvertToLine() {
  CActivityLog::Global().LogCommand("CRudevUvedTool::ConvertToLine");
  bool madeSelection = false;
  if (m_Selection.empty() && m_pCurModule) {
    SelectRunSection(m_pCurModule, false);
    madeSelection = true;
  }
  // Two modules already lie on their common line, so at least three are needed.
  if (m_Selection.size() < 3 || !m_pLetter) {
    if (madeSelection) ReleaseSelection(false);
    return;
  }
  // Both end points are copied before the loop, so moving the first module cannot shift the line
  // for the rest.
  const FPOINT a = m_Selection.front()->GetCenter();
  const FPOINT b = m_Selection.back()->GetCenter();
  const double direction = AddAngles(a.AngleTo(b), 0);
  const double ux = std::cos(direction);
  const double uy = std::sin(direction);
  // Created while the modules still stand in their old places and committed once all have moved.
  auto action =
      std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Convert to Line", 0);
  // With a = (0, 0) and b = (10, 0), the direction is 0 and a module at (4, 3) has t = 4, so it
  // lands on (4, 0).
  for (CLEDModule* module : m_Selection) {
    // The foot of the perpendicular from the module onto the line.
    const double t = (module->x - a.x) * ux + (module->y - a.y) * uy;
    module->x = static_cast<float>(a.x + t * ux);
    module->y = static_cast<float>(a.y + t * uy);
    module->forward_angle = direction;
    module->InvalidateCaches();
    module->UpdateGeometry(LetterScale());
  }
  action->Commit();
  // After Commit the unique_ptr gives the action up, so leaving this function does not delete it.
  action.release();
  if (madeSelection) ReleaseSelection(false);
  Redraw();
}

// Extends the current run from the front end of the current module towards the cursor. A short gap
// gets a single module placed directly; a longer one is turned into evenly spaced guide points for
// AddModulesFromPoints. Either way the run's last module becomes the current one, so repeated
// calls continue the line.
void CRudevUvedTool::FillToCursor(bool snapAngle) {
  CActivityLog::Global().LogCommand("CRudevUvedTool::FillToCursor");
  if (!m_pCurModule || !m_pLetter) return;
  CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  if (!m_pCurRun && runs) m_pCurRun = runs->FindRunOf(m_pCurModule);
  if (!m_pCurRun) {
    CActivityLog::Global().LogCommand("Internal error in FillToCursor(): No selected run");
    AppMessageBox("Internal error: No selected run", nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  const float scale = LetterScale();
  // A module facing away from the preview is turned round first, so the
  // line grows from its front.
  if (std::fabs(AngleDifference(AddAngles(m_pCurModule->GetAngle(), 0),
                                AddAngles(m_Module.GetAngle(), 0))) > kTurnAroundAngle) {
    m_pCurModule->forward_angle = AddAngles(m_pCurModule->GetAngle(), kPi);
    m_pCurModule->rotation_angle = 0;
    m_pCurModule->InvalidateCaches();
    m_pCurModule->UpdateGeometry(scale);
  }
  // Half a length ahead of the centre is the module's front edge. It has to be computed after the
  // turn above, or the line would start from the back.
  const FPOINT start =
      Polar(m_pCurModule->GetCenter(), m_pCurModule->GetAngle(), m_pCurModule->Length * 0.5);
  // The guide node the cursor snapped to ends the line when it lies within
  // 15 pixels of the cursor, so the line reaches the guide path exactly.
  constexpr float kSnapEndPixels = 15;
  const bool onNode =
      m_CurrentNodeValid && m_SnapPoint.DistanceTo(m_CursorPoint) <= PixelsToLayout(kSnapEndPixels);
  // Guide nodes and cursor are in layout coordinates while modules are in letter coordinates, so
  // the end is converted before it is measured against start.
  const FPOINT end = LayoutToLetter(onNode ? m_SnapPoint : m_CursorCopy);
  m_CenterPoints.clear();
  const double length = start.DistanceTo(end);
  double angle = AddAngles(start.AngleTo(end), 0);
  // Tries 0, 90, 180, 270 and 360 degrees. A line at 5 degrees is within the 7 degree limit and
  // becomes 0, one at 10 degrees stays as drawn. Only the angle changes; the length remains the
  // distance to the original end point.
  if (snapAngle) {
    for (int k = 0; k <= 4; ++k) {
      const double axis = k * kHalfPi;
      if (std::fabs(AngleDifference(angle, AddAngles(axis, 0))) < kAxisSnap) {
        angle = AddAngles(axis, 0);
        break;
      }
    }
  }
  CActionGroupScope group("Add Line", __LINE__, kSourceFile);
  new CSetSelectedModuleAction("Set Selected Module", this);
  if (m_Module.GetMaxSpacing() > length) {
    // The gap takes one module.
    CLEDModule copy(m_Module);
    // The preview module may carry both flags; the copy continues an existing run, so it must not
    // mark a new start or appear selected.
    copy.ClearFlags(LED_MOD_START | LED_MOD_SELECTED);
    copy.forward_angle = angle;
    copy.rotation_angle = 0;
    // With Length 2 and Width 0.5 the centre goes 0.75 beyond the front edge.
    const FPOINT at = Polar(start, angle, copy.Length / 2 - copy.Width / 2);
    copy.x = at.x;
    copy.y = at.y;
    copy.UpdateGeometry(1.0f);
    CLEDModule& added = m_pCurRun->AddModule(copy);
    auto* action = new CAddModuleToRunAction(m_pLetter, m_pCurRun, added);
    action->Commit();
    // The current module must be the one AddModule returned, since the local copy ends with this
    // block.
    m_pCurModule = &added;
  } else {
    const double d = 2.0 * GetStepLength();
    // A zero step would keep t at 0 and the loop below would never end.
    if (d == 0) {
      AppMessageBox("Internal error: no increment", nullptr, MB_OK | MB_ICONWARNING);
      Redraw();
      return;
    }
    // Points run from the front edge in steps of d without passing the end: length 10 and d = 3
    // give 0, 3, 6 and 9, so the last may fall short by less than one step.
    for (double t = 0; t <= length; t += d) m_CenterPoints.push_back(Polar(start, angle, t));
    Redraw();
    AddModulesFromPoints(
        true, m_CurrentStroke, 0, 0,
        IsSettingOn("Globals.FewestModulesMode", "0") ? kFillOptionsFewest : kFillOptions, nullptr);
  }
  group.Stop(__LINE__, kSourceFile);
  // The run is looked up among the letter's runs before it is used, in case the fill removed it;
  // then there is no current module.
  m_pCurModule =
      m_pCurRun && runs && runs->ContainsRun(m_pCurRun) ? m_pCurRun->GetLastModule() : nullptr;
  OnSelectedModuleChanged(false);
  m_HighlightedNodes.clear();
  Redraw();
}

void CRudevUvedTool::SelectStroke() {
  if (!m_pCurModule) return;
  SelectRunSection(m_pCurModule, true);
  MarkSelectionSelected();
  Redraw();
}

// Gathers the run's modules for the overload below and passes false for recordUndo, so a caller
// that wants these changes undoable has to record them itself.
void CRudevUvedTool::AltRotations(CLEDRun* run, int from) {
  if (!run) return;
  std::vector<CLEDModule*> modules;
  for (int i = 0; i < run->GetModuleCount(); ++i) modules.push_back(run->GetModule(i));
  AltRotations(modules, from, false);
}

// Gives the modules from first onwards the opposite flip state to their predecessor, one after
// another. Modules before first are only read. With first = 0 there is no predecessor and the
// state starts as plain, so modules 0, 2, 4 become flipped and 1, 3 plain.
void CRudevUvedTool::AltRotations(const std::vector<CLEDModule*>& modules, int first,
                                  bool recordUndo) {
  if (modules.empty() || first < 0 || first >= static_cast<int>(modules.size())) return;
  double base = 0;
  bool flippedState = false;
  if (first > 0 && modules[first - 1]) {
    // The predecessor's shown rotation becomes the base for the whole series, so the new modules
    // line up with it. A base of 0 lets each module keep its own shown rotation instead.
    base = EffectiveRotation(*modules[first - 1]);
    flippedState = (modules[first - 1]->flags & LED_MOD_FLIPPED) != 0;
  }
  std::unique_ptr<CActionGroupScope> group;
  if (recordUndo)
    group = std::make_unique<CActionGroupScope>("Alt Rotation", __LINE__, kSourceFile);
  const float scale = LetterScale();
  for (std::size_t i = static_cast<std::size_t>(first); i < modules.size(); ++i) {
    CLEDModule* module = modules[i];
    if (!module) continue;
    const CLEDModule before(*module);
    // EffectiveRotation depends on the flip flag, so it must be read before the flag is cleared on
    // the next line.
    module->rotation_angle = base != 0 ? base : EffectiveRotation(*module);
    module->ClearFlags(LED_MOD_FLIPPED);
    if (!flippedState) {
      // The half turn added here and the one EffectiveRotation adds for the flag make a full turn,
      // so a flipped module still shows the base rotation.
      module->rotation_angle = AddAngles(module->rotation_angle, kPi);
      module->ChangeFlags(LED_MOD_FLIPPED, true);
    }
    module->InvalidateCaches();
    module->UpdateGeometry(scale);
    // The copy taken before the change supplies the old state, giving one record per module inside
    // the shared group.
    if (recordUndo) RecordModuleChange(module, before);
    flippedState = !flippedState;
  }
  if (group) group->Stop(__LINE__, kSourceFile);
}

// The threshold is strict and counts null entries in the size: of 10 modules 5 flipped ones are
// enough and 4 are not. An empty list gives false.
bool CRudevUvedTool::IsMostlyFlipped(const std::vector<CLEDModule*>& modules) {
  int flipped = 0;
  for (const CLEDModule* module : modules)
    if (module && (module->flags & LED_MOD_FLIPPED)) ++flipped;
  return flipped > 0.4 * static_cast<double>(modules.size());
}

// Moves the two end modules of a selection along their own directions after its rotations changed.
// oldRotations must match the selection entry for entry; a different size, or two modules or
// fewer, changes nothing.
void CRudevUvedTool::ShiftEndsAfterRotation(const std::vector<CLEDModule*>& selection,
                                            const std::vector<double>& oldRotations) {
  if (selection.size() <= 2 || oldRotations.size() != selection.size()) return;
  CLEDModule* first = selection.front();
  CLEDModule* last = selection.back();
  CLEDRun* run = first ? CLEDModule::GetRun(first) : nullptr;
  if (!run || !last) return;
  const double dE = std::fabs(AngleDifference(last->rotation_angle, oldRotations.back()));
  const double dF = std::fabs(AngleDifference(first->rotation_angle, oldRotations.front()));
  // The shift grows with the turn up to half a length at 90 degrees: for Length 2, a 90 degree
  // turn gives 1 and a 45 degree turn gives 0.5.
  double c = dE / kHalfPi * last->Length * 0.5;
  double e = dF / kHalfPi * last->Length * 0.5;
  // A selection made against the run's order has its first module further along the run, so both
  // shifts change sign to keep their sense along the run.
  if (run->IndexOfModule(last) < run->IndexOfModule(first)) {
    c = -c;
    e = -e;
  }
  const FPOINT f = Polar(first->GetCenter(), first->forward_angle, -c);
  first->x = f.x;
  first->y = f.y;
  const FPOINT l = Polar(last->GetCenter(), last->forward_angle, e);
  last->x = l.x;
  last->y = l.y;
  first->UpdateGeometry(LetterScale());
  last->UpdateGeometry(LetterScale());
}

// Fits a module into the flip pattern of up to four modules before it in its run. It returns false
// and leaves the module alone when it has no run or none of those is flipped.
bool CRudevUvedTool::ContinueAlternation(CLEDModule* module) {
  CLEDRun* run = module ? CLEDModule::GetRun(module) : nullptr;
  if (!run) return false;
  const int index = run->IndexOfModule(module);
  bool anyFlipped = false;
  double flippedRotation = 0;
  double plainRotation = 0;
  // Walking forward lets later modules overwrite earlier ones, so the nearest flipped and the
  // nearest plain rotation remain. For index 6 the modules 2 to 5 are examined.
  for (int k = std::max(0, index - 4); k < index; ++k) {
    const CLEDModule* before = run->GetModule(k);
    if (!before) continue;
    if (before->flags & LED_MOD_FLIPPED) {
      anyFlipped = true;
      flippedRotation = before->rotation_angle;
    } else {
      plainRotation = before->rotation_angle;
    }
  }
  if (!anyFlipped) return false;
  // A rotation other than the plain one is reset to plain; a module already at the plain rotation
  // becomes the flipped one. Calling this again can therefore switch the module between the two.
  if (module->rotation_angle != plainRotation) {
    module->ClearFlags(LED_MOD_FLIPPED);
    module->rotation_angle = plainRotation;
  } else {
    module->ChangeFlags(LED_MOD_FLIPPED, true);
    module->rotation_angle = flippedRotation;
  }
  module->UpdateGeometry(LetterScale());
  return true;
}
