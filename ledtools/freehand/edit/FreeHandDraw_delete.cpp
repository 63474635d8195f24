// Deleting modules of the freehand LED tool (the current one, the
// selection, all of a letter) and breaking a run at the cursor, each with
// its undo steps, keeping the tool's current module, run and selection
// pointing at modules the letter still holds.
#include <algorithm>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "led/actions/ModifyLEDModuleAction.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw_delete.cpp";

void Erase(std::vector<CLEDModule*>& list, const CLEDModule* module) {
  list.erase(std::remove(list.begin(), list.end(), module), list.end());
}

}  // namespace

CLEDModule* CRudevUvedTool::RemoveModuleWithUndo(CLEDModule* module) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  CLEDRun* run = (module && runs) ? runs->FindRunOf(module) : nullptr;
  if (!run) return nullptr;
  auto action =
      std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Remove Module", 0);
  // No pointer of the tool may outlive the module.
  if (m_pCurModule == module) m_pCurModule = nullptr;
  Erase(m_Selection, module);
  Erase(m_SelectionAux, module);
  ForgetHoverModules();
  if (m_pWirePreviewModule == module) m_pWirePreviewModule = nullptr;
  CLEDModule* previous = nullptr;
  runs->RemoveModule(module, &previous).reset();
  // A run left without modules goes with its last module.
  if (run->GetModuleCount() == 0) {
    if (m_pCurRun == run) m_pCurRun = nullptr;
    runs->DeleteRun(run);
  }
  action.release()->Commit();
  return previous;
}

void CRudevUvedTool::DeleteModule(bool breakRun) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::DeleteModule", __LINE__, "");
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  CLEDModule* module = m_pCurModule;
  CLEDRun* run = (module && runs) ? runs->FindRunOf(module) : nullptr;
  if (!run) return;
  CActionGroupScope group("Delete Module", __LINE__, kSourceFile);
  m_pCurRun = run;
  module->DrawMarks(m_pLetter);
  CLEDModule* after = run->GetNextModule(module);
  m_pCurModule = RemoveModuleWithUndo(module);
  if (breakRun && after) MarkRunStartWithUndo(after, "Break Module");
  m_pCurRun = m_pCurModule ? runs->FindRunOf(m_pCurModule) : nullptr;
  OnSelectedModuleChanged(false);
  if (m_pCurRun) m_pCurRun->ResetModuleCaches();
  FreeRunClipboard();
  group.Stop(__LINE__, kSourceFile);
  UpdateSupplies(false);
  Redraw();
  AfterModulesChanged();
  m_pLetter->Update(0, 0);
}

void CRudevUvedTool::DeleteSelectedModules(bool breakRun) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::DeleteSelectedModules", __LINE__, "");
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (m_Selection.empty() || !m_pCurRun || !runs) return;
  CActionGroupScope group("Delete Modules", __LINE__, kSourceFile);
  const std::vector<CLEDModule*> copy = m_Selection;
  CLEDModule* after = m_pCurRun->GetNextModule(copy.back());
  CLEDModule* last = nullptr;
  for (CLEDModule* module : copy) {
    if (module == after) after = nullptr;
    if (!runs->FindRunOf(module)) continue;
    module->DrawMarks(m_pLetter);
    last = RemoveModuleWithUndo(module);
    // A result removed later in the walk is no module any more.
    if (std::find(copy.begin(), copy.end(), last) != copy.end()) last = nullptr;
  }
  // The marks are released only now, so that the first removal's undo step
  // keeps them.
  ReleaseSelection(false);
  m_pCurModule = last;
  if (!m_pCurModule) m_pCurRun = nullptr;
  if (breakRun && after) MarkRunStartWithUndo(after, "Break Run");
  if (m_pCurModule) m_pCurRun = runs->FindRunOf(m_pCurModule);
  OnSelectedModuleChanged(false);
  FreeRunClipboard();
  UpdateSupplies(false);
  RefreshDensityDisplay();
  group.Stop(__LINE__, kSourceFile);
  Repaint();
  AfterModulesChanged();
}

void CRudevUvedTool::MarkRunStartWithUndo(CLEDModule* module, const char* name) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  CLEDRun* run = (module && runs) ? runs->FindRunOf(module) : nullptr;
  if (!run) return;
  // The run's first module stays its start, so that the renumbering splits
  // only at the marked one. The step holds the module's place before the
  // split, which is where redoing the removal before it leaves the module.
  run->MarkStartModule(false);
  const CLEDModule before(*module);
  module->ChangeFlags(LED_MOD_START, true);
  AddAction(new CModifyLEDModuleAction(m_pLetter, runs->IndexOf(run), run->IndexOfModule(module),
                                       *module, before, name),
            __LINE__, kSourceFile);
  runs->RenumberRuns();
}

void CRudevUvedTool::AfterModulesChanged() {
  if (m_BatchFlag) return;
  MarkCoveredGuideNodes();
  UpdateLetterRuns();
}

void CRudevUvedTool::ForgetLetterModules() {
  m_pCurRun = nullptr;
  m_pCurModule = nullptr;
  m_Selection.clear();
  m_SelectionAux.clear();
  m_ModuleClipboard.clear();
  ForgetHoverModules();
  m_pWirePreviewModule = nullptr;
}

void CRudevUvedTool::RemoveSlices() {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs || runs->Slices.empty()) return;
  runs->Slices.clear();
  for (CMagNodeArray* list : {&OrigClearanceInline, &ClearanceInline})
    list->erase(std::remove_if(list->begin(), list->end(),
                               [](const MagNode& node) { return (node.flags & NF_KEEP) != 0; }),
                list->end());
  CreateInlines(m_InlineCount, false);
}

void CRudevUvedTool::DeleteAllModulesInLetter(bool ask) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return;
  if (ask && AppMessageBox(GetResString(kStrRemoveAllModulesAsk), nullptr,
                           MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  auto* action =
      new COVDeepAction("Delete All Modules", m_pLetter, false, 0, __LINE__, kSourceFile);
  ForgetLetterModules();
  runs->DeleteAll();
  RemoveSlices();
  action->Commit();
  OnSelectedModuleChanged(false);
  FreeRunClipboard();
  OrigClearanceInline.ClearFlags(VT_NODE_USED);
  m_pLetter->Update(0, 0);
  Repaint();
}

void CRudevUvedTool::BreakRunAtCursor(CLEDModule* module, const FPOINT& cursor) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  CLEDRun* run = (module && runs) ? runs->FindRunOf(module) : nullptr;
  if (!run) return;
  auto action =
      std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Break Run", 0);
  CLEDModule* before = run->GetPrevModule(module);
  CLEDModule* after = run->GetNextModule(module);
  CLEDModule* marked = module;
  if (before && after) {
    const FPOINT back = LetterToLayout(module->GetBackPoint());
    const FPOINT front = LetterToLayout(module->GetFrontPoint());
    if (!(cursor.DistanceTo(back) < cursor.DistanceTo(front))) marked = after;
  }
  // The run's own first module stays its start, so the renumbering splits
  // only at the marked one.
  run->MarkStartModule(false);
  marked->ChangeFlags(LED_MOD_START, true);
  runs->RenumberRuns();
  if (!runs->ContainsRun(m_pCurRun))
    m_pCurRun = m_pCurModule ? runs->FindRunOf(m_pCurModule) : nullptr;
  action.release()->Commit();
}
