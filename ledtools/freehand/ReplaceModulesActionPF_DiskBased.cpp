#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/runs/LEDRunDataError.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// The draw-engine flag of the editor's redraw after a restore.
constexpr UINT kRestoreRedrawFlags = 0x10000;

}  // namespace

CRudevUvedTool::CReplaceModulesActionPF_DiskBased::CReplaceModulesActionPF_DiskBased(
    CRudevUvedTool* tool, CGraphic* letter, const char* name, BYTE flag)
    : CAction(name ? name : "", __LINE__, __FILE__), tool_(tool), letter_(letter), flag_(flag) {
  priorIndex_ = CurrentIndex();
  if (letter_ && letter_->LEDParams.Runs) prior_->Save(*letter_->LEDParams.Runs);
}

CRudevUvedTool::CReplaceModulesActionPF_DiskBased::~CReplaceModulesActionPF_DiskBased() {
  new_.reset();
  prior_.reset();
}

int CRudevUvedTool::CReplaceModulesActionPF_DiskBased::CurrentIndex() const {
  if (!tool_ || !letter_ || !tool_->m_pCurModule) return -1;
  const CLEDRuns* runs = letter_->LEDParams.Runs;
  if (!runs) return -1;
  const CLEDModulePtrList modules = runs->GetModuleList();
  for (std::size_t i = 0; i < modules.size(); ++i)
    if (modules[i] == tool_->m_pCurModule) return static_cast<int>(i);
  return -1;
}

void CRudevUvedTool::CReplaceModulesActionPF_DiskBased::Commit() {
  if (letter_ && letter_->LEDParams.Runs) new_->Save(*letter_->LEDParams.Runs);
  newIndex_ = CurrentIndex();
  AddAction(this, __LINE__, __FILE__);
}

void CRudevUvedTool::CReplaceModulesActionPF_DiskBased::Restore(const CLEDRunsFileStore& store,
                                                                int index,
                                                                const char* missingMessage) {
  if (!letter_ || !CGraphic::IsValidGraphic(letter_)) return;
  // After the tool ended the letter still gets its runs back (the step is
  // in the history and says so); only the tool's state is not restored.
  CRudevUvedTool* tool = tool_ && tool_ == GetCurrentFreehandTool() ? tool_ : nullptr;
  if (!store.Exists()) {
    AppMessageBox(missingMessage, nullptr, MB_OK);
  } else {
    std::unique_ptr<CLEDRuns> runs;
    try {
      runs = store.Load();
    } catch (const CLEDRunDataError& error) {
      // A damaged file restores nothing: the letter keeps its runs.
      TraceMsg("CReplaceModulesActionPF_DiskBased: %s", error.GetDetail().c_str());
    }
    if (runs) {
      runs->SetGraphic(letter_);
      // The store reads the outlines at scale 1: they are drawn at the
      // letter's own.
      runs->UpdateModuleGeometry(letter_->scale != 0 ? letter_->scale : 1.0f);
      CGraphic::ReplaceLEDRuns(letter_, std::move(runs));
    }
    if (tool) {
      tool->m_pCurModule = tool->ModuleOfLetterAt(index);
      tool->m_pCurRun = tool->m_pCurModule ? tool->m_pCurModule->GetRun() : nullptr;
      tool->ReconnectRunsToPowerSupplies();
      tool->RebuildSelection();
    }
  }
  if (CGraphicsEditor* editor = tool ? tool->GetEditor() : CGraphicsEditor::GetCurrentEditor())
    editor->DBUpdate(kRestoreRedrawFlags, nullptr);
}

int CRudevUvedTool::CReplaceModulesActionPF_DiskBased::Undo() {
  Restore(*prior_, priorIndex_, kNoPriorMessage);
  return ACTION_DONE;
}

int CRudevUvedTool::CReplaceModulesActionPF_DiskBased::Redo() {
  Restore(*new_, newIndex_, kNoNewMessage);
  return ACTION_DONE;
}
