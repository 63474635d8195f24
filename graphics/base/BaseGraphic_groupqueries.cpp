// Queries the group code asks of graphics that may be null.
#include <cstring>
#include <string>

#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "platform/files/ByteOrder.h"

bool CBaseGraphic::CanRotateSafe(CBaseGraphic* graphic) { return graphic && graphic->CanRotate(); }

bool CBaseGraphic::CanSlantSafe(CBaseGraphic* graphic) { return graphic && graphic->CanSlant(); }

bool CBaseGraphic::IsOCLSafe(CBaseGraphic* graphic, int dirty) {
  return graphic && graphic->IsOCL(dirty);
}

std::string& CBaseGraphic::GetTextOrNameSafe(CBaseGraphic* graphic, std::string& out) {
  if (!graphic) return out = std::string();
  return graphic->GetTextOrName(out);
}

const char* CBaseGraphic::GetNameAddressOf(const CBaseGraphic* graphic) {
  return graphic ? graphic->Name : nullptr;
}

float CBaseGraphic::GetRotatedLeft() const { return GetRotatedBounds().left; }

bool CBaseGraphic::AllowsGrouping() const { return !(Type2 & EO2_NOGROUPING); }

bool CBaseGraphic::CanGroup() {
  if (Type2 & EO2_NOGROUPING) return false;
  if (IsDimension()) return true;
  if (IsLocked(this)) return false;
  if (!(Type & EO_PART)) return true;
  if ((Type & EO_NODRAW) || (Type2 & EO2_NOEDIT)) return false;
  const CLayer* layer = GetLayer();
  return !layer || (layer->IsEditable() && layer->IsVisible());
}

void CBaseGraphic::GetFixedHeader(unsigned char (&out)[kFixedHeaderSize]) const {
  constexpr std::size_t kName = 100;
  std::memset(out, 0, sizeof out);
  const void* end = std::memchr(Name, 0, kName - 1);
  const std::size_t length =
      end ? static_cast<std::size_t>(static_cast<const char*>(end) - Name) : kName - 1;
  std::memcpy(out, Name, length);
  const float values[12] = {Org.x,        Org.y,         Size.cx, Size.cy, Actual.left, Actual.top,
                            Actual.right, Actual.bottom, scale,   xScale,  Rotation,    Italic};
  for (int i = 0; i < 12; ++i) PutFloatLE(out + kName + 4 * i, values[i]);
  out[kName + 48] = ObjType;
  PutLE16(out + kName + 49, static_cast<WORD>(Type));
}
