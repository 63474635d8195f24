// The fields of one character part of a native font file, as they stand
// between the part's link and its outline, and the one parser of them that
// the file reader and the whole-font preload share.
//
// Layout after the 4-byte link: the flags byte (versions 11 and above); the
// second code byte (version 13 when the flags carry FP_SECONDCODE); the
// int32 element count; the first code byte; position x, y, advance width,
// height and the bounds left, top, right, bottom (eight floats); the spacing
// table (100 or 224 bytes by the font's part count) unless the second code
// byte is present. The outline follows.
#pragma once

#include <cstddef>

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

// Flags bit of a version-13 part: a second code byte follows and the part
// has no spacing table.
constexpr BYTE FP_SECONDCODE = 0x40;
// The first version whose parts carry the flags byte, and the version of
// fonts with double-byte characters.
constexpr int kFontFlagsVersion = 11;
constexpr int kFontExtendedVersion = 13;
// Spacing table sizes: up to kSmallFontChars characters the tables have
// kSmallTableBytes columns, else kLargeTableBytes.
constexpr int kSmallFontChars = 100;
constexpr int kSmallTableBytes = 100;
constexpr int kLargeTableBytes = 224;
// The most bytes of fields a part carries before its outline.
constexpr std::size_t kFontPartFieldsMax = 1 + 1 + 4 + 1 + 32 + kLargeTableBytes;
// The spacing byte of no adjustment, and how many bytes make one design
// unit of adjustment.
constexpr BYTE kNoSpacing = 150;
constexpr double kSpacingBytesPerUnit = 50.0;

struct FONTPART {
  bool HasFlags = false;
  // The flags byte with FP_SECONDCODE cleared (0 when the part has none).
  BYTE Flags = 0;
  BYTE Code2 = 0;
  LONG Count = 0;
  BYTE Code = 0;
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;
  FRECT Bounds;
  // Whether the part carries a spacing table, and where it begins among the
  // fields (for the pair-spacing write).
  bool HasTable = false;
  std::size_t TableOffset = 0;
  BYTE Table[kLargeTableBytes] = {};
  // How many bytes the fields took.
  std::size_t Size = 0;
};

// The spacing table size of a font with the part count.
inline int FontTableBytes(LONG partCount) {
  return partCount > kSmallFontChars ? kLargeTableBytes : kSmallTableBytes;
}

// Parses the fields from the bytes (the first byte is the one after the
// link) by the layout of the version and the table size. False, with the
// part untouched beyond what was read, when the bytes end before the
// fields do. A part without a table gets every byte kNoSpacing.
bool ParseFontPart(const BYTE* data, std::size_t size, int version, int tableBytes, FONTPART& part);
