// The paragraph text's life cycle: a new record, the unlinked copy of a
// duplicated paragraph, clearing, the text and the flag queries.
#include <cstddef>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "text/ParaText.h"

CParaText::CParaText(DWORD extraFlags) : Flags(PT_FLOWED | extraFlags) {
  Margins.InitLBRT(0.5f, 0.5f, 0.5f, 0.5f);
  Frame.Margins.InitLBRT(0.5f, 0.5f, 0.5f, 0.5f);
  Frame.FirstLineIndent = 0;
  Frame.Indent = 25.0f;
  Frame.Columns = 1;
  Frame.Gutter = 0.5f;
  TextMap.Options = 2;
}

void CParaText::Clear() {
  Letters.clear();
  LetterColors.clear();
  LetterStrokes.clear();
  LetterVectors.clear();
  LineCount = 0;
}

void CParaText::SetText(const std::string& text) {
  // The argument must not be this paragraph's own Text, which is emptied before the loop reads.
  Text.clear();
  Text.reserve(text.size());
  // A CR is dropped only when an LF follows it: "a\r\nb" becomes "a\nb", while a lone CR stays,
  // also as the last character.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) Text += text[i];
  SetDirty(true);
}

bool CParaText::DrawsSeparateLetters(const CGraphic* graphic) {
  // The effects flag wins over the letter flags: with it set the answer is false, and without it
  // one of the four bits below is enough.
  if (!graphic || !graphic->ParaText || (graphic->Flags3 & PF3_EFFECTED)) return false;
  return graphic->ParaText->HasFlags(PT_SEP_LETTER_DRAW | PT_HAS_CUSTOM_FILL_COLORS |
                                     PT_HAS_CUSTOM_STROKE | PT_MIXED_XSCALE);
}

