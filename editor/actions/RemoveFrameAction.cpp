#include "editor/actions/RemoveFrameAction.h"

#include <algorithm>
#include <cmath>

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "text/ParaText.h"

CRemoveFrameAction::CRemoveFrameAction(CGraphic* text, CGraphic* frame)
    : CAction("Remove Frame", 0, ""), text_(text), frame_(frame) {
  Remove();
}

CBaseGraphic* CRemoveFrameAction::GetGraphic() { return text_; }

void CRemoveFrameAction::Commit() { AddAction(this, 0, ""); }

void CRemoveFrameAction::Remove() {
  if (!text_ || !text_->ParaText || !frame_) return;
  frame_->ParaTextFrame = nullptr;
  text_->ParaTextFrame = nullptr;
  text_->ParaText->Link = nullptr;
  frame_->SourceID = LINKID();
  // The frame leaves the layout, kept absent for undo.
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->UnlinkPart(frame_);
  // The wrap width is the text's width on the layout in its own units, and
  // no less than its widest line as laid out (the letters' advances reach
  // past their outlines), so that the lines stay as they stood.
  CParaText& paragraph = *text_->ParaText;
  const FRECT bounds = text_->GetRotatedBounds();
  float width = std::fabs(text_->LayoutToLocalVector(bounds.right - bounds.left, 0).x);
  for (const PARALINE& line : paragraph.Lines) width = std::max(width, line.Width);
  paragraph.WrapWidth = width;
  paragraph.Flags |= PT_SIMPLE_WRAP;
  paragraph.FormatAndCopy(*text_);
}

int CRemoveFrameAction::Undo() {
  if (!text_ || !text_->ParaText || !frame_) return ACTION_DONE;
  frame_->ParaTextFrame = text_;
  text_->ParaTextFrame = frame_;
  frame_->SetSourceLinkId(text_->LinkID.Id1, text_->LinkID.Id2);
  text_->ParaText->Flags &= ~PT_SIMPLE_WRAP;
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->RelinkPart(frame_);
  text_->ParaText->FormatAndCopy(*text_);
  return ACTION_DONE;
}

int CRemoveFrameAction::Redo() {
  Remove();
  return ACTION_DONE;
}
