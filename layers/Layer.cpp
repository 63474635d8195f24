#include "layers/Layer.h"

#include <cstring>

namespace {

// The program-wide identifier counter; never reset.
LONG g_nextLayerId = 1;

}  // namespace

CLayer::CLayer(const char* name, bool isDefault) {
  Color.InitFromCOLORREF(0);
  SetName(name);
  const LONG id = g_nextLayerId++;
  Id = isDefault ? 0 : id;
  if (isDefault) Flags |= LF_ACTIVE;
}

void CLayer::SetFlag(DWORD bits, bool on) {
  if (on)
    Flags |= bits;
  else
    Flags &= ~bits;
}

void CLayer::SetName(const char* name) {
  std::memset(Name, 0, sizeof Name);
  if (name) std::strncpy(Name, name, kNameSize - 1);
}

bool CLayer::IsNamed(const char* name) const { return name && std::strcmp(Name, name) == 0; }

bool CLayer::IsNeonDataLayer() const {
  static const char* const kNames[] = {"Neon Tubes",         "LED",
                                       "Blackouts",          "Housing Holes",
                                       "Tube Support Holes", "Tube Support Hole - Tiny Lines"};
  for (const char* name : kNames)
    if (IsNamed(name)) return true;
  return false;
}
