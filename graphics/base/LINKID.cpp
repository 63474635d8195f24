#include "graphics/base/LINKID.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "platform/files/Archive.h"

std::string LINKID::Format() const {
  char text[40];
  std::snprintf(text, sizeof text, "LINKID{%d,%d}", static_cast<int>(Id1), static_cast<int>(Id2));
  return text;
}

LINKID LINKID::New() {
  static std::atomic<DWORD> serial{0};
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  LINKID id;
  id.Id1 = static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  id.Id2 = ++serial;
  return id;
}

void ArchiveWriteLinkId(CArchive& ar, const LINKID& id) { ar << id.Id1 << id.Id2; }

LINKID ArchiveReadLinkId(CArchive& ar) {
  DWORD low = 0, high = 0;
  ar >> low >> high;
  LINKID id;
  id.Id1 = low;
  id.Id2 = high;
  return id;
}
