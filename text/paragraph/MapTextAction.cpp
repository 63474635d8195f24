#include "text/paragraph/MapTextAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"

CMapTextAction::CMapTextAction(const char* name, CGraphic* text, CGraphic* shape)
    : CAction(name, 0, ""), text_(text), shape_(shape), before_(Read()) {}

CBaseGraphic* CMapTextAction::GetGraphic() { return text_; }

CMapTextAction::State CMapTextAction::Read() const {
  State state;
  if (text_ && text_->ParaText) {
    state.link = text_->ParaText->TextMapID;
    state.before = text_->ParaText->BeforeSpacing;
    state.after = text_->ParaText->AfterSpacing;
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
  if (shape_) shape_->Flags5 = state.shapeFlags;
  CTextEngine2::RegenParaText(*text_, true);
  text_->RegenAndUpdate(0);
  if (shape_) shape_->Update(0, 0);
  return ACTION_DONE;
}

int CMapTextAction::Undo() { return Apply(before_); }
int CMapTextAction::Redo() { return Apply(after_); }
