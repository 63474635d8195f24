// The colour table of a linear blend.
#include <cmath>

#include "bitmaps/BlendTable.h"
#include "bitmaps/Blender.h"

// Returns entries first to last, both included, of a table of count colours; an invalid range
// gives an empty table.
std::vector<DWORD> BlendColorRange(DWORD from, DWORD to, LONG first, LONG last, LONG count) {
  std::vector<DWORD> table;
  if (count <= 0 || first < 0 || last < first || last >= count) return table;
  table.resize(static_cast<std::size_t>(last - first) + 1);
  for (LONG i = first; i <= last; ++i) {
    // Dividing by count - 1 makes the last entry exactly `to`. A channel running from 0 to 255
    // over 5 entries has 63.75 at entry 1, stored as 64. A single entry takes `from`.
    const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    DWORD value = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const double a = (from >> shift) & 0xFF;
      const double b = (to >> shift) & 0xFF;
      const auto channel = static_cast<DWORD>(std::lround(a + (b - a) * t));
      value |= (channel & 0xFF) << shift;
    }
    table[static_cast<std::size_t>(i - first)] = value;
  }
  return table;
}

std::vector<DWORD> CBlender::BlendColors(int count) const {
  return BlendColorRange(Colors[0].ToRGBValue(), Colors[1].ToRGBValue(), 0, count - 1, count);
}

void CBlender::MapColors(DWORD*, int) const {}
