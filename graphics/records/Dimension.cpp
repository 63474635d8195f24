/*
 * Stores and restores the dimension fields one by one in the same order, which must stay matched
 * because nothing in the record names a field; the computed line ends and reference point stay out
 * of it.
 */
#include "graphics/records/Dimension.h"

#include "core/files/BinFile.h"

bool WriteDimensionRecord(CBinFile& file, const DIMENSION& d) {
  bool ok = file.WriteU32(d.Flags);
  for (DWORD snap : d.Snap) ok &= file.WriteU32(snap);
  for (const FPOINT& h : d.Handles) {
    ok &= file.WriteF32(h.x);
    ok &= file.WriteF32(h.y);
  }
  ok &= file.WriteF64(d.Angle);
  ok &= file.WriteF64(d.Length);
  ok &= file.WriteF32(d.LabelPos.x);
  ok &= file.WriteF32(d.LabelPos.y);
  for (const LINKID& id : d.Sources) {
    ok &= file.WriteU32(id.Id1);
    ok &= file.WriteU32(id.Id2);
  }
  ok &= file.WriteTextField(d.Label, sizeof d.Label, sizeof d.Label);
  return ok;
}

void ReadDimensionRecord(CBinFile& file, DIMENSION& d, bool withSources) {
  d.Flags = file.ReadU32();
  for (DWORD& snap : d.Snap) snap = file.ReadU32();
  for (FPOINT& h : d.Handles) {
    h.x = file.ReadF32();
    h.y = file.ReadF32();
  }
  d.Angle = file.ReadF64();
  d.Length = file.ReadF64();
  d.LabelPos.x = file.ReadF32();
  d.LabelPos.y = file.ReadF32();
  // In a record without source ids the label follows the label position directly, so reading ids
  // here would consume its first 16 bytes.
  if (withSources) {
    for (LINKID& id : d.Sources) {
      id.Id1 = file.ReadU32();
      id.Id2 = file.ReadU32();
    }
  }
  file.ReadTextField(d.Label, sizeof d.Label);
}
