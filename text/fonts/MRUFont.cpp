/*
 * Turns a recent-font name into its fixed-size file record and back.
 */
#include "text/fonts/MRUFont.h"

#include <cstring>

void FixedRecordTraits<MRUFONT>::Write(const MRUFONT& record, std::vector<std::uint8_t>& out) {
  const std::size_t n = strnlen(record.Name, MRUFONT::kSize - 1);
  out.insert(out.end(), record.Name, record.Name + n);
  // At least one zero follows, as n is at most 99.
  out.insert(out.end(), MRUFONT::kSize - n, 0);
}

void FixedRecordTraits<MRUFONT>::Read(MRUFONT& record, const std::uint8_t* in) {
  std::memcpy(record.Name, in, MRUFONT::kSize);
  record.Name[MRUFONT::kSize - 1] = 0;
}
