// Small builders of elements and loops shared by the geometry tests.
#pragma once

#include <initializer_list>

#include "services/settings/SettingsStore2.h"
#include "geometry/GeometrySettings.h"
#include "geometry/curves/Arcs.h"
#include "geometry/veclist.h"

inline VEC Start(float x, float y) { return VEC(VT_START, x, y); }
inline VEC Line(float x, float y, DWORD extra = 0) { return VEC(VT_LINE | extra, x, y); }
inline VEC ArcTo(float x, float y, float cx, float cy, double sweep, DWORD extra = 0) {
  VEC v;
  v.SetArc(FPOINT(x, y), FPOINT(cx, cy), sweep, extra);
  return v;
}
inline VEC BezTo(FPOINT cp1, FPOINT cp2, FPOINT end, DWORD extra = 0) {
  VEC v;
  v.SetBezier(cp1, cp2, end);
  v.flags |= extra;
  return v;
}

// The arc of the circle about `centre` from the angle `start` through
// `sweep` (counter-clockwise when positive).
inline ARC ArcAt(FPOINT centre, double radius, double start, double sweep) {
  return MakeArc(CIRCLE(centre, radius), start, start + sweep, sweep);
}
// The arc of the circle about the origin from angle 0 through `sweep`.
inline ARC UnitArc(double sweep, double radius = 1) {
  return ArcAt(FPOINT(0, 0), radius, 0, sweep);
}

// A loop from a start point through the given elements; the last gets
// VT_END.
inline void AddLoop(VECLIST& list, FPOINT start, std::initializer_list<VEC> elements) {
  list.AddVec(Start(start.x, start.y));
  std::size_t i = 0;
  for (VEC v : elements) {
    if (++i == elements.size()) v.flags |= VT_END;
    list.AddVec(v);
  }
}

// The unit square from the origin, counter-clockwise (y up).
inline void AddSquare(VECLIST& list, float x = 0, float y = 0, float size = 1) {
  AddLoop(list, FPOINT(x, y),
          {Line(x + size, y), Line(x + size, y + size), Line(x, y + size), Line(x, y)});
}

// Sets a setting for the life of the object and makes the geometry read it.
class ScopedGeometrySetting {
 public:
  ScopedGeometrySetting(const char* key, const char* value) : key_(key) {
    CurrentSettingsStore->SetString(key, value);
    ReloadGeometrySettings();
  }
  ~ScopedGeometrySetting() {
    CurrentSettingsStore->SetString(key_, nullptr);
    ReloadGeometrySettings();
  }

 private:
  const char* key_;
};
