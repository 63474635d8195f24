/*
 * Finds a letter by its serial each time it is needed and passes it to the derived class, which
 * keeps, restores or resets one value. A derived constructor calls Start once its object can
 * answer Keep; undo and redo then share Apply, which formats the paragraph again.
 */
#include "text/paragraph/LetterResetAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"

CLetterResetAction::CLetterResetAction(const char* name, CGraphic* graphic,
                                       const CNewLetter& letter)
    : CAction(name, 0, ""), graphic_(graphic), serial_(letter.Serial) {}

// Kept out of the base constructor because Keep is pure virtual and cannot reach the derived class
// from there.
void CLetterResetAction::Start() {
  if (const CNewLetter* letter = FindLetter()) Keep(*letter);
  AddAction(this, 0, "");
}

CBaseGraphic* CLetterResetAction::GetGraphic() { return graphic_; }

CNewLetter* CLetterResetAction::FindLetter() const {
  if (!graphic_ || !graphic_->ParaText) return nullptr;
  for (CNewLetter& letter : graphic_->ParaText->Letters)
    if (letter.Serial == serial_) return &letter;
  return nullptr;
}

int CLetterResetAction::Apply(bool restore) {
  if (!graphic_ || !graphic_->ParaText) return ACTION_DONE;
  if (CNewLetter* letter = FindLetter()) {
    if (restore)
      Restore(*letter);
    else
      Reset(*letter);
  }
  // Runs even when no letter has the serial any more, so the paragraph is formatted again either
  // way.
  graphic_->Update(0, 0);
  graphic_->ParaText->FormatAndCopy(*graphic_);
  graphic_->Update(0, 0);
  return ACTION_DONE;
}

int CLetterResetAction::Undo() { return Apply(true); }
int CLetterResetAction::Redo() { return Apply(false); }
