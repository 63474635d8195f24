/*
 * Keeps a letter's whole flag word from construction and from Commit, so the hiding has to happen
 * between them. Undo and redo look the letter up by index, write the word back, lay the paragraph
 * out and save the graphic's state.
 */
#include "text/paragraph/PersHideAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "text/NewLetter.h"
#include "text/ParaText.h"

namespace {

// Looked up anew at each use, because a kept pointer would dangle once the letters move in memory.
CNewLetter* LetterOf(CGraphic* graphic, int index) {
  return graphic && graphic->ParaText ? graphic->ParaText->GetLetter(index) : nullptr;
}

}  // namespace

CPersHideAction::CPersHideAction(CGraphic* graphic, int letter, const char* name)
    : CAction(name, 0, ""), graphic_(graphic), letter_(letter) {
  if (CNewLetter* l = LetterOf(graphic_, letter_)) before_ = l->Flags;
}

CBaseGraphic* CPersHideAction::GetGraphic() { return graphic_; }

void CPersHideAction::Commit() {
  if (CNewLetter* l = LetterOf(graphic_, letter_)) after_ = l->Flags;
  SafeSaveStateToAS(graphic_);
  AddAction(this, 0, "");
}

int CPersHideAction::Apply(DWORD flags) {
  CNewLetter* letter = LetterOf(graphic_, letter_);
  // With no letter at the index, nothing is laid out or saved.
  if (!letter) return ACTION_DONE;
  letter->Flags = flags;
  graphic_->ParaText->RegenParaText(*graphic_, true, true,
                                    CParaText::DrawsSeparateLetters(graphic_), false);
  // Saved here as in Commit, so the stored state follows undo and redo too.
  SafeSaveStateToAS(graphic_);
  return ACTION_DONE;
}
