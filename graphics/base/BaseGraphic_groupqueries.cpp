// Queries the group code asks of graphics that may be null.
#include <cstring>
#include <string>

#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "platform/files/ByteOrder.h"

float CBaseGraphic::GetRotatedLeft() const { return GetRotatedBounds().left; }

// The name fills bytes 0 to 99, twelve floats bytes 100 to 147, ObjType byte 148 and Type bytes
// 149 and 150, both numbers little-endian.
void CBaseGraphic::GetFixedHeader(unsigned char (&out)[kFixedHeaderSize]) const {
  constexpr std::size_t kName = 100;
  std::memset(out, 0, sizeof out);
  // Only the first 99 bytes are searched, so a longer name is cut to 99 and byte 99 stays zero
  // from the memset as terminator.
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
