/*
 * Turns the native outline bytes of GetGlyphOutline into closed loops of vector elements.
 * ReadGlyphOutline asks for the size, fetches the bytes and passes them to ParseGlyphOutline,
 * which walks the polygons and the curve records inside each. The current point travels from
 * record to record, because a quadratic record does not repeat where it starts. Lengths are
 * compared with what remains before the bytes are read.
 */
#include "geometry/forms/GlyphOutline.h"

#include <vector>

#include "geometry/veclist.h"
#include "platform/gdi/text/GdiGlyphTypes.h"
#include "platform/gdi/text/GdiText.h"

namespace {

std::uint32_t Le32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

unsigned Le16(const BYTE* p) { return static_cast<unsigned>(p[0] | (p[1] << 8)); }

// The fraction word comes first in memory, so a little-endian 32-bit read puts the whole part in
// the upper half, as FixedToInt expects.
FPOINT PointAt(const BYTE* p) {
  return FPOINT::FromIntegers(FixedToInt(static_cast<std::int32_t>(Le32(p))),
                              FixedToInt(static_cast<std::int32_t>(Le32(p + 4))));
}

FPOINT TwoThirds(const FPOINT& from, const FPOINT& towards) {
  return FPOINT(from.x + 2.0f / 3.0f * (towards.x - from.x),
                from.y + 2.0f / 3.0f * (towards.y - from.y));
}

}  // namespace

// 0x00018000, which is 1.5, gives 1 + 1 = 2, and -1.5 gives -2 + 1 = -1.
int FixedToInt(std::int32_t fixed) {
  // Arithmetic shifts: the integer part rounds down, the bit below it adds
  // the half.
  return static_cast<int>((fixed >> 16) + ((fixed >> 15) & 1));
}

void AddGlyphQSpline(VECLIST& vectors, FPOINT& current, const FPOINT* points, int count) {
  if (count <= 0) return;
  if (count == 1) {
    vectors.AddVec(VEC(VT_LINE, points[0].x, points[0].y));
    current = points[0];
    return;
  }
  for (int i = 0; i + 1 < count; ++i) {
    const FPOINT& control = points[i];
    // Two neighbouring control points imply a curve point halfway between them: (2,4) and (6,4)
    // join at (4,4).
    const FPOINT end =
        i + 2 < count ? FPOINT((control.x + points[i + 1].x) / 2, (control.y + points[i + 1].y) / 2)
                      : points[count - 1];
    VEC bezier;
    // From (0,0) with control (3,3) and end (6,0), the cubic control points are (2,2) and (4,2).
    // Current must still be the old start here, so it moves only after the curve is added.
    bezier.SetBezier(TwoThirds(current, control), TwoThirds(end, control), end);
    vectors.AddVec(bezier);
    current = end;
  }
}

bool ParseGlyphOutline(const BYTE* buffer, std::size_t size, VECLIST& vectors) {
  std::size_t at = 0;
  std::vector<FPOINT> points;
  while (at < size) {
    if (size - at < kPolygonHeaderBytes) return false;
    const BYTE* header = buffer + at;
    const std::uint32_t bytes = Le32(header);
    if (Le32(header + 4) != TT_POLYGON_TYPE) return false;
    // The polygon's length includes its header. The lower bound also guarantees that each pass
    // moves forward, so a zero length cannot loop forever.
    if (bytes < kPolygonHeaderBytes || bytes > size - at) return false;
    const FPOINT start = PointAt(header + 8);
    vectors.AddVec(VEC(VT_START, start.x, start.y));
    FPOINT current = start;
    std::size_t p = at + kPolygonHeaderBytes;
    const std::size_t end = at + bytes;
    while (p < end) {
      if (end - p < kPolyCurveHeaderBytes) return false;
      const unsigned type = Le16(buffer + p);
      const unsigned count = Le16(buffer + p + 2);
      p += kPolyCurveHeaderBytes;
      // The points must fit the polygon, not just the buffer, so a record cannot run into the next
      // polygon.
      if (count * kPointFxBytes > end - p) return false;
      points.clear();
      for (unsigned i = 0; i < count; ++i)
        points.push_back(PointAt(buffer + p + i * kPointFxBytes));
      p += count * kPointFxBytes;
      if (type == TT_PRIM_LINE) {
        for (const FPOINT& q : points) vectors.AddVec(VEC(VT_LINE, q.x, q.y));
        if (!points.empty()) current = points.back();
      } else if (type == TT_PRIM_QSPLINE) {
        AddGlyphQSpline(vectors, current, points.data(), static_cast<int>(points.size()));
      } else if (type == TT_PRIM_CSPLINE) {
        // Only whole groups of three are used: seven points give two Beziers and the last point is
        // dropped.
        for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
          VEC bezier;
          bezier.SetBezier(points[i], points[i + 1], points[i + 2]);
          vectors.AddVec(bezier);
          current = points[i + 2];
        }
      }
    }
    VEC* last = vectors.GetLast();
    // Exact comparison works because both points come from PointAt as whole numbers.
    if (last->end != start) {
      vectors.AddVec(VEC(VT_LINE | VT_END, start.x, start.y));
    } else {
      last->flags |= VT_END;
    }
    at = end;
  }
  return true;
}

bool ReadGlyphOutline(HDC dc, int code, VECLIST& list, GLYPHMETRICS* metrics, DWORD bufferLimit) {
  MAT2 identity{};
  identity.eM11.value = 1;
  identity.eM22.value = 1;
  GLYPHMETRICS gm{};
  const UINT format = GGO_NATIVE | GGO_UNHINTED;
  const DWORD size =
      GetGlyphOutline(dc, static_cast<UINT>(code), format, &gm, 0, nullptr, &identity);
  // The caller's metrics stay untouched on this path.
  if (size == GDI_ERROR) return false;
  bool ok = true;
  // A blank glyph such as a space has size 0 and counts as success without vectors.
  if (size > 0 && (bufferLimit == 0 || size <= bufferLimit)) {
    std::vector<BYTE> buffer(size, 0);
    if (GetGlyphOutline(dc, static_cast<UINT>(code), format, &gm, size, buffer.data(), &identity) ==
        size)
      ok = ParseGlyphOutline(buffer.data(), size, list);
  }
  // Every call fills the glyph metrics as GGO_METRICS gives them.
  if (metrics) *metrics = gm;
  return ok;
}
