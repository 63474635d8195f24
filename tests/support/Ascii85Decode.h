// Decodes ASCII85 text (white space skipped, up to "~>"), for checking what
// an encoder wrote; false for a character outside the alphabet or a group
// that overflows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline bool DecodeAscii85(const std::string& text, std::vector<std::uint8_t>& out) {
  out.clear();
  std::uint64_t group = 0;
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '~') break;
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == 'z' && count == 0) {
      out.insert(out.end(), 4, 0);
      continue;
    }
    if (c < '!' || c > 'u') return false;
    group = group * 85 + static_cast<std::uint64_t>(c - '!');
    if (++count == 5) {
      if (group > 0xFFFFFFFFu) return false;
      for (int k = 3; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(group >> (8 * k)));
      group = 0;
      count = 0;
    }
  }
  if (count == 1) return false;
  if (count > 0) {
    for (int k = count; k < 5; ++k) group = group * 85 + 84;
    if (group > 0xFFFFFFFFu) return false;
    for (int k = 0; k < count - 1; ++k)
      out.push_back(static_cast<std::uint8_t>(group >> (8 * (3 - k))));
  }
  return true;
}
