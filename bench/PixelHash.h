// An FNV-1a hash of a picture's bytes, as a benchmark label ("pixels" and
// 16 hexadecimal digits): a change that keeps every pixel keeps the label.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string PixelHash(const std::uint8_t* bits, std::size_t bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ bits[i]) * 1099511628211ull;
  char text[32];
  std::snprintf(text, sizeof text, "pixels %016llx", static_cast<unsigned long long>(hash));
  return text;
}
