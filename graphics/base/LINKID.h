// The identity of a graphic: the tick count at its creation and a
// process-wide serial. Dependant graphics find their source by it.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CArchive;

struct LINKID {
  DWORD Id1 = 0;  // tick count in milliseconds at creation
  DWORD Id2 = 0;  // process-wide serial, the first identity has 1

  // Either value is not 0.
  bool IsSet() const { return Id1 != 0 || Id2 != 0; }
  // Both values are 0.
  bool IsEmpty() const { return !IsSet(); }
  bool operator==(const LINKID& other) const { return Id1 == other.Id1 && Id2 == other.Id2; }
  // Ordered by the first value alone, as unsigned numbers.
  bool operator<(const LINKID& other) const { return Id1 < other.Id1; }
  // "LINKID{%d,%d}".
  std::string Format() const;

  // A new identity: the current tick count and the next serial.
  static LINKID New();
};

// A link id in archives: two 32-bit values, the first one first. Reading a
// short archive throws CArchiveException.
void ArchiveWriteLinkId(CArchive& ar, const LINKID& id);
LINKID ArchiveReadLinkId(CArchive& ar);
