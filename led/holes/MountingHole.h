// MountingHole: one named mounting-hole size that the user picks when
// placing holes through letter backs and faces. Stored as 24 bytes,
// little-endian: the diameter in inches (a 32-bit float) and the name in
// 20 bytes, at most 19 characters and a terminator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "services/FixedPersistentArray.h"

constexpr std::size_t kMountingHoleNameSize = 20;
constexpr std::size_t kMountingHoleSize = 4 + kMountingHoleNameSize;

struct MountingHole {
  MountingHole() = default;
  MountingHole(float diameter, const std::string& name) : size(diameter) { SetName(name); }

  // Keeps the first 19 bytes, never cut inside a UTF-8 character.
  void SetName(const std::string& name);
  std::string GetName() const { return std::string(name, strnlen(name, sizeof name)); }

  float size = 0;  // diameter in inches
  char name[kMountingHoleNameSize] = {};
};

template <>
struct FixedRecordTraits<MountingHole> {
  static constexpr std::size_t kSize = kMountingHoleSize;
  static void Write(const MountingHole& hole, std::vector<std::uint8_t>& out);
  // The name always ends within its field, whatever the bytes hold.
  static void Read(MountingHole& hole, const std::uint8_t* data);
  // Every stored record is kept, so that a list saves as it was read.
  static bool IsSet(const MountingHole&) { return true; }
};
