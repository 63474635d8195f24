#include "text/TextMap.h"

#include "core/files/BinFile.h"

bool TEXTMAP::Write(CBinFile& out) const {
  bool ok = out.WriteU32(Options);
  ok &= out.WriteI32(Count);
  for (const VEC& v : Elements) {
    BYTE record[VEC::kStoredSize];
    v.ToBytes(record);
    ok &= out.Write(record, sizeof record) == sizeof record;
  }
  return !ok;
}

void TEXTMAP::Read(CBinFile& in) {
  Options = in.ReadU32();
  Count = in.ReadI32();
  for (VEC& v : Elements) {
    BYTE record[VEC::kStoredSize];
    in.ReadExact(record, sizeof record);
    v = VEC::FromBytes(record);
  }
}
