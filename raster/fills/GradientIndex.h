// The index rules of the gradient generators into the engine's gradient
// table (entries 0 to L): the linear ramp in pad and reflect mode, and the
// distance rules of the radial kinds. All conversions to integers truncate
// toward zero.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "raster/pixfmt/EnginePixel.h"

namespace gradient {

// The linear position ((x kx) >> 16) - ((yb ky) >> 16) - start (yb a device
// row), the products taken in 64 bits.
inline int LinearPosition(int x, int yb, int kx, int ky, int start) {
  return static_cast<int>(((static_cast<std::int64_t>(x) * kx) >> 16) -
                          ((static_cast<std::int64_t>(yb) * ky) >> 16) - start);
}

inline int Pad(int i, int L) { return i < 0 ? 0 : i > L ? L : i; }

// Mirrors beyond the ends with a one-step shift: -1 gives 2, L + 1 gives
// L - 2. A table of one entry (L 0) always gives 0.
inline int Reflect(int i, int L) {
  if (L <= 0) return 0;
  if (i >= 0 && i <= L) return i;
  const int r = (i < 0 ? -i : i) % L;
  const int j = r + 1;
  const int q = i / L;
  return (q % 2 != 0) ? L - j : j;
}

// A table entry with its alpha byte set: the 32-bit value whose bytes in
// memory are those of GradientEntry's pixel.
inline std::uint32_t OpaqueEntry(std::uint32_t entry) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return entry | 0xFF000000u;
#else
  const EnginePixel p{static_cast<std::uint8_t>(entry & 255),
                      static_cast<std::uint8_t>((entry >> 8) & 255),
                      static_cast<std::uint8_t>((entry >> 16) & 255), 255};
  std::uint32_t value;
  std::memcpy(&value, &p, sizeof value);
  return value;
#endif
}

// A table entry (bytes blue, green, red, alpha in memory order) as the
// generator's colour, opaque.
inline EnginePixel GradientEntry(std::uint32_t entry) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // The entry's bytes are the pixel's in memory order: one 32-bit store
  // with the alpha byte set, where the compiler makes four byte stores of
  // the fields.
  const std::uint32_t opaque = entry | 0xFF000000u;
  EnginePixel p;
  std::memcpy(&p, &opaque, sizeof p);
  return p;
#else
  return EnginePixel{static_cast<std::uint8_t>(entry & 255),
                     static_cast<std::uint8_t>((entry >> 8) & 255),
                     static_cast<std::uint8_t>((entry >> 16) & 255), 255};
#endif
}

inline int Distance(float dx, float dy) { return static_cast<int>(std::sqrt(dx * dx + dy * dy)); }

}  // namespace gradient
