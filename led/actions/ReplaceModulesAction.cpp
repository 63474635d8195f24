/*
 * Exchanges all runs of one letter for a copy kept in memory, in either direction, and redraws the
 * layout. Both directions share one install step, which expects a graphic that has already been
 * checked.
 */
#include "led/actions/ReplaceModulesAction.h"

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "led/LEDData.h"
#include "led/runs/LEDModulePosition.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// The layout editor's update flag of a redraw after the runs changed.
constexpr UINT kRunsRedrawFlags = 0x10000;

}  // namespace

CReplaceModulesAction::CReplaceModulesAction(CGraphic* graphic, const char* name, bool regenerate)
    : CAction(name ? name : "", __LINE__, __FILE__), graphic_(graphic), regenerate_(regenerate) {
  // Kept even when empty: an undo then gives the graphic empty runs.
  const CLEDRuns* runs = graphic_ ? graphic_->LEDParams.Runs : nullptr;
  prior_ = runs ? std::make_unique<CLEDRuns>(*runs) : std::make_unique<CLEDRuns>();
}

CReplaceModulesAction::~CReplaceModulesAction() = default;

void CReplaceModulesAction::Commit() {
  // Read from the graphic again, because the command may have replaced the runs object since the
  // constructor ran.
  const CLEDRuns* runs = graphic_ ? graphic_->LEDParams.Runs : nullptr;
  // Without runs later_ stays null, which Redo takes as "install empty runs", so a command that
  // removed every run is still redone properly.
  if (runs && runs->GetCount() > 0) later_ = std::make_unique<CLEDRuns>(*runs);
  AddAction(this, __LINE__, __FILE__);
}

void CReplaceModulesAction::Install(const CLEDRuns& runs) {
  graphic_->LEDParams.SetRuns(&runs);
  // The installed runs are linked to their graphic before the regeneration that follows.
  if (graphic_->LEDParams.Runs) graphic_->LEDParams.Runs->SetGraphic(graphic_);
  // When the step was made without regeneration, the graphic is left as it is and only the layout
  // redraw below shows the change.
  if (regenerate_) RegenLEDGraphic(graphic_);
}

int CReplaceModulesAction::Undo() {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return ACTION_DONE;
  if (prior_)
    Install(*prior_);
  else
    AppMessageBox(TranslateText(kNoPriorMessage), nullptr, MB_OK);
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->RedrawLayout(kRunsRedrawFlags);
  return ACTION_DONE;
}

int CReplaceModulesAction::Redo() {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return ACTION_DONE;
  if (later_) {
    Install(*later_);
  } else {
    const CLEDRuns empty;
    Install(empty);
  }
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->RedrawLayout(kRunsRedrawFlags);
  return ACTION_DONE;
}
