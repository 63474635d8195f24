#include "geometry/weld/LineRec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// a * b == c * d for differences of 32-bit coordinates, whose products need
// up to 66 bits. The products are compared modulo 2^64 first: equal
// products agree there, and unequal ones nearly always differ, so the
// exact 128-bit comparison is only made when the cheap one cannot decide.
bool EqualProducts(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
  if (static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b) !=
      static_cast<std::uint64_t>(c) * static_cast<std::uint64_t>(d)) {
    return false;
  }
  return static_cast<__int128>(a) * b == static_cast<__int128>(c) * d;
}

}  // namespace

bool CLineRec::SharesEnd(const CLineRec& o) const {
  // Each point compared whole as one 64-bit value, the four tests without
  // branches: most pairs share nothing.
  auto point = [](std::int32_t x, std::int32_t y) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 32;
  };
  std::uint64_t s = point(x1, y1), e = point(x2, y2);
  std::uint64_t os = point(o.x1, o.y1), oe = point(o.x2, o.y2);
  return ((s == os) | (s == oe) | (e == os) | (e == oe)) != 0;
}

bool CLineRec::Intersect(const CLineRec& b, LPOINT& out) const {
  if (SharesEnd(b)) return false;
  // Extended precision: differences of 32-bit values and their products
  // are exact in the 64-bit mantissa.
  long double dAx = static_cast<long double>(x2) - x1;
  long double dAy = static_cast<long double>(y2) - y1;
  long double dBx = static_cast<long double>(b.x2) - b.x1;
  long double dBy = static_cast<long double>(b.y2) - b.y1;
  long double r = dAx * dBy - dAy * dBx;
  if (r == 0) return false;
  long double ox = static_cast<long double>(x1) - b.x1;
  long double oy = static_cast<long double>(y1) - b.y1;
  long double u = (oy * dBx - dBy * ox) / r;
  if (u < 0 || u > 1) return false;
  long double v = (dAx * oy - dAy * ox) / r;
  if (v < 0 || v > 1) return false;
  out.x = static_cast<std::int32_t>(dAx * u + x1);
  out.y = static_cast<std::int32_t>(dAy * u + y1);
  return true;
}

bool CLineRec::IsLeft(std::int32_t qx, std::int32_t qy) const {
  auto s = [](std::int32_t v) { return static_cast<std::int64_t>(v * 0.005); };
  std::int64_t ax = s(x1), ay = s(y1), bx = s(x2), by = s(y2), px = s(qx), py = s(qy);
  if (ax == bx && ay == by) return false;
  std::int64_t c = (ay - py) * (bx - ax) - (ax - px) * (by - ay);
  return c < 0;
}

int CLineRec::Side(std::int32_t qx, std::int32_t qy) const {
  // Differences of 32-bit values need 33 bits, their products 66.
  __int128 c = static_cast<__int128>(static_cast<std::int64_t>(x2) - x1) *
                   (static_cast<std::int64_t>(qy) - y1) -
               static_cast<__int128>(static_cast<std::int64_t>(y2) - y1) *
                   (static_cast<std::int64_t>(qx) - x1);
  return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

bool CLineRec::IsParallel(const CLineRec& b) const {
  return EqualProducts(static_cast<std::int64_t>(y2) - y1, static_cast<std::int64_t>(b.x2) - b.x1,
                       static_cast<std::int64_t>(x2) - x1, static_cast<std::int64_t>(b.y2) - b.y1);
}

bool CLineRec::IsCollinear(const CLineRec& b) const {
  if (SharesEnd(b)) return false;
  using Wide = std::int64_t;
  Wide dAx = static_cast<Wide>(x2) - x1, dAy = static_cast<Wide>(y2) - y1;
  Wide dBx = static_cast<Wide>(b.x2) - b.x1, dBy = static_cast<Wide>(b.y2) - b.y1;
  if (!EqualProducts(dAy, dBx, dAx, dBy)) return false;
  return EqualProducts(static_cast<Wide>(y1) - b.y1, dBx, static_cast<Wide>(x1) - b.x1, dBy);
}

bool CLineRec::OverlapsAlong(const CLineRec& b) const {
  using Wide = std::int64_t;
  Wide dAx = static_cast<Wide>(x2) - x1, dAy = static_cast<Wide>(y2) - y1;
  Wide dBx = static_cast<Wide>(b.x2) - b.x1, dBy = static_cast<Wide>(b.y2) - b.y1;
  if ((dAx == 0 && dAy == 0) || (dBx == 0 && dBy == 0)) return false;
  if (!EqualProducts(dAy, dBx, dAx, dBy)) return false;
  if (!EqualProducts(static_cast<Wide>(b.x1) - x1, dAy, static_cast<Wide>(b.y1) - y1, dAx))
    return false;
  if (x1 != x2) return std::min(MaxX(), b.MaxX()) > std::max(MinX(), b.MinX());
  return std::min(MaxY(), b.MaxY()) > std::max(MinY(), b.MinY());
}

bool CLineRec::IsCoincident(const CLineRec& b) const {
  // Most pairs tested are not parallel, which rules out both at once.
  if (!IsParallel(b)) return false;
  return IsCollinear(b) || OverlapsAlong(b);
}

bool CLineRec::IsFlat() const {
  return std::llabs(static_cast<long long>(y1) - y2) < std::llabs(static_cast<long long>(x1) - x2);
}

void CLineRec::MoveStart(const LPOINT& p, CLineRec* n) {
  if (n) {
    if (n->Start() == Start()) {
      n->x1 = p.x;
      n->y1 = p.y;
    } else if (n->End() == Start()) {
      n->x2 = p.x;
      n->y2 = p.y;
    }
  }
  x1 = p.x;
  y1 = p.y;
}

void CLineRec::MoveEnd(const LPOINT& p, CLineRec* n) {
  if (n) {
    if (n->Start() == End()) {
      n->x1 = p.x;
      n->y1 = p.y;
    } else if (n->End() == End()) {
      n->x2 = p.x;
      n->y2 = p.y;
    }
  }
  x2 = p.x;
  y2 = p.y;
}
