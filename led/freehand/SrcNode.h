// SRCNODE, the source node of the radar LED placement: a point of an
// outline with its travel direction, the flags of where it came from and
// what became of it, and two scratch values for sorting. Lists of nodes are
// plain vectors; AppendSrcNode gives each appended node its direction.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/windows/WinTypes.h"

// Bits of the flag word.
constexpr DWORD SN_LOOPSTART = 0x1;
constexpr DWORD SN_POINT = 0x2;
constexpr DWORD SN_LOOPEND = 0x10;
constexpr DWORD SN_REMOVED = 0x400000;
constexpr DWORD SN_MERGED = 0x800000;
constexpr DWORD SN_USED = 0x1000000;
// The node keeps the direction it was given when appended.
constexpr DWORD SN_KEEPDIR = 0x2000000;

struct SRCNODE {
  float x = 0;
  float y = 0;
  DWORD flags = 0;
  double dir = 0;    // travel direction, radians
  double dist2 = 0;  // scratch: squared distance of the last query
  double key = 0;    // sort key
  std::uint8_t last = 0;

  void SetRemoved() { flags |= SN_REMOVED; }
  void SetMerged() { flags |= SN_MERGED; }
  void SetUsed(bool on) { flags = on ? (flags | SN_USED) : (flags & ~SN_USED); }
  bool IsUsedOrRemoved() const { return (flags & (SN_USED | SN_REMOVED)) != 0; }
  bool IsRemoved() const { return (flags & SN_REMOVED) != 0; }
  bool IsMerged() const { return (flags & SN_MERGED) != 0; }
  bool IsActive() const { return (flags & (SN_REMOVED | SN_MERGED)) == 0; }
};

// Appends the node: a node that does not start a loop gets the direction
// from the node before it turned by -pi/2 (unless it keeps its own), and a
// loop start before it takes the same direction.
void AppendSrcNode(std::vector<SRCNODE>& nodes, SRCNODE node);
