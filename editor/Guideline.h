// One guide line of a part editor, a plain record stored by value in the
// editor's guide list "Guideline".
#pragma once

#include "platform/windows/WinTypes.h"

struct Guideline {
  DWORD flags = 0;  // 0x1 horizontal, 0x2 vertical (neither: angled), ...
  float x = 0;      // anchor, layout units
  float y = 0;
  double angle = 0;  // radians
};
