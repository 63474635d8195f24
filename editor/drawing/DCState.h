// A saved device-context state: SaveAndClip saves the state and clips the
// context to a rectangle, Restore (or the destructor) gives it back.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class DCState {
 public:
  DCState() = default;
  ~DCState() { Restore(); }
  DCState(const DCState&) = delete;
  DCState& operator=(const DCState&) = delete;

  // Saves the context's state and selects a rectangular clip region (the
  // region object is deleted at once). Nothing for a null context.
  void SaveAndClip(HDC dc, const RECT& rect);
  // Restores the state when a context is held.
  void Restore();
  HDC GetDC() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  int saved_ = 0;
};
