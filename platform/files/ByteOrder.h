// Little-endian byte images of fixed-width values, for stored formats that
// are written field by field and must not depend on the host's layout.
#pragma once

#include <bit>
#include <cstdint>

inline void PutLE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutLE32(std::uint8_t* p, std::uint32_t v) {
  // Byte i takes bits 8*i to 8*i+7, so 0x11223344 is stored as 44 33 22 11 on any host.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void PutLE64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::uint16_t GetLE16(const std::uint8_t* p) {
  // Both bytes are promoted to int before the shift, so no bits are lost: 34 12 gives 0x1234.
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t GetLE32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  // Starts at the highest byte, so each step moves the earlier bytes up: 44 33 22 11 grows from
  // 0x11 to 0x1122 and ends as 0x11223344.
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

inline std::uint64_t GetLE64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// bit_cast keeps the exact bit pattern, so NaN payloads and negative zero are stored unchanged.
inline void PutFloatLE(std::uint8_t* p, float v) { PutLE32(p, std::bit_cast<std::uint32_t>(v)); }
inline float GetFloatLE(const std::uint8_t* p) { return std::bit_cast<float>(GetLE32(p)); }
inline void PutDoubleLE(std::uint8_t* p, double v) { PutLE64(p, std::bit_cast<std::uint64_t>(v)); }
inline double GetDoubleLE(const std::uint8_t* p) { return std::bit_cast<double>(GetLE64(p)); }
