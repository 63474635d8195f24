/*
 * Replaces a letter's runs from copies saved through file stores, one written when the step is
 * made and one at its commit. Undo and Redo differ only in the store they load and the message
 * they show when nothing comes back. Both report ACTION_DONE even if the restore failed.
 */
#include "led/actions/ReplaceModulesAction_DiskBased.h"

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/runs/LEDRunDataError.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"

CReplaceModulesAction_DiskBased::CReplaceModulesAction_DiskBased(CGraphic* graphic,
                                                                 const char* name, BYTE flag)
    : CAction(name ? name : "", __LINE__, __FILE__), graphic_(graphic), flag_(flag) {
  if (graphic_ && graphic_->LEDParams.Runs) before_->Save(*graphic_->LEDParams.Runs);
}

CReplaceModulesAction_DiskBased::~CReplaceModulesAction_DiskBased() {
  after_.reset();
  before_.reset();
}

void CReplaceModulesAction_DiskBased::Commit() {
  if (graphic_ && graphic_->LEDParams.Runs) after_->Save(*graphic_->LEDParams.Runs);
  AddAction(this, __LINE__, __FILE__);
}

void CReplaceModulesAction_DiskBased::Restore(const CLEDRunsFileStore& file,
                                              const char* missingMessage) {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return;
  std::unique_ptr<CLEDRuns> runs;
  if (file.Exists()) {
    try {
      // Loaded anew on each call, so the step holds no runs in memory between an undo and a redo.
      runs = file.Load();
    } catch (const CLEDRunDataError& error) {
      // A damaged file is only traced here; runs stays null and takes the same path as a missing
      // file. Other exceptions pass through.
      TraceMsg("CReplaceModulesAction_DiskBased: %s", error.GetDetail().c_str());
    }
  }
  // A file that went, or one that reads back nothing whole, restores
  // nothing: the graphic keeps its runs.
  if (!runs) {
    AppMessageBox(TranslateText(missingMessage), nullptr, MB_OK);
    return;
  }
  // The link must be set before the move on the next line, which hands over ownership and leaves
  // runs null.
  runs->SetGraphic(graphic_);
  CGraphic::ReplaceLEDRuns(graphic_, std::move(runs));
}

int CReplaceModulesAction_DiskBased::Undo() {
  Restore(*before_, kNoPriorMessage);
  return ACTION_DONE;
}

int CReplaceModulesAction_DiskBased::Redo() {
  Restore(*after_, kNoNewMessage);
  return ACTION_DONE;
}
