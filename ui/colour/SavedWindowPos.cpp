/*
 * Writes a window's corner to the current settings store and reads it back; without a key or a
 * store, both directions do nothing.
 */
#include "ui/colour/SavedWindowPos.h"

#include <cstdio>

#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"

bool CSavedWindowPos::Restore(HWND window, RECT* rect, bool force) {
  if (key_.empty() || !CurrentSettingsStore) return false;
  const std::string text = CurrentSettingsStore->GetString(key_.c_str(), "");
  int left = 0;
  int top = 0;
  if (std::sscanf(text.c_str(), "%d,%d", &left, &top) != 2) return false;
  // One coordinate at or below 0 is enough to refuse the pair: "-8,40" is taken only with force.
  if (!force && (left <= 0 || top <= 0)) return false;
  if (rect) {
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    *rect = RECT{left, top, left + width, top + height};
    return true;
  }
  if (window) SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return true;
}

void CSavedWindowPos::Save(HWND window) {
  if (key_.empty() || !CurrentSettingsStore || !window) return;
  RECT r{};
  if (!GetWindowRect(window, &r)) return;
  // Two ints need at most 11 characters each, so with the comma and the terminator 24 of the 32
  // are used.
  char text[32];
  std::snprintf(text, sizeof text, "%d,%d", static_cast<int>(r.left), static_cast<int>(r.top));
  CurrentSettingsStore->SetString(key_.c_str(), text);
}
