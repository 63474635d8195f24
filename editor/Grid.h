// The grid of a part editor: its spacing in layout units and its flags.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr DWORD kGridShown = 0x1;
constexpr DWORD kGridSnap = 0x2;

struct CGrid {
  float xSpacing = 0;
  float ySpacing = 0;
  DWORD flags = 0;

  // Either spacing is set.
  bool IsActive() const { return xSpacing != 0 || ySpacing != 0; }
};
