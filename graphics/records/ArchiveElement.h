// The vector element as the graphic archive record stores it, 28 bytes
// little-endian: the flag word, the end point x and y, the third word (an
// arc's centre x, a Bezier's control point beside the end), the element's
// last eight bytes (an arc's sweep, a Bezier's control point beside the
// start), then the fourth word (the centre or control point y). This order
// is the record's own; VEC::Serialize keeps the plain element order for its
// callers.
#pragma once

#include "geometry/vec.h"

class CArchive;

constexpr std::size_t kArchiveElementSize = 28;

void WriteArchiveElement(CArchive& ar, const VEC& element);
// Throws CArchiveException (endOfFile) on a short archive.
VEC ReadArchiveElement(CArchive& ar);
