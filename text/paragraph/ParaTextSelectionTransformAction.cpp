/*
 * Copies the transforms of the covered letters at construction and at Commit, with the change made
 * in between. The range is fixed first, and Read and Apply both walk it through Covers, so record
 * k belongs to the same covered letter in both directions as long as no letters are inserted or
 * deleted.
 */
#include "text/paragraph/ParaTextSelectionTransformAction.h"

#include <algorithm>

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"

namespace {

// A letter's transform back from its record.
void SetSettings(CNewLetter& letter, const PLACEMENT& p) {
  // Writes the fields back directly; the caller has to mark the paragraph dirty and lay it out.
  letter.ScaleX = p.sx;
  letter.ScaleY = p.sy;
  letter.MoveX = p.tx;
  letter.MoveY = p.ty;
  letter.Slant = p.slant;
  letter.Shear = p.shear;
  letter.Rotation = p.rotation;
}

}  // namespace

CParaTextSelectionTransformAction::CParaTextSelectionTransformAction(const char* name,
                                                                     CGraphic* graphic, bool all)
    : CAction(name, 0, ""), graphic_(graphic), paragraph_(graphic ? graphic->ParaText : nullptr) {
  if (paragraph_) {
    // Negative ends count as 0, so a selection of -1 and -1 becomes empty and covers all letters.
    // The end is exclusive: 2 and 5 cover letters 2, 3 and 4.
    first_ = std::max<int>(0, paragraph_->SelFirst);
    end_ = std::max<int>(0, paragraph_->SelEnd);
    all_ = all || first_ == end_;
  }
  // Has to follow the range above, because Read asks Covers which letters to take.
  before_ = Read();
}

CBaseGraphic* CParaTextSelectionTransformAction::GetGraphic() { return graphic_; }

std::vector<PLACEMENT> CParaTextSelectionTransformAction::Read() const {
  std::vector<PLACEMENT> records;
  if (!paragraph_) return records;
  const int n = std::min(paragraph_->GetLetterCount(), static_cast<int>(paragraph_->Text.size()));
  for (int i = 0; i < n; ++i)
    if (Covers(i))
      records.push_back(paragraph_->Letters[static_cast<std::size_t>(i)].GetSettings());
  return records;
}

void CParaTextSelectionTransformAction::Commit() {
  after_ = Read();
  AddAction(this, 0, "");
}

int CParaTextSelectionTransformAction::Apply(const std::vector<PLACEMENT>& records) {
  // Does nothing when the graphic now holds another paragraph object than the one recorded.
  if (!graphic_ || graphic_->ParaText != paragraph_ || !paragraph_) return ACTION_DONE;
  std::size_t k = 0;
  // k moves on only at covered letters: with the range 2 to 5, letter 2 takes record 0 and letter
  // 4 record 2. The loop ends when the records run out.
  for (int i = 0; i < paragraph_->GetLetterCount() && k < records.size(); ++i)
    if (Covers(i)) SetSettings(paragraph_->Letters[static_cast<std::size_t>(i)], records[k++]);
  // Dirty makes the letter-by-letter drawing rebuild placed outlines that still show the former
  // transform.
  paragraph_->SetDirty(true);
  paragraph_->RegenParaText(*graphic_, true, true, CParaText::DrawsSeparateLetters(graphic_),
                            false);
  return ACTION_DONE;
}
