// CHCToolBarSorter: the stored order of the icons of one high-colour
// toolbar or fly-out group: TBSORT records (command, ordinal) in
// "Icons/<configuration> - <bar>.srt": a 16-bit version 2, a 32-bit count
// and 8 bytes a record (command, ordinal as a 32-bit float), little-endian.
// Ordinals order the icons ascending. The file is replaced whole through a
// temporary file beside it; an empty order writes none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/FixedPersistentArray.h"

struct TBSORT {
  std::uint32_t id = 0;
  float ordinal = 0;
};

template <>
struct FixedRecordTraits<TBSORT> {
  static constexpr std::size_t kSize = 8;
  static void Write(const TBSORT& record, std::vector<std::uint8_t>& out);
  static void Read(TBSORT& record, const std::uint8_t* p);
  static bool IsSet(const TBSORT&) { return true; }
};

class HCIcon;

class CHCToolBarSorter : public FixedPersistentArray<TBSORT, 2> {
 public:
  CHCToolBarSorter() { SetStrictLoad(true); }
  // Reads the bar's file of the current configuration; without one the
  // icons are numbered 1, 2, 3 ... in their order (nothing is written).
  // Answers whether the file was read.
  bool LoadFor(const std::string& bar, const std::vector<HCIcon*>& icons);
  void InitDefault(const std::vector<HCIcon*>& icons);
  // The icons' order numbered 1, 2, 3 ..., saved under the bar's name.
  bool SaveOrder(const std::string& bar, const std::vector<HCIcon*>& icons);
  // The stored ordinal of a command; false when it is not listed.
  bool FindOrdinal(unsigned id, float* ordinal) const;
  // Gives each icon its stored ordinal (0 when not listed; 1, 2, 3 ...
  // without a file) and sorts them by it, equal ordinals keeping their
  // order.
  static void OrderIcons(const std::string& bar, std::vector<HCIcon*>& icons);
  // Deletes the bar's file.
  static void Reset(const std::string& bar);
};
