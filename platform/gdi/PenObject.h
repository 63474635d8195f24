// The data behind a pen handle.
#pragma once

#include <vector>

#include "platform/gdi/GdiTypes.h"

struct PenObject : PenRecord {
  UINT style = PS_SOLID;  // full style word: dash style, cap, join, type
  int width = 0;          // logical units; 0 is one device pixel
  COLORREF color = 0;
  bool extended = false;  // made by ExtCreatePen
  std::vector<DWORD> userStyle;

  UINT DashStyle() const { return style & PS_STYLE_MASK; }
  bool Geometric() const { return extended ? (style & PS_TYPE_MASK) == PS_GEOMETRIC : width > 1; }
};
