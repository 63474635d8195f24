/*
 * Turns a window handle and a client point into the widget and the widget point that input needs.
 */
#include "platform/windows/ScriptedInput.h"

#include "platform/windows/WindowInternals.h"

QWidget* ScriptedInputWidget(HWND window) { return window ? WindowWidget(window) : nullptr; }

QPoint ScriptedInputPoint(HWND window, POINT client) {
  const WindowState* state = window ? WindowLookup(window) : nullptr;
  // A band of 20 turns client y 5 into widget y 25; an unknown window adds nothing.
  const int band = state ? state->menuBand : 0;
  return QPoint(static_cast<int>(client.x), static_cast<int>(client.y) + band);
}
