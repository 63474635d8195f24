/*
 * Takes one snapshot of the paragraph and the shape in the constructor and another in Commit, so
 * the mapping has to be done between the two. Undo and redo write the matching snapshot back
 * through Apply and then regenerate the text.
 */
#include "text/paragraph/MapTextAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "text/NewLetter.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"

// before_ is read through text_ and shape_, so those two must stay declared ahead of it in the
// class.
CMapTextAction::CMapTextAction(const char* name, CGraphic* text, CGraphic* shape)
    : CAction(name, 0, ""), text_(text), shape_(shape), before_(Read()) {}

CBaseGraphic* CMapTextAction::GetGraphic() { return text_; }

CMapTextAction::State CMapTextAction::Read() const {
  State state;
  if (text_ && text_->ParaText) {
    state.link = text_->ParaText->TextMapID;
    state.before = text_->ParaText->BeforeSpacing;
    state.after = text_->ParaText->AfterSpacing;
    // Two values go in for each letter, rotation then slant: letter 3 has its rotation at index 6
    // and its slant at 7.
    for (const CNewLetter& letter : text_->ParaText->Letters) {
      state.turns.push_back(letter.Rotation);
      state.turns.push_back(letter.Slant);
    }
  }
  if (shape_) state.shapeFlags = shape_->Flags5;
  return state;
}

void CMapTextAction::Commit() {
  after_ = Read();
  AddAction(this, 0, "");
}

int CMapTextAction::Apply(const State& state) {
  if (!text_ || !text_->ParaText) return ACTION_DONE;
  text_->Update(0, 0);
  CParaText& paragraph = *text_->ParaText;
  paragraph.BeforeSpacing = state.before;
  paragraph.AfterSpacing = state.after;
  paragraph.TextMapID = state.link;
  // A linked paragraph places its letters again; an unlinked one keeps the
  // turns its letters had, which the mapping changed.
  if (state.turns.size() == 2 * paragraph.Letters.size()) {
    // Reached only when the letter count still fits the snapshot: three letters gave six values,
    // so a paragraph that now has four (eight expected) keeps its present turns.
    for (std::size_t i = 0; i < paragraph.Letters.size(); ++i) {
      paragraph.Letters[i].Rotation = state.turns[2 * i];
      paragraph.Letters[i].Slant = state.turns[2 * i + 1];
    }
  }
  if (shape_) shape_->Flags5 = state.shapeFlags;
  // Comes after the fields are put back, so that the regeneration works from the restored values.
  CTextEngine2::RegenParaText(*text_, true);
  text_->RegenAndUpdate(0);
  if (shape_) shape_->Update(0, 0);
  return ACTION_DONE;
}

int CMapTextAction::Undo() { return Apply(before_); }
int CMapTextAction::Redo() { return Apply(after_); }
