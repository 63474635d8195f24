// The links of a graphic to module drawings ("module-drawing-links"): up to
// 50 entries of brand, name and part number.
#pragma once

#include "platform/windows/WinTypes.h"

struct MODULEDRAWINGLINKS {
  static constexpr int kMaxLinks = 50;

  struct Entry {
    char Brand[50];
    char Name[50];
    char Part_Number[50];
  };

  Entry Links[kMaxLinks] = {};
  LONG Count = 0;
};
