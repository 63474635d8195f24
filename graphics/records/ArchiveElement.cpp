#include "graphics/records/ArchiveElement.h"

#include "platform/files/Archive.h"

void WriteArchiveElement(CArchive& ar, const VEC& v) {
  ar << v.flags << v.end.x << v.end.y << v.aux.x;
  ar.Write(v.last, sizeof v.last);
  ar << v.aux.y;
}

VEC ReadArchiveElement(CArchive& ar) {
  BYTE bytes[kArchiveElementSize];
  ar.Read(bytes, sizeof bytes);
  CArchive in(bytes, sizeof bytes);
  VEC v;
  in >> v.flags >> v.end.x >> v.end.y >> v.aux.x;
  in.Read(v.last, sizeof v.last);
  in >> v.aux.y;
  return v;
}
