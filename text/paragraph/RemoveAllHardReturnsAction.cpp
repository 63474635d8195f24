#include "text/paragraph/RemoveAllHardReturnsAction.h"

#include "graphics/Graphic.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"

CRemoveAllHardReturnsAction::CRemoveAllHardReturnsAction(CGraphic* graphic)
    : CAction("Remove Hard Returns", 0, ""), graphic_(graphic) {}

CBaseGraphic* CRemoveAllHardReturnsAction::GetGraphic() { return graphic_; }

void CRemoveAllHardReturnsAction::Regenerate() {
  // Laid out anew in full: the letters changed, and maybe the wrap.
  CTextEngine2::RegenParaText(*graphic_, true);
  graphic_->Update(0, 0);
  graphic_->Update(0, 0);
}

void CRemoveAllHardReturnsAction::Do() {
  if (!graphic_ || !graphic_->ParaText) return;
  CParaText& text = *graphic_->ParaText;
  graphic_->Update(0, 0);
  lineFeeds_.clear();
  wrapWidth_ = text.WrapWidth;
  flags_ = text.Flags;
  for (int i = 0; i < text.GetLetterCount(); ++i) {
    CNewLetter& letter = text.Letters[static_cast<std::size_t>(i)];
    if (!letter.IsLineFeed()) continue;
    lineFeeds_.push_back(i);
    if (i < static_cast<int>(text.Text.size())) text.Text[static_cast<std::size_t>(i)] = ' ';
    letter.SetupSpace(' ');
  }
  const bool wraps = text.HasFlags(PT_SIMPLE_WRAP) && text.WrapWidth != 0;
  if (!CTextEngine2::Instance().GetFrame(graphic_, false) && !wraps) {
    // Twice the text's width, in the paragraph's own units.
    const FRECT inner = graphic_->GetBaseBounds();
    const float scale = graphic_->scale * graphic_->xScale;
    text.WrapWidth = scale != 0 ? 2 * (inner.right - inner.left) / scale : 0;
    text.Flags |= PT_SIMPLE_WRAP;
  }
  text.SetDirty(true);
  Regenerate();
}

int CRemoveAllHardReturnsAction::Redo() {
  Do();
  return ACTION_DONE;
}

int CRemoveAllHardReturnsAction::Undo() {
  if (!graphic_ || !graphic_->ParaText) return ACTION_DONE;
  CParaText& text = *graphic_->ParaText;
  graphic_->Update(0, 0);
  for (int i : lineFeeds_) {
    CNewLetter* letter = text.GetLetter(i);
    if (!letter || !letter->IsSpace()) continue;
    if (i < static_cast<int>(text.Text.size())) text.Text[static_cast<std::size_t>(i)] = '\n';
    letter->SetupLineFeed();
  }
  text.Flags = flags_;
  text.WrapWidth = wrapWidth_;
  text.SetDirty(true);
  Regenerate();
  return ACTION_DONE;
}
