// A command that a modeless dialog queues for the freehand LED tool's bar.
// The bar posts its queue only at its first start, so the dialog posts the
// command to itself right after the tool's command: it then comes once the
// tool and its bar are up, at every start. Until they are, the dialog
// procedure posts it again (a bounded number of times). User-interface
// thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

class CFreehandBarCommand {
 public:
  // The lParam that marks the dialog's own posted command.
  static constexpr LPARAM kMark = 0x4C4D;
  static constexpr int kRetries = 200;

  void Queue(UINT id) { pending_ = id; }
  // Posts the queued command (if any) to the dialog's window and empties
  // the queue.
  void PostTo(HWND window);
  // For the dialog procedure's WM_COMMAND: true when the message is the
  // dialog's own command and the bar is not up yet, in which case it was
  // posted again to wait its turn.
  bool WaitForBar(HWND dialog, WPARAM wParam, LPARAM lParam, CLayoutEditor& editor);

  // The freehand tool is the editor's tool and its bar the current bar
  // (the bar stays the current one for a moment after its tool went).
  static bool IsBarActive(CLayoutEditor& editor);

 private:
  UINT pending_ = 0;
  int retries_ = 0;
};
