/*
 * Converts a vector element to a packed record and back, and reads or writes that record in an
 * archive as one fixed 26-byte block.
 */
#include "geometry/vecpack.h"

#include <cstring>

#include "platform/files/Archive.h"
#include "platform/files/ByteOrder.h"

VECPACK VECPACK::FromVec(const VEC& v) {
  VECPACK p;
  // A flag word of 0x7C000001 packs to 0x0001, so an element with high bits set does not come back
  // the same.
  p.flags = static_cast<WORD>(v.flags & 0xFFFF);
  p.endX = v.end.x;
  p.endY = v.end.y;
  p.auxX = v.aux.x;
  p.auxY = v.aux.y;
  std::memcpy(p.last, v.last, sizeof p.last);
  return p;
}

VEC VECPACK::ToVec() const {
  VEC v(flags, endX, endY);
  v.aux = FPOINT(auxX, auxY);
  std::memcpy(v.last, last, sizeof v.last);
  return v;
}

void VECPACK::ToBytes(BYTE out[kStoredSize]) const {
  PutLE16(out, flags);
  PutFloatLE(out + 2, endX);
  PutFloatLE(out + 6, endY);
  PutFloatLE(out + 10, auxX);
  PutFloatLE(out + 14, auxY);
  // The flags and four floats take 2 + 4 * 4 = 18 bytes; these 8 follow in memory order, with no
  // byte-order conversion.
  std::memcpy(out + 18, last, sizeof last);
}

VECPACK VECPACK::FromBytes(const BYTE in[kStoredSize]) {
  VECPACK p;
  p.flags = GetLE16(in);
  p.endX = GetFloatLE(in + 2);
  p.endY = GetFloatLE(in + 6);
  p.auxX = GetFloatLE(in + 10);
  p.auxY = GetFloatLE(in + 14);
  std::memcpy(p.last, in + 18, sizeof p.last);
  return p;
}

void VECPACK::Serialize(CArchive& ar) {
  BYTE bytes[kStoredSize];
  if (ar.IsStoring()) {
    ToBytes(bytes);
    ar.Write(bytes, kStoredSize);
    return;
  }
  ar.Read(bytes, kStoredSize);
  *this = FromBytes(bytes);
}
