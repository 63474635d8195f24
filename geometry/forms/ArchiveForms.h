// The archive forms of geometric values: the fields each value is written
// as, in order, through the class library's archive (little-endian, floats
// and 32-bit integers in 4 bytes, doubles in 8). Layout, bitmap, effect and
// graphic persistence read them back, so order and widths are a format:
//
//   double         the value                                        8 bytes
//   FPOINT         x, y (floats)                                    8
//   DPOINT         x, y (doubles)                                  16
//   FRECT          left, bottom, right, top (floats)               16
//   integer point  x, y (32-bit integers)                           8
//   line           start x, y, end x, y (floats), angle (double)   24
//   BEZ            kind (32-bit integer), p0, p1, p2, p3 (floats)  36
//   CIRCLE         centre x, y (floats), radius (double)           16
//   ARC            centre x, y (floats), radius, start, end,
//                  sweep (doubles)                                 40
//
// A rectangle is written left, bottom, right, top, not in its memory order;
// the reader puts each field back in its place. The line form holds the
// first three fields of a LINESEG; reading leaves its other fields alone.
// Every operation answers the archive, so that calls chain. Writing to a
// loading archive or reading past the end throws CArchiveException, for
// the persistence code to handle.
#pragma once

#include "platform/windows/WinTypes.h"

class CArchive;
struct ARC;
struct BEZ;
struct CIRCLE;
struct DPOINT;
struct FPOINT;
struct FRECT;
struct LINESEG;

CArchive& ArchiveWriteDouble(CArchive& ar, double value);
CArchive& ArchiveReadDouble(CArchive& ar, double& value);
CArchive& ArchiveWritePoint(CArchive& ar, const FPOINT& p);
CArchive& ArchiveReadPoint(CArchive& ar, FPOINT& p);
CArchive& ArchiveWriteDPoint(CArchive& ar, const DPOINT& p);
CArchive& ArchiveReadDPoint(CArchive& ar, DPOINT& p);
CArchive& ArchiveWriteRect(CArchive& ar, const FRECT& r);
CArchive& ArchiveReadRect(CArchive& ar, FRECT& r);
CArchive& ArchiveWriteIntPoint(CArchive& ar, const POINT& p);
CArchive& ArchiveReadIntPoint(CArchive& ar, POINT& p);
CArchive& ArchiveWriteLine(CArchive& ar, const LINESEG& line);
CArchive& ArchiveReadLine(CArchive& ar, LINESEG& line);
CArchive& ArchiveWriteBEZ(CArchive& ar, const BEZ& bez);
CArchive& ArchiveReadBEZ(CArchive& ar, BEZ& bez);
CArchive& ArchiveWriteCircle(CArchive& ar, const CIRCLE& c);
CArchive& ArchiveReadCircle(CArchive& ar, CIRCLE& c);
CArchive& ArchiveWriteArc(CArchive& ar, const ARC& arc);
CArchive& ArchiveReadArc(CArchive& ar, ARC& arc);
