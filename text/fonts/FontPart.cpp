/*
 * Decodes the fixed fields of one character part from a byte buffer, checking the remaining length
 * before each read and leaving Size as the offset where the outline starts.
 */
#include "text/fonts/FontPart.h"

#include <cstring>

#include "platform/files/ByteOrder.h"

bool ParseFontPart(const BYTE* data, std::size_t size, int version, int tableBytes,
                   FONTPART& part) {
  std::size_t at = 0;
  // The offset at never passes size, so the subtraction cannot wrap below zero.
  auto take = [&](std::size_t n) {
    if (size - at < n) return false;
    at += n;
    return true;
  };
  part = FONTPART();
  if (version >= kFontFlagsVersion) {
    if (!take(1)) return false;
    part.HasFlags = true;
    part.Flags = data[at - 1];
  }
  // The bit has this meaning in version 13 only; in versions 11 and 12 it stays in Flags.
  const bool secondCode = version == kFontExtendedVersion && (part.Flags & FP_SECONDCODE);
  if (secondCode) {
    part.Flags &= static_cast<BYTE>(~FP_SECONDCODE);
    if (!take(1)) return false;
    part.Code2 = data[at - 1];
  }
  if (!take(4 + 1 + 32)) return false;
  // Steps back over the 37 bytes just taken: count at 0, code at 4, floats from 5.
  const BYTE* p = data + at - 37;
  part.Count = static_cast<LONG>(GetLE32(p));
  part.Code = p[4];
  float values[8];
  for (int i = 0; i < 8; ++i) values[i] = GetFloatLE(p + 5 + 4 * i);
  part.X = values[0];
  part.Y = values[1];
  part.Width = values[2];
  part.Height = values[3];
  part.Bounds.left = values[4];
  part.Bounds.top = values[5];
  part.Bounds.right = values[6];
  part.Bounds.bottom = values[7];
  if (secondCode) {
    std::memset(part.Table, kNoSpacing, sizeof part.Table);
  } else {
    part.TableOffset = at;
    // tableBytes must not exceed the size of Table. A version 12 part with 100 columns takes 1 +
    // 37 + 100 = 138 bytes, and its columns from 100 on stay 0.
    if (!take(static_cast<std::size_t>(tableBytes))) return false;
    part.HasTable = true;
    std::memcpy(part.Table, data + part.TableOffset, static_cast<std::size_t>(tableBytes));
  }
  part.Size = at;
  return true;
}
