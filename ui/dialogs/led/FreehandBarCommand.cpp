/*
 * Delays a command until the freehand tool's bar can take it, by letting it circle through the
 * dialog's message queue. PostTo sends it once with a mark, and WaitForBar posts it again while
 * the bar is missing.
 */
#include "ui/dialogs/led/FreehandBarCommand.h"

#include "editor/LayoutEditor.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "ui/propbars/FreehandLEDPropBar.h"
#include "ui/propbars/PropBar.h"

void CFreehandBarCommand::PostTo(HWND window) {
  if (!pending_) return;
  retries_ = 0;
  PostMessage(window, WM_COMMAND, MAKEWPARAM(pending_, 0), kMark);
  pending_ = 0;
}

bool CFreehandBarCommand::WaitForBar(HWND dialog, WPARAM wParam, LPARAM lParam,
                                     CLayoutEditor& editor) {
  // Unmarked messages use up no retry. After 200 repeats the answer is false, as for a ready bar,
  // and the caller handles the command.
  if (lParam != kMark || IsBarActive(editor) || retries_++ >= kRetries) return false;
  PostMessage(dialog, WM_COMMAND, wParam, lParam);
  return true;
}

bool CFreehandBarCommand::IsBarActive(CLayoutEditor& editor) {
  CFreehandLEDPropBar* bar = GetFreehandLEDPropBar();
  return bar && CPropBar::GetCurrentPropBar() == bar && editor.IsCurrentTool(kFreehandLEDToolType);
}
