/*
 * Chains the archive's stream operators field by field, so a read function has to name its fields
 * in the same order as its write partner.
 */
#include "geometry/forms/ArchiveForms.h"

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/files/Archive.h"

CArchive& ArchiveWritePoint(CArchive& ar, const FPOINT& p) { return ar << p.x << p.y; }
CArchive& ArchiveReadPoint(CArchive& ar, FPOINT& p) { return ar >> p.x >> p.y; }

CArchive& ArchiveWriteRect(CArchive& ar, const FRECT& r) {
  return ar << r.left << r.bottom << r.right << r.top;
}
CArchive& ArchiveReadRect(CArchive& ar, FRECT& r) {
  return ar >> r.left >> r.bottom >> r.right >> r.top;
}
