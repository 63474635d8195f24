// Queries the group code asks of graphics that may be null.
#include <string>

#include "graphics/BaseGraphic.h"
#include "graphics/GraphicFlags.h"

// Null answers false, so a caller cannot tell a missing graphic from one that refuses.
bool CBaseGraphic::CanRotateSafe(CBaseGraphic* graphic) { return graphic && graphic->CanRotate(); }

bool CBaseGraphic::CanSlantSafe(CBaseGraphic* graphic) { return graphic && graphic->CanSlant(); }

bool CBaseGraphic::IsOCLSafe(CBaseGraphic* graphic, int dirty) {
  return graphic && graphic->IsOCL(dirty);
}

std::string& CBaseGraphic::GetTextOrNameSafe(CBaseGraphic* graphic, std::string& out) {
  // Assigning to `out` drops whatever text the caller left in it, and the reference returned is
  // still the caller's own string.
  if (!graphic) return out = std::string();
  return graphic->GetTextOrName(out);
}

const char* CBaseGraphic::GetNameAddressOf(const CBaseGraphic* graphic) {
  return graphic ? graphic->Name : nullptr;
}

float CBaseGraphic::GetRotatedLeft() const { return GetRotatedBounds().left; }

// CanGroup makes the same test for a pointer that may be null.
bool CBaseGraphic::AllowsGrouping() const { return !(Type2 & EO2_NOGROUPING); }
