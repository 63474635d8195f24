// CTextEditAction: the undo step of one edit the text tool makes to a text
// line (a typed character, a deletion). It keeps the whole line before and
// after, as its deep-copy base does, and the caret index on each side, so
// that undo puts the caret back before the edit and redo after it while
// the text tool still edits the line. User-interface thread only.
#pragma once

#include "graphics/actions/OVDeepAction.h"

class CTextEditAction : public COVDeepAction {
 public:
  // Takes the before copy of the text and remembers the caret index.
  CTextEditAction(const char* name, CGraphic* text, int caretBefore, int line, const char* file);
  std::size_t GetSize() const override { return sizeof(CTextEditAction); }
  // Stores the caret index after the edit and commits the step.
  void Finish(int caretAfter);
  int Undo() override;
  int Redo() override;

  int GetCaretBefore() const { return m_caretBefore; }
  int GetCaretAfter() const { return m_caretAfter; }

 private:
  int m_caretBefore;
  int m_caretAfter;
  CGraphic* m_text;
};
