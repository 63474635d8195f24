/*
 * Works out how large an enhanced metafile's frame is and writes the GDI comment records that open
 * and close a group, each built as a run of 32-bit little-endian words.
 */
#include "exchange/metafile/MetafileOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/device/RealWnd.h"
#include "platform/files/ByteOrder.h"
#include "platform/gdi/Metafile.h"

namespace {

void Put(std::vector<BYTE>& out, std::uint32_t v) {
  out.resize(out.size() + 4);
  PutLE32(out.data() + out.size() - 4, v);
}

}  // namespace

// The fit factor counts only with the frame flag and non-zero units. At 100 units k is 25.4, so a
// device right of 300 becomes 7620; fitting a world 14 wide and 7 high halves k to 12.7 and gives
// 3810.
RECT MetafileFrame(const RECT& device, const FRECT& world, int unitsPerUnit, bool fit,
                   bool frame) {
  double k = 2540.0;
  double fitFactor = 1.0;
  const double width = world.right - world.left;
  const double height = world.top - world.bottom;
  if (fit && width > 0 && height > 0) fitFactor = 7.0 / (height / width > 1 ? height : width);
  if (unitsPerUnit != 0 && frame) k = 2540.0 / unitsPerUnit * fitFactor;
  // Rounded, since 2540 / units is rarely an exact binary fraction and a
  // product a hair under a whole number would lose one.
  const auto at = [k](LONG v) { return static_cast<LONG>(std::lround(v * k)); };
  return RECT{at(device.left), at(device.top), at(device.right), at(device.bottom)};
}

BOOL WriteGdiBeginGroup(HDC dc, const RECT& rect) {
  std::vector<BYTE> data;
  Put(data, kGdiCommentIdentifier);
  Put(data, kGdiCommentBeginGroup);
  // A negative coordinate keeps its two's complement bits through the cast.
  for (LONG v : {rect.left, rect.top, rect.right, rect.bottom}) Put(data, static_cast<std::uint32_t>(v));
  Put(data, 0);
  return GdiComment(dc, static_cast<UINT>(data.size()), data.data());
}

BOOL WriteGdiEndGroup(HDC dc) {
  std::vector<BYTE> data;
  Put(data, kGdiCommentIdentifier);
  Put(data, kGdiCommentEndGroup);
  return GdiComment(dc, static_cast<UINT>(data.size()), data.data());
}
