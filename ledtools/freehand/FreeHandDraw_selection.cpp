// The module selection of the freehand LED tool: the selection list
// (m_Selection, modules of the current letter in run order, never exactly
// one: a single module is the current module instead) and the selection
// marks the modules carry (LED_MOD_SELECTED). The marks are what is drawn
// and what survives undo; RebuildSelection turns them into the list, and
// the operations set marks and then rebuild.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

// The largest turn inside a straight run section: 70 degrees.
constexpr double kSectionTurn = 1.2217304765555554;
constexpr unsigned kStrRunsReadyToDuplicate = 16067;
constexpr const char* kNoRunBackLink = "Internal error: have selected module but no run back link";

void Trace(const char* name, int line) {
  CActivityLog& log = CActivityLog::Global();
  if (log.IsEnabled()) log.AddEntry(1, name, line, "");
}

// Whether b follows a within the section: the wire from a's front to b's
// back, and b's own direction, turn at most 70 degrees from the direction
// of the module whose turn is measured (from for the angle, both for the
// difference of directions).
bool ContinuesSection(const CLEDModule& from, const CLEDModule& to, const CLEDModule& measured) {
  const double a = from.GetFrontPoint().AngleTo(to.GetBackPoint());
  if (std::fabs(AngleDifference(a, measured.GetAngle())) > kSectionTurn) return false;
  return std::fabs(AngleDifference(from.GetAngle(), to.GetAngle())) <= kSectionTurn;
}

}  // namespace

int CRudevUvedTool::SelectRunSection(CLEDModule* module, bool markSelected) {
  Trace("CRudevUvedTool::SelectRunSection", __LINE__);
  if (!module) return -1;
  CLEDRun* run = module->GetRun();
  if (!run) {
    AppMessageBox(kNoRunBackLink, nullptr, MB_OK | MB_ICONWARNING);
    return -1;
  }
  const CLEDModulePtrList modules = BuildModuleListOfRun(run, false);
  ReleaseSelection(false);
  int index = -1;
  for (std::size_t i = 0; i < modules.size(); ++i)
    if (modules[i] == module) index = static_cast<int>(i);
  const int count = static_cast<int>(modules.size());
  if (index < 0 || index >= count) return -1;
  // Backward from the module: this module joins while the step to the one
  // after it turns at most 70 degrees from this module's direction.
  for (int k = index - 1; k >= 0; --k) {
    CLEDModule* current = modules[static_cast<std::size_t>(k)];
    const CLEDModule* next = modules[static_cast<std::size_t>(k + 1)];
    if (!ContinuesSection(*current, *next, *current)) break;
    m_Selection.push_back(current);
  }
  std::reverse(m_Selection.begin(), m_Selection.end());
  m_Selection.push_back(module);
  int last = index;
  for (int i = index + 1; i < count; ++i) {
    const CLEDModule* previous = modules[static_cast<std::size_t>(i - 1)];
    CLEDModule* current = modules[static_cast<std::size_t>(i)];
    if (!ContinuesSection(*previous, *current, *current)) break;
    m_Selection.push_back(current);
    last = i;
  }
  if (markSelected) MarkSelectionSelected();
  return last + 1;
}

void CRudevUvedTool::MarkSelectionSelected() {
  Trace("CRudevUvedTool::MarkSelectionSelected", __LINE__);
  for (CLEDModule* module : m_Selection) module->SetSelected(true);
}

