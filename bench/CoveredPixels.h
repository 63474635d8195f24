// The pixels of a 32-bit picture that are not white any more: what the
// drawing benchmarks check their subject and peer against.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bench {

inline long CoveredPixels(const std::uint8_t* bits, std::size_t stride, unsigned width,
                          unsigned height) {
  long n = 0;
  for (unsigned y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(bits + y * stride);
    for (unsigned x = 0; x < width; ++x) n += (row[x] & 0xFFFFFF) != 0xFFFFFF;
  }
  return n;
}

}  // namespace bench
