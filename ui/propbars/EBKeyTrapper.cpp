#include "ui/propbars/EBKeyTrapper.h"

#include <cctype>

#include "editor/BasePartEditor.h"
#include "platform/windows/FocusCapture.h"

bool CEBKeyTrapper::Trap(UINT ch) {
  // Backspace and the other editing keys come as control characters: they
  // stay with the box.
  if (ch < 0x20 || ch == 0x7F) return false;
  if (ch < 0x80 && (std::isalnum(static_cast<int>(ch)) || ch == '.' || ch == '-')) return false;
  if (ch >= 0x80) return false;
  HWND layout = focusWindow_ ? focusWindow_ : GetEditorHwnd();
  if (layout) ::SetFocus(layout);
  return true;
}