void CRudevUvedTool::OnSelectedModuleChanged(bool setRun) {
  char change[64];
  std::snprintf(change, sizeof change, "On selected module changed (mod %p)",
                static_cast<void*>(m_pCurModule));
  if (m_pNGWalk) {
    // During a walk of several letters the entries wait for the letter's
    // turn in the activity log.
    m_pNGWalk->activity.push_back({"CRudevUvedTool::OnSelectedModuleChanged", __LINE__, change});
  } else {
    Trace("CRudevUvedTool::OnSelectedModuleChanged", __LINE__);
    CActivityLog::Global().LogCommand(change);
  }
  if (!m_pLetter || !m_pCurModule) return;
  m_Selection.clear();
  m_ModuleClipboard.clear();
  if (CLEDRuns* runs = m_pLetter->LEDParams.Runs) runs->SelectOnly(m_pCurModule);
  m_HighlightedNodes.clear();
  // The guide node nearest to the module is highlighted; a letter without
  // guide nodes has none to show.
  const bool haveNodes = !OrigClearanceInline.empty();
  MagNode nearest;
  if (haveNodes) nearest = FindNearestNode(OrigClearanceInline, m_pCurModule->GetCenter());
  if (setRun) m_pCurRun = m_pCurModule->GetRun();
  if (haveNodes) m_HighlightedNodes.push_back(nearest);
}

bool CRudevUvedTool::RebuildSelection() {
  Trace("CRudevUvedTool::RebuildSelection", __LINE__);
  m_Selection.clear();
  m_SelectionAux.clear();
  for (CLEDModule* module : BuildModuleListOfGraphic(m_pLetter)) {
    if (!module->IsSelected()) continue;
    m_Selection.push_back(module);
    m_pCurRun = module->GetRun();
  }
  if (m_Selection.size() == 1) {
    m_pCurModule = m_Selection.front();
    m_Selection.clear();
  } else if (m_Selection.size() > 1) {
    m_pCurModule = nullptr;
    m_HighlightedNodes.clear();
  }
  return m_Selection.size() > 1;
}

void CRudevUvedTool::SelectAllRuns() {
  Trace("CRudevUvedTool::SelectAllRuns", __LINE__);
  if (!m_pLetter) return;
  CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  m_pRunClipboard = runs ? runs->Clone(true) : std::make_unique<CLEDRuns>();
  if (runs) runs->SetAllModulesSelected(true);
  const FRECT bounds = m_pLetter->GetRotatedBounds();
  m_pRunClipboard->Offset(-bounds.left, -bounds.bottom);
  AppMessageBox(GetResString(kStrRunsReadyToDuplicate), nullptr, MB_OK | MB_ICONINFORMATION);
}

void CRudevUvedTool::SelectAllModules() {
  Trace("CRudevUvedTool::SelectAllModules", __LINE__);
  if (!m_pLetter) return;
  if (CLEDRuns* runs = m_pLetter->LEDParams.Runs) runs->SetAllModulesSelected(true);
  RebuildSelection();
  Repaint();
}

void CRudevUvedTool::AddRunToSelection() {
  Trace("CRudevUvedTool::AddRunToSelection", __LINE__);
  if (!m_pCurRun || !m_pLetter) return;
  m_pCurRun->SetModulesSelected(true);
  RebuildSelection();
  Repaint();
}

void CRudevUvedTool::SelectAll_In_CurrentRun(bool repaint) {
  Trace("CRudevUvedTool::SelectAll_In_CurrentRun", __LINE__);
  if (!m_pCurRun || !m_pLetter) return;
  if (CLEDRuns* runs = m_pLetter->LEDParams.Runs) runs->ClearModuleSelection();
  m_pCurRun->SetModulesSelected(true);
  RebuildSelection();
  if (repaint) Repaint();
}

CLEDModule* CRudevUvedTool::ModuleOfLetterAt(int index) const {
  const CLEDModulePtrList modules = BuildModuleListOfGraphic(m_pLetter);
  if (index < 0 || index >= static_cast<int>(modules.size())) return nullptr;
  return modules[static_cast<std::size_t>(index)];
}

void CRudevUvedTool::ReconnectRunsToPowerSupplies() {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return;
  for (int i = 0; i < runs->GetCount(); ++i) {
    CLEDRun* run = runs->GetAt(i);
    if (run->PowerSupply.Watts == 0) continue;
    if (CGraphic* supply = FindPowerSupplyGraphic(run->PowerSupply))
      run->SetPowerSupply(supply, false, true);
  }
}
