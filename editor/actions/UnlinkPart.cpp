/*
 * Takes a part out of the layout in Redo and links it in again in Undo, both through the editor.
 * The constructor unlinks nothing; it names the step and flushes the part's image.
 */
#include "editor/actions/UnlinkPart.h"

#include <string>

#include "bitmaps/GraphicSurface.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"

CUnlinkPart::CUnlinkPart(CPartEditor* editor, CGraphic* part, bool select)
    : CAction(("Unlink '" + std::string(CBaseGraphic::GetNameSafe(part)) + "'").c_str(), __LINE__,
              __FILE__),
      editor_(editor),
      part_(part),
      select_(select) {
  // The part waits in the undo history: its bitmap's pixels may leave
  // memory until it comes back.
  FlushGraphicImageSurface(part, false);
}

CBaseGraphic* CUnlinkPart::GetGraphic() { return part_; }

int CUnlinkPart::Redo() {
  TraceMsgUngated("[%s] CUnlinkPart::Redo", CBaseGraphic::GetNameSafe(part_));
  // A null editor or part turns the step into a no-op that still reports done.
  if (!editor_ || !part_) return ACTION_DONE;
  // Runs while the part is still linked; Undo calls it only after relinking.
  if (select_) part_->Update(0, 0);
  editor_->UnlinkPart(part_);
  if (select_) {
    editor_->DeselectObj(true);
    editor_->OnGraphicsChanged(0);
  }
  return ACTION_DONE;
}

int CUnlinkPart::Undo() {
  if (!editor_ || !part_) return ACTION_DONE;
  editor_->RelinkPart(part_);
  if (select_) {
    part_->Update(0, 0);
    editor_->SelectGraphic(part_);
    editor_->OnGraphicsChanged(0);
  }
  return ACTION_DONE;
}
