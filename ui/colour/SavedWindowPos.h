// CSavedWindowPos: a window's top-left corner kept in the settings under a
// key, as "%d,%d" in screen coordinates. Restore moves the window there,
// keeping its size, when both numbers are above 0 (any pair when forced);
// anything else (no key,
// no text, a text that is no pair) leaves the window where it is. An empty
// key keeps nothing. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CSavedWindowPos {
 public:
  explicit CSavedWindowPos(std::string key = std::string()) : key_(std::move(key)) {}

  // Moves the window to the stored corner; with a rectangle the corner is
  // written into it (its size kept) instead. True when a corner was stored.
  // With force a corner at or below 0 is taken too.
  bool Restore(HWND window, RECT* rect = nullptr, bool force = false);
  // Writes the window's left and top screen coordinates under the key.
  void Save(HWND window);
  const std::string& GetKey() const { return key_; }

 private:
  std::string key_;
};
