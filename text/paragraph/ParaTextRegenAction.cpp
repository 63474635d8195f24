/*
 * Records a step that stores no paragraph state of its own: undo and redo both run Relayout on
 * whatever the paragraph holds by then. Other actions can call the static Relayout directly.
 */
#include "text/paragraph/ParaTextRegenAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "text/ParaText.h"

CParaTextRegenAction::CParaTextRegenAction(CGraphic* graphic)
    : CAction("ParaText Regen", 0, ""), graphic_(graphic) {
  AddAction(this, 0, "");
}

CBaseGraphic* CParaTextRegenAction::GetGraphic() { return graphic_; }

void CParaTextRegenAction::Relayout(CGraphic* graphic) {
  // Without a paragraph nothing is laid out and the editor is not told of a change.
  if (!graphic || !graphic->ParaText) return;
  graphic->ParaText->RegenParaText(*graphic, true, true, true, false);
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->OnGraphicsChanged(0);
}

int CParaTextRegenAction::Apply() {
  Relayout(graphic_);
  return ACTION_DONE;
}
