/*
 * Writes and reads the versioned paragraph frame record, whose later versions add fields at the
 * end so that older records still load.
 */
#include "graphics/records/ParaFrame.h"

#include "core/files/BinFile.h"

bool PARAFRAME::Write(CBinFile& out) const {
  bool ok = out.WriteU16(kVersion);
  ok &= out.WriteF32(Margins.left);
  ok &= out.WriteF32(Margins.top);
  ok &= out.WriteF32(Margins.right);
  ok &= out.WriteF32(Margins.bottom);
  ok &= out.WriteI32(Columns);
  ok &= out.WriteF32(Gutter);
  ok &= out.WriteF32(Indent);
  ok &= out.WriteF32(FirstLineIndent);
  // Inverted, unlike WriteDimensionRecord: true means failure.
  return !ok;
}

void PARAFRAME::Read(CBinFile& in) {
  const WORD version = in.ReadU16();
  Margins.left = in.ReadF32();
  Margins.top = in.ReadF32();
  Margins.right = in.ReadF32();
  Margins.bottom = in.ReadF32();
  // A version 1 record ends here after 18 bytes; version 2 takes 26 and version 3 takes 34.
  if (version >= 2) {
    Columns = in.ReadI32();
    Gutter = in.ReadF32();
  }
  if (version >= 3) {
    Indent = in.ReadF32();
    FirstLineIndent = in.ReadF32();
  }
}
