// The draw flags: the 32-bit word of DE_ bits that every drawing call
// carries (the redraw request flags of the layout editor).
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr DWORD DE_DEPS = 0x1;
constexpr DWORD DE_RUBBER = 0x2;
constexpr DWORD DE_NOREGENDEPS = 0x4;
constexpr DWORD DE_REGENPALETTE = 0x8;
constexpr DWORD DE_NOUPDATEBLENDER = 0x10;
constexpr DWORD DE_FORCEREGEN = 0x20;
constexpr DWORD DE_TRANS = 0x40;
constexpr DWORD DE_NOREFRESH = 0x80;
constexpr DWORD DE_FULLREGEN = 0x200;
constexpr DWORD DE_NORMALIZE = 0x400;
constexpr DWORD DE_FASTDRAW = 0x1000;
constexpr DWORD DE_IGNOREBACKCOLOR = 0x2000;
constexpr DWORD DE_NOTOOLPAINT = 0x8000;
constexpr DWORD DE_DRAWSCROLLBARS = 0x10000;
constexpr DWORD DE_SHOWLOOPDIRS = 0x20000;
constexpr DWORD DE_SHOWVECHANDLES = 0x40000;
constexpr DWORD DE_REGENDEV = 0x80000;
constexpr DWORD DE_PRESERVELINKID = 0x200000;
constexpr DWORD DE_SHARE_BITMAPS = 0x400000;
constexpr DWORD DE_SKIPSOFTSHADOW = 0x800000;
constexpr DWORD DE_FORPRINT = 0x1000000;
constexpr DWORD DE_META = 0x2000000;
constexpr DWORD DE_SELECTEDONLY = 0x4000000;
constexpr DWORD DE_UNREDO = 0x10000000;
constexpr DWORD DE_NOCONTOURPATHS = 0x20000000;
constexpr DWORD DE_GHOST_SUPPORT = 0x80000000;

// The names of the set bits, lowest first, joined by " | "; empty for 0.
// Bits without a name are left out.
// Only the tests call it; defined in tests/support/probes.
std::string DrawFlagsText(DWORD flags);
