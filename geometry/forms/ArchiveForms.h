// The archive forms of geometric values: the fields each value is written
// as, in order, through the class library's archive (little-endian, floats
// in 4 bytes). Layout, bitmap, effect and
// graphic persistence read them back, so order and widths are a format:
//
//   FPOINT         x, y (floats)                                    8
//   FRECT          left, bottom, right, top (floats)               16
//
// A rectangle is written left, bottom, right, top, not in its memory order;
// the reader puts each field back in its place.
// Every operation answers the archive, so that calls chain. Writing to a
// loading archive or reading past the end throws CArchiveException, for
// the persistence code to handle.
#pragma once

class CArchive;
struct FPOINT;
struct FRECT;

CArchive& ArchiveWritePoint(CArchive& ar, const FPOINT& p);
CArchive& ArchiveReadPoint(CArchive& ar, FPOINT& p);
CArchive& ArchiveWriteRect(CArchive& ar, const FRECT& r);
CArchive& ArchiveReadRect(CArchive& ar, FRECT& r);
