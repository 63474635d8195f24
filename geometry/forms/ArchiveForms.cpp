#include "geometry/forms/ArchiveForms.h"

#include "geometry/curves/arc.h"
#include "geometry/curves/bez.h"
#include "geometry/curves/circle.h"
#include "geometry/curves/lineseg.h"
#include "geometry/dpoint.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/files/Archive.h"

CArchive& ArchiveWriteDouble(CArchive& ar, double value) { return ar << value; }
CArchive& ArchiveReadDouble(CArchive& ar, double& value) { return ar >> value; }

CArchive& ArchiveWritePoint(CArchive& ar, const FPOINT& p) { return ar << p.x << p.y; }
CArchive& ArchiveReadPoint(CArchive& ar, FPOINT& p) { return ar >> p.x >> p.y; }

CArchive& ArchiveWriteDPoint(CArchive& ar, const DPOINT& p) { return ar << p.x << p.y; }
CArchive& ArchiveReadDPoint(CArchive& ar, DPOINT& p) { return ar >> p.x >> p.y; }

CArchive& ArchiveWriteRect(CArchive& ar, const FRECT& r) {
  return ar << r.left << r.bottom << r.right << r.top;
}
CArchive& ArchiveReadRect(CArchive& ar, FRECT& r) {
  return ar >> r.left >> r.bottom >> r.right >> r.top;
}

CArchive& ArchiveWriteIntPoint(CArchive& ar, const POINT& p) { return ar << p.x << p.y; }
CArchive& ArchiveReadIntPoint(CArchive& ar, POINT& p) { return ar >> p.x >> p.y; }

CArchive& ArchiveWriteLine(CArchive& ar, const LINESEG& line) {
  ArchiveWritePoint(ar, line.start);
  ArchiveWritePoint(ar, line.end);
  return ar << line.angle;
}
CArchive& ArchiveReadLine(CArchive& ar, LINESEG& line) {
  ArchiveReadPoint(ar, line.start);
  ArchiveReadPoint(ar, line.end);
  return ar >> line.angle;
}

CArchive& ArchiveWriteBEZ(CArchive& ar, const BEZ& bez) {
  ar << static_cast<LONG>(bez.kind);
  for (const FPOINT* p : {&bez.p0, &bez.p1, &bez.p2, &bez.p3}) ArchiveWritePoint(ar, *p);
  return ar;
}
CArchive& ArchiveReadBEZ(CArchive& ar, BEZ& bez) {
  LONG kind = 0;
  ar >> kind;
  bez.kind = kind;
  for (FPOINT* p : {&bez.p0, &bez.p1, &bez.p2, &bez.p3}) ArchiveReadPoint(ar, *p);
  return ar;
}

CArchive& ArchiveWriteCircle(CArchive& ar, const CIRCLE& c) {
  return ArchiveWritePoint(ar, c.centre) << c.radius;
}
CArchive& ArchiveReadCircle(CArchive& ar, CIRCLE& c) {
  return ArchiveReadPoint(ar, c.centre) >> c.radius;
}

CArchive& ArchiveWriteArc(CArchive& ar, const ARC& arc) {
  return ArchiveWritePoint(ar, arc.centre) << arc.radius << arc.start << arc.end << arc.sweep;
}
CArchive& ArchiveReadArc(CArchive& ar, ARC& arc) {
  return ArchiveReadPoint(ar, arc.centre) >> arc.radius >> arc.start >> arc.end >> arc.sweep;
}
