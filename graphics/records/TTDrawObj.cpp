#include "graphics/records/TTDrawObj.h"

#include "platform/files/Archive.h"

namespace {

void StoreRect(CArchive& archive, const FRECT& r) {
  archive << r.left << r.top << r.right << r.bottom;
}

void LoadRect(CArchive& archive, FRECT& r) { archive >> r.left >> r.top >> r.right >> r.bottom; }

// The colour record is packed, and the archive forms take its 16-bit
// components by reference; the colours of an array lie at odd addresses, so
// each goes through an aligned copy.
void StoreColor(CArchive& archive, const CColor6& color) {
  alignas(4) CColor6 aligned = color;
  aligned.WriteArchive(archive);
}

void LoadColor(CArchive& archive, CColor6& color) {
  alignas(4) CColor6 aligned;
  aligned.ReadArchive(archive);
  color = aligned;
}

}  // namespace

void SerializeTTDrawObj(CArchive& archive, CTTDrawObj& o) {
  if (archive.IsStoring()) {
    const BYTE version = static_cast<BYTE>(o.Kind & 0xFF);
    const bool names = o.Kind >= 3;
    const bool value2 = version >= 2 || o.Kind >= 3;
    archive << version << o.FirstWord << o.Text;
    if (names) archive << o.Name << o.Template;
    StoreRect(archive, o.Rect);
    if (value2) archive << o.Value2;
    StoreRect(archive, o.Bounds);
    archive << o.Value << o.Values[0] << o.Values[1] << o.Values[2];
    for (const CColor6& color : o.Colors) StoreColor(archive, color);
    archive << o.Present;
    return;
  }
  BYTE version = 2;
  archive >> version >> o.FirstWord >> o.Text;
  if (version >= 3) archive >> o.Name >> o.Template;
  LoadRect(archive, o.Rect);
  if (version >= 2) archive >> o.Value2;
  LoadRect(archive, o.Bounds);
  archive >> o.Value >> o.Values[0] >> o.Values[1] >> o.Values[2];
  for (CColor6& color : o.Colors) LoadColor(archive, color);
  archive >> o.Present;
}
