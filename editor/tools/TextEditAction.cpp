/*
 * Runs the base class's undo or redo and then hands the matching caret index to the running text
 * tool: directly when it still edits this text, otherwise as a note naming the text and index.
 */
#include "editor/tools/TextEditAction.h"

#include "editor/tools/TextEditTool.h"

CTextEditAction::CTextEditAction(const char* name, CGraphic* text, int caretBefore, int line,
                                 const char* file)
    : COVDeepAction(name, text, false, 0, line, file),
      m_caretBefore(caretBefore),
      m_caretAfter(caretBefore),
      m_text(text) {}

void CTextEditAction::Finish(int caretAfter) {
  m_caretAfter = caretAfter;
  Commit();
}

int CTextEditAction::Undo() {
  // The text is restored first because SetCaret limits the index to the text's current length.
  const int answer = COVDeepAction::Undo();
  if (CTextEditTool* tool = GetRunningTextEditTool()) {
    if (tool->GetText() == m_text)
      tool->SetCaret(m_caretBefore, true);
    else
      tool->NoteTextOfStep(m_text, m_caretBefore);
  }
  return answer;
}

int CTextEditAction::Redo() {
  const int answer = COVDeepAction::Redo();
  if (CTextEditTool* tool = GetRunningTextEditTool()) {
    if (tool->GetText() == m_text)
      tool->SetCaret(m_caretAfter, true);
    else
      tool->NoteTextOfStep(m_text, m_caretAfter);
  }
  return answer;
}
