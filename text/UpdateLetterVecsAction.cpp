/*
 * Keeps letter states from both sides of an edit and puts one side back on undo or redo. The calls
 * must come in pairs, RecordBefore and then RecordAfter for one letter before the next, because
 * the second fills the newest entry. Entries name letters by index, not by address, so the order
 * of the paragraph's letters must be the same when Apply runs.
 */
#include "text/UpdateLetterVecsAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"

namespace {
// "Update Letter Vectors" in the string table.
constexpr const char* kActionName = "Update Letter Vectors";
}  // namespace

CUpdateLetterVecsAction::CUpdateLetterVecsAction(CGraphic* graphic, bool forRegeneration)
    : CAction(kActionName, __LINE__, __FILE__),
      graphic_(graphic),
      result_(forRegeneration ? ACTION_CONTINUE : ACTION_DONE) {}

CBaseGraphic* CUpdateLetterVecsAction::GetGraphic() { return graphic_; }

// Finds the index from the address, so the letter must be an element of the paragraph's own
// vector; a copy gives -1.
int CUpdateLetterVecsAction::IndexOf(const CNewLetter& letter) const {
  if (!graphic_ || !graphic_->ParaText) return -1;
  const std::vector<CNewLetter>& letters = graphic_->ParaText->Letters;
  if (letters.empty() || &letter < letters.data() || &letter >= letters.data() + letters.size())
    return -1;
  return static_cast<int>(&letter - letters.data());
}

void CUpdateLetterVecsAction::RecordBefore(const CNewLetter& letter) {
  Entry entry;
  entry.Letter = IndexOf(letter);
  entry.Before = std::make_unique<VECARRAY>(letter.GetEffectivePoints());
  entry.FlagsBefore = letter.Flags;
  entries_.push_back(std::move(entry));
}

void CUpdateLetterVecsAction::RecordAfter(const CNewLetter& letter) {
  if (entries_.empty()) return;
  Entry& entry = entries_.back();
  entry.After = std::make_unique<VECARRAY>(letter.Points);
  entry.FlagsAfter = letter.Flags;
}

void CUpdateLetterVecsAction::Commit() { AddAction(this, __LINE__, __FILE__); }

int CUpdateLetterVecsAction::Apply(bool after) {
  if (!graphic_ || !graphic_->ParaText) return result_;
  CParaText& text = *graphic_->ParaText;
  for (const Entry& entry : entries_) {
    CNewLetter* letter = text.GetLetter(entry.Letter);
    // An entry whose letter is not found is skipped, and the others are still restored.
    if (!letter) continue;
    const std::unique_ptr<VECARRAY>& saved = after ? entry.After : entry.Before;
    // The own outline takes the saved one; a shared one stays beside it.
    if (saved) letter->Points = *saved;
    letter->Flags = after ? entry.FlagsAfter : entry.FlagsBefore;
  }
  // Runs once, after the whole loop, so the layout sees the restored letters together.
  text.FormatAndCopy(*graphic_);
  graphic_->UpdateEffects(0, 0);
  return result_;
}

int CUpdateLetterVecsAction::Undo() { return Apply(false); }
int CUpdateLetterVecsAction::Redo() { return Apply(true); }
