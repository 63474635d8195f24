// Functions of the editor code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "editor/BasePartEditor.h"
#include "editor/BasePartEditor_winprocInternals.h"
#include "editor/CommandStates.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutDisplay.h"
#include "editor/PartEditor.h"
#include "editor/drawing/NumberLabelList.h"
#include "editor/modes/DirectEditOp.h"
#include "editor/modes/DirectEditOpInternals.h"
#include "editor/print/PrinterInfo.h"
#include "editor/print/PrinterInfoInternals.h"
#include "editor/titleblock/TitleBlockSetup.h"
#include "editor/tools/DimensionSnapper.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/EditToolInternals.h"
#include "editor/view/AutoSave.h"
#include "editor/view/AutoSaveInternals.h"
#include "editor/view/InternalErrorReport.h"
#include "editor/view/InternalErrorReportInternals.h"
#include "platform/files/FileLock.h"
#include "services/resources/ResourceDialogs.h"

bool CCommandStates::IsChecked(UINT id) const {
  const State* s = Find(id);
  return s && s->checked.value_or(false);
}

void CPartEditor::SetSignBlankSettings(const CGraphic* graphic, const SignBlankSettings& settings) {
  if (graphic) signBlankSettings_[graphic] = settings;
}

CGraphicsEditor* GetLastEditorSeen() { return base_part_editor_winproc_internals::g_lastEditor; }

DIREDITOP* GetCurrentDirectEditOp() { return direct_edit_op_internals::g_current; }

int GetDirectEditOpCount() { return direct_edit_op_internals::g_running; }

CEditTool* CEditTool::GetTimedTool() { return edit_tool_internals::g_timedTool; }

void SetCancelVeto(CCancelVeto* veto) { edit_tool_internals::g_cancelVeto = veto; }

void SetAutoSaveInstanceNumber(int number) {
  auto_save_internals::g_instanceNumber = number;
  // Another instance number is another run: the lock of the one before
  // ends with it.
  auto_save_internals::InstanceLock().Release();
}

int GetInternalErrorReportCount() { return internal_error_report_internals::g_reports; }

void CNumberLabelList::Add(float x, float y, int number, CBaseGraphic* graphic) {
  labels_.push_back(NUMBERLABEL{x, y, number, graphic});
}

void CDimensionSnapper::AddGuide(const Guideline& guide) {
  DIMSNAPTARGET t;
  t.line = guide;
  Add(t);
}

HWND CTitleBlockSetup::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kTitleBlockSetupDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

void ClearPrinterRecords() { printer_info_internals::Cache().clear(); }

int GetDisplayBufferCreations() { return g_DisplayBufferCreations; }

void ResetLayoutCommandHandlers() { LayoutCommandHandlerTable() = DefaultLayoutCommandHandlers(); }

void ClearLayoutToolFactories() { LayoutToolFactoryTable().clear(); }
