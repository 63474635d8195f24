// The colour table of a linear blend.
#include <cmath>

#include "bitmaps/Blender.h"

std::vector<DWORD> CBlender::BlendColors(int count) const {
  std::vector<DWORD> table;
  if (count <= 0) return table;
  table.resize(static_cast<std::size_t>(count));
  const DWORD from = Colors[0].ToRGBValue();
  const DWORD to = Colors[1].ToRGBValue();
  for (int i = 0; i < count; ++i) {
    const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    DWORD value = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const double a = (from >> shift) & 0xFF;
      const double b = (to >> shift) & 0xFF;
      const auto channel = static_cast<DWORD>(std::lround(a + (b - a) * t));
      value |= (channel & 0xFF) << shift;
    }
    table[static_cast<std::size_t>(i)] = value;
  }
  return table;
}

void CBlender::MapColors(DWORD*, int) const {}
