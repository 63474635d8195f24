// The packed vector element of letter and paragraph-text archives and of
// packed vector runs: the element with only the low 16 bits of its flag
// word, 26 bytes with the fields back to back.
#pragma once

#include <cstddef>

#include "geometry/vec.h"
#include "platform/windows/WinTypes.h"

class CArchive;

#pragma pack(push, 2)
struct VECPACK {
  static constexpr std::size_t kStoredSize = 26;

  WORD flags;  // low half of the element's flag word; higher bits are lost
  float endX;
  float endY;
  float auxX;  // the element's third and fourth words
  float auxY;
  BYTE last[8];

  VECPACK() : flags(0), endX(0), endY(0), auxX(0), auxY(0), last{} {}

  static VECPACK FromVec(const VEC& v);
  // Unpacking zero-extends the flag word.
  VEC ToVec() const;

  // The 26-byte stored form: flags (2 bytes), the four floats (4 bytes
  // each, little-endian) and the last field's 8 bytes.
  void ToBytes(BYTE out[kStoredSize]) const;
  static VECPACK FromBytes(const BYTE in[kStoredSize]);
  void Serialize(CArchive& ar);
};
#pragma pack(pop)

static_assert(sizeof(VECPACK) == 26);
