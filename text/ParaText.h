// The paragraph text attached to a graphic: the text laid out in lines
// inside a frame graphic, with its flag word and its link to a following
// frame. A plain value: a copy is independent of its source.
#pragma once

#include <string>

#include "graphics/LINKID.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

// Flag bits set on a duplicated paragraph text, so that its next
// regeneration lays it out anew.
constexpr DWORD PT_DUPLICATED_A = 0x40000000;
constexpr DWORD PT_DUPLICATED_B = 0x80000000;

class CParaText {
 public:
  std::string Text;
  DWORD Flags = 0;
  CGraphic* Link = nullptr;  // the frame the text continues in; not owned
  LINKID LinkID;             // the graphic the text flows in; not set for none
  BYTE LinkFlag = 0;
  LONG LineCount = 0;
};
