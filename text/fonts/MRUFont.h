// The recent-font list's record: a font's display name. The list is kept in
// "MRUFONTS.DAT" in the data folder: the tag 1, the record count, then the
// 100-byte records, oldest first. Names are Windows-1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/FixedPersistentArray.h"

struct MRUFONT {
  static constexpr std::size_t kSize = 100;
  // The display name, zero-terminated.
  char Name[kSize] = {};
};

template <>
struct FixedRecordTraits<MRUFONT> {
  static constexpr std::size_t kSize = MRUFONT::kSize;
  static void Write(const MRUFONT& record, std::vector<std::uint8_t>& out);
  static void Read(MRUFONT& record, const std::uint8_t* in);
  // An empty name is dropped.
  static bool IsSet(const MRUFONT& record) { return record.Name[0] != 0; }
};

inline constexpr std::uint16_t kRecentFontsTag = 1;

using CRecentFontArray = FixedPersistentArray<MRUFONT, kRecentFontsTag>;
