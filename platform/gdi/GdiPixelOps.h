// Pixel arithmetic of the drawing layer: colour conversion and the binary
// and ternary raster operations, computed on whole 32-bit pixel values
// (B,G,R,A). A COLORREF becomes a pixel with alpha 0, which is why ordinary
// drawing leaves 0 in the alpha byte, while XOR and NOT mixes flip it back
// and forth and so undo themselves when drawn twice.
#pragma once

#include <cstdint>

#include "platform/gdi/GdiTypes.h"

inline std::uint32_t PixelFromColor(COLORREF c) {
  return ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

inline COLORREF ColorFromPixel(std::uint32_t p) {
  return ((p >> 16) & 0xffu) | (p & 0xff00u) | ((p & 0xffu) << 16);
}

// Binary mix (R2_*): the 4-bit table of the mode over pen P and destination D.
inline std::uint32_t Rop2Apply(int rop2, std::uint32_t p, std::uint32_t d) {
  switch (rop2) {
    case R2_COPYPEN:
      return p;
    case R2_XORPEN:
      return p ^ d;
    case R2_NOTXORPEN:
      return ~(p ^ d);
    case R2_NOT:
      return ~d;
    case R2_NOP:
      return d;
    default: {
      const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xfu;
      std::uint32_t r = 0;
      if (table & 8) r |= p & d;
      if (table & 4) r |= p & ~d;
      if (table & 2) r |= ~p & d;
      if (table & 1) r |= ~p & ~d;
      return r;
    }
  }
}

// A binary mix with a fixed pen value, as it acts on every destination bit:
// bits set in D become the bits of `onSet`, clear bits those of `onClear`.
// So a whole run of pixels is D' = onClear ^ (D & (onSet ^ onClear)); when
// both are equal the run is a plain fill, and the mix never looks at D.
struct Rop2RunMix {
  std::uint32_t onSet;
  std::uint32_t onClear;
};

inline Rop2RunMix Rop2ForRun(int rop2, std::uint32_t p) {
  const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xfu;
  Rop2RunMix m{0, 0};
  if (table & 8) m.onSet |= p;
  if (table & 2) m.onSet |= ~p;
  if (table & 4) m.onClear |= p;
  if (table & 1) m.onClear |= ~p;
  return m;
}

// Ternary raster operation: the 8-bit table in bits 16..23 of the code over
// pattern P, source S and destination D.
inline std::uint32_t Rop3Apply(DWORD rop, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  const unsigned table = (rop >> 16) & 0xffu;
  switch (table) {
    case 0xCC:
      return s;
    case 0xF0:
      return p;
    case 0x55:
      return ~d;
    case 0x66:
      return s ^ d;
    case 0x88:
      return s & d;
    case 0xEE:
      return s | d;
    case 0x5A:
      return p ^ d;
    case 0x00:
      return 0;
    case 0xFF:
      return 0xffffffffu;
    default: {
      std::uint32_t r = 0;
      for (int i = 0; i < 8; ++i) {
        if (!(table & (1u << i))) continue;
        const std::uint32_t mp = (0xF0u >> i) & 1 ? p : ~p;
        const std::uint32_t ms = (0xCCu >> i) & 1 ? s : ~s;
        const std::uint32_t md = (0xAAu >> i) & 1 ? d : ~d;
        r |= mp & ms & md;
      }
      return r;
    }
  }
}

inline bool Rop3UsesSource(DWORD rop) {
  const unsigned t = (rop >> 16) & 0xffu;
  return ((t >> 2) & 0x33u) != (t & 0x33u);
}

inline bool Rop3UsesPattern(DWORD rop) {
  const unsigned t = (rop >> 16) & 0xffu;
  return ((t >> 4) & 0x0fu) != (t & 0x0fu);
}
