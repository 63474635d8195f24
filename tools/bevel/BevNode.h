// BEVNODE: one straight segment of a bevel loop, from its start to its end
// in 3D (z the height above the outline plane), with the marks the loop
// builder leaves on it and the number of the outline segment it descends
// from.
#pragma once

#include <cstdint>

struct BEVPOINT {
  double x = 0;
  double y = 0;
  double z = 0;
  std::uint16_t flag = 0;  // in a face quad: 1 on the quad's first vertex
};

// Node marks.
constexpr std::uint32_t kBevRemove = 0x2;    // to be deleted
constexpr std::uint32_t kBevJoin = 0x4;      // made by a corner join; never joined again
constexpr std::uint32_t kBevFace = 0x8;      // a side face's node
constexpr std::uint32_t kBevRaised = 0x10;   // a convex loop's node raised at its end
constexpr std::uint32_t kBevRound = 0x20;    // a rounded join's node
constexpr std::uint32_t kBevChamfer = 0x40;  // a chamfer join's node

struct BEVNODE {
  BEVPOINT start;
  BEVPOINT end;
  std::uint32_t flags = 0;
  // The outline segment the node descends from: 1 for the first line read,
  // counting on through all loops.
  std::int32_t index = 0;
};
