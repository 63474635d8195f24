/*
 * Converts names and sizes to and from the fixed record. The size travels as its raw float bits,
 * low byte first whatever the machine's byte order.
 */
#include "led/holes/MountingHole.h"

#include <cstring>

namespace {

// The length of the longest prefix of at most max bytes that does not end
// inside a UTF-8 character.
std::size_t Utf8Prefix(const std::string& text, std::size_t max) {
  if (text.size() <= max) return text.size();
  // text[n] is the first byte left out; while it is a continuation byte, the cut lies inside a
  // character. With 18 letters before a two-byte character, n goes from 19 to 18.
  std::size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

void MountingHole::SetName(const std::string& text) {
  // Clearing the whole field supplies the terminator and keeps old bytes out of the record, since
  // Write stores all 20.
  std::memset(name, 0, sizeof name);
  const std::size_t n = Utf8Prefix(text, kMountingHoleNameSize - 1);
  std::memcpy(name, text.data(), n);
}

void FixedRecordTraits<MountingHole>::Write(const MountingHole& hole,
                                            std::vector<std::uint8_t>& out) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &hole.size, sizeof bits);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  out.insert(out.end(), hole.name, hole.name + kMountingHoleNameSize);
}

void FixedRecordTraits<MountingHole>::Read(MountingHole& hole, const std::uint8_t* data) {
  const std::uint32_t bits =
      static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
      (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
  std::memcpy(&hole.size, &bits, sizeof bits);
  std::memcpy(hole.name, data + 4, kMountingHoleNameSize);
  hole.name[kMountingHoleNameSize - 1] = 0;
}
