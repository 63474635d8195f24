/*
 * Grows rectangles by min and max, with y pointing up, and formats them through a file-wide text
 * ring.
 */
#include "geometry/frect.h"

#include <algorithm>
#include <cstdio>

#include "core/TextRing.h"
#include "core/Units.h"

void FRECT::Union(const FRECT& o) {
  if (!IsSet(o.left, o.top, o.right, o.bottom)) return;
  if (!IsSet(left, top, right, bottom)) {
    *this = o;
    return;
  }
  left = std::min(left, o.left);
  bottom = std::min(bottom, o.bottom);
  right = std::max(right, o.right);
  top = std::max(top, o.top);
}

void FRECT::AddPoint(const FPOINT& p) {
  if (!IsSet(left, top, right, bottom)) {
    left = right = p.x;
    top = bottom = p.y;
    return;
  }
  // An Inverted() start is not all-zero and lands here: adding (3, 4) gives left = min(10000000,
  // 3) = 3 and right = max(-10000000, 3) = 3.
  left = std::min(left, p.x);
  right = std::max(right, p.x);
  bottom = std::min(bottom, p.y);
  top = std::max(top, p.y);
}

namespace {

TextRing<200> g_rectTexts;

}  // namespace

const char* FRECT::Format() const {
  char text[200];
  std::snprintf(text, sizeof text, "[lbrt %s %s %s %s]", FormatUnitsRing(left, true),
                FormatUnitsRing(bottom, true), FormatUnitsRing(right, true),
                FormatUnitsRing(top, true));
  // The local buffer ends with this call, so the returned pointer comes from the ring.
  return g_rectTexts.Put(text);
}
