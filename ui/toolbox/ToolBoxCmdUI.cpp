/*
 * Turns the framework's enable and check updates into single bits of the tool's flag word, reading
 * the word first so that its other bits survive the write.
 */
#include "ui/toolbox/ToolBoxCmdUI.h"

#include "ui/toolbox/MainToolboxWnd.h"

void CToolBoxCmdUI::Enable(bool on) {
  CCmdUI::Enable(on);
  const int command = static_cast<int>(m_nID);
  DWORD state = toolbox_.GetCommandFlags(command);
  state = on ? (state & ~kToolDisabled) : (state | kToolDisabled);
  toolbox_.SetCommandFlags(command, state);
}

void CToolBoxCmdUI::SetCheck(int check) {
  CCmdUI::SetCheck(check);
  const int command = static_cast<int>(m_nID);
  DWORD state = toolbox_.GetCommandFlags(command);
  // Any nonzero check value sets the bit, so 2 looks the same as 1.
  state = check ? (state | kToolChecked) : (state & ~kToolChecked);
  toolbox_.SetCommandFlags(command, state);
}
