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
  left = std::min(left, p.x);
  right = std::max(right, p.x);
  bottom = std::min(bottom, p.y);
  top = std::max(top, p.y);
}

void FRECT::Intersect(const FRECT& o) {
  left = std::max(left, o.left);
  bottom = std::max(bottom, o.bottom);
  right = std::min(right, o.right);
  top = std::min(top, o.top);
}

namespace {

TextRing<200> g_rectTexts;
TextRing<200> g_rectSizeTexts;

}  // namespace

const char* FRECT::Format() const {
  char text[200];
  std::snprintf(text, sizeof text, "[lbrt %s %s %s %s]", FormatUnitsRing(left, true),
                FormatUnitsRing(bottom, true), FormatUnitsRing(right, true),
                FormatUnitsRing(top, true));
  return g_rectTexts.Put(text);
}

const char* FRECT::FormatWithSize() const {
  char text[200];
  std::snprintf(text, sizeof text, "[lbrt %s %s %s %s  W %s  H %s]", FormatUnitsRing(left, true),
                FormatUnitsRing(bottom, true), FormatUnitsRing(right, true),
                FormatUnitsRing(top, true), FormatUnitsRing(Width(), true),
                FormatUnitsRing(Height(), true));
  return g_rectSizeTexts.Put(text);
}

int FRECT::Parse(const std::string& text) {
  int fields = std::sscanf(text.c_str(), "%f,%f,%f,%f", &left, &top, &right, &bottom);
  return fields < 0 ? 0 : fields;
}
