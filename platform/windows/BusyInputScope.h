// While a long operation of the program pumps messages between its steps
// (so that its Cancel button and Escape work), the user's other input must
// not start another command in the middle of it. A busy-input scope puts an
// event filter on the application object: while at least one scope lives,
// paint, timer and every other non-input event pass, a key press of
// Escape calls the scope's cancel call (Escape itself goes to no window,
// where it could end what runs the operation), input to a window
// marked as a pass-through (the operation's Cancel button) passes, mouse
// moves are dropped (the next move after the operation gives the
// position), and all other input (buttons, keys, the wheel, shortcuts,
// context menus) is held and delivered in its order when the last scope
// ends, to the receivers still alive. Scopes nest; only the innermost
// scope's cancel call is used. User-interface thread only.
#pragma once

#include <functional>

#include "platform/windows/WinTypes.h"

class CBusyInputScope {
 public:
  explicit CBusyInputScope(std::function<void()> onCancel);
  ~CBusyInputScope();
  CBusyInputScope(const CBusyInputScope&) = delete;
  CBusyInputScope& operator=(const CBusyInputScope&) = delete;

  // A scope lives.
  // Only the tests call it; defined in tests/support/probes.
  static bool IsActive();
  // The input events held so far.
  // Only the tests call it; defined in tests/support/probes.
  static int GetHeldCount();
  // Input to the window (and its children) passes while busy; null or an
  // unknown window is ignored. The mark goes with the window.
  static void AllowWindow(HWND window);
};
