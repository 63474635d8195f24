// The colour table of a linear blend: count entries (0xRRGGBB) running
// evenly from one colour to another, of which BlendColorRange makes only
// entries first to last, so that a blend whose axis is far longer than the
// surface it fills needs no table of its whole length.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

std::vector<DWORD> BlendColorRange(DWORD from, DWORD to, LONG first, LONG last, LONG count);
