/*
 * Formats into stack buffers with snprintf, which cuts text that is too long. FormatCRect returns
 * a string of its own, while Format3DPoint answers from a ring shared by its callers, so its
 * pointer lasts only until the slot is reused.
 */
#include "geometry/forms/ValueText.h"

#include <cstdio>

#include "core/TextRing.h"
#include "core/Units.h"
#include "geometry/Point3D.h"

namespace {

TextRing<200> g_point3DTexts;

}  // namespace

std::string FormatCRect(const RECT& r) {
  char text[100];
  std::snprintf(text, sizeof text, " [L %4d  T %4d  R %4d  B %4d] ", static_cast<int>(r.left),
                static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom));
  return text;
}

const char* Format3DPoint(const POINT3D& p) {
  char text[200];
  std::snprintf(text, sizeof text, "{%s,%s,%s,f%d}", FormatUnitsRing(p.x, true),
                FormatUnitsRing(p.y, true), FormatUnitsRing(p.z, true), static_cast<int>(p.flags));
  return g_point3DTexts.Put(text);
}
