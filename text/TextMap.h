// How a paragraph text is mapped onto a circle or a path: its option word,
// the number of path elements in use and up to ten path elements. Stored
// with the paragraph in binary layouts.
#pragma once

#include "geometry/vec.h"
#include "platform/windows/WinTypes.h"

class CBinFile;

struct TEXTMAP {
  static constexpr int kElements = 10;
  // The stored size: the two words and the ten 28-byte elements.
  static constexpr std::size_t kStoredSize = 8 + kElements * VEC::kStoredSize;

  DWORD Options = 0;
  LONG Count = 0;
  VEC Elements[kElements];

  // The options, the count and all ten elements in their stored form, each
  // field written by itself. Write answers true when a write fell short;
  // Read throws CFileFormatError when the record runs past the end.
  bool Write(CBinFile& out) const;
  void Read(CBinFile& in);
};
