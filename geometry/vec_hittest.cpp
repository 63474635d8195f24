// Hit testing of vector elements: which part of an element a click hits.
#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/GeometrySettings.h"
#include "geometry/RectTests.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "geometry/curves/bez.h"
#include "geometry/vec.h"

namespace {

void SetDistance(float* out, double d) {
  if (out) *out = static_cast<float>(d);
}

// The distance from the point to the foot of its perpendicular on the line
// through a and b.
double PerpendicularDistance(const FPOINT& point, const FPOINT& a, const FPOINT& b) {
  return point.DistanceTo(point.ProjectedOntoLine(a, b));
}

// The body tests shared by both hit tests. bezierGrowth is the margin of
// the Bezier's control box in tolerances; distanceScale doubles the
// distances out of lines and arcs for the full hit test. endZone is the
// line's end-node zone, or 0 for none.
int HitBody(const VEC& e, const FPOINT& start, const FPOINT& point, double t, double endZone,
            double distanceScale, double bezierGrowth, float* distance, bool lineNearNode) {
  if (e.flags & VT_LINE) {
    double dl = PerpendicularDistance(point, start, e.end);
    SetDistance(distance, distanceScale * dl);
    if (dl < t &&
        IsPointInSegmentBox(point, start.x, start.y, e.end.x, e.end.y, static_cast<float>(t))) {
      if (lineNearNode || endZone == 0) return SEL_LINE;
      return point.DistanceTo(e.end) > endZone ? SEL_LINE : SEL_NODE;
    }
    return SEL_NONE;
  }
  if (e.flags & VT_ARC) {
    const FPOINT c = e.GetCentre();
    double dr = std::fabs(point.DistanceTo(c) - e.end.DistanceTo(c));
    if (!(t > dr)) return SEL_NONE;
    ARC arc = e.ToArc(start);
    SetDistance(distance, distanceScale * dr);
    bool fullCircle = arc.start == arc.end && arc.sweep != 0;
    if (fullCircle || IsAngleBetween(c.AngleTo(point), arc.start, arc.end, arc.sweep))
      return SEL_ARC;
    return SEL_NONE;
  }
  if (e.flags & VT_BEZIER) {
    const BEZ* bez = GetSharedBEZ(start, e);
    float g = static_cast<float>(bezierGrowth * t);
    float left = std::min({bez->p0.x, bez->p1.x, bez->p2.x, bez->p3.x}) - g;
    float right = std::max({bez->p0.x, bez->p1.x, bez->p2.x, bez->p3.x}) + g;
    float bottom = std::min({bez->p0.y, bez->p1.y, bez->p2.y, bez->p3.y}) - g;
    float top = std::max({bez->p0.y, bez->p1.y, bez->p2.y, bez->p3.y}) + g;
    if (point.x < left || point.x > right || point.y < bottom || point.y > top) return SEL_NONE;
    FPOINT samples[kBezChordLimit + 1];
    int count = bez->Flatten(bez->ChordCount(GetBezMaxChords(), 0), samples);
    for (int i = 0; i + 1 < count; ++i) {
      const FPOINT& a = samples[i];
      const FPOINT& b = samples[i + 1];
      double dc = PerpendicularDistance(point, a, b);
      SetDistance(distance, dc);
      if (dc < t && IsPointInSegmentBox(point, a.x, a.y, b.x, b.y, static_cast<float>(t))) {
        TraceMsg("SEL_BEZIER (%.3f < %.3f)", dc, t);
        return SEL_BEZIER;
      }
    }
  }
  return SEL_NONE;
}

}  // namespace

int VEC::HitTest(const FPOINT& point, float tolerance, const VEC* prev, float* distance,
                 const FRECT* clip, DWORD hitFlags) const {
  double t = std::fabs(tolerance);
  double nodeTolerance = tolerance < 0 ? t : 1.5 * t;
  double endZone = tolerance < 0 ? t : 3 * t;

  if ((hitFlags & HT_NO_STARTS) && IsStart()) return SEL_NONE;
  if (IsNewPart() || (flags & VT_NEONTUBE)) return SEL_NONE;

  double d = point.DistanceTo(end);
  if (d < nodeTolerance && !(hitFlags & HT_NO_NODES)) {
    // Loop starts win over the nodes they share a point with.
    SetDistance(distance, (flags & VT_NEONDOUBLEBACK) ? 0.0 : IsStart() ? d / 3 : d);
    return SEL_NODE;
  }
  if (hitFlags & HT_NODES_ONLY) return SEL_NONE;
  if (!prev) return SEL_NONE;
  // That node belongs to the previous element.
  if (point.DistanceTo(prev->end) < t) return SEL_NONE;

  if (clip) {
    FRECT bounds = FRECT::Inverted();
    AddToBounds(bounds, end);
    AddToBounds(bounds, prev->end);
    if (!FRECT_Overlaps(bounds, *clip)) return SEL_NONE;
  }

  if ((flags & VT_BEZIER) && !(flags & (VT_LINE | VT_ARC)) && (hitFlags & HT_CONTROL_POINTS)) {
    const BEZ* bez = GetSharedBEZ(prev->end, *this);
    double d1 = point.DistanceTo(bez->p1);
    if (d1 < t) {
      TraceMsg("SEL_BEZIER_CP2");
      SetDistance(distance, d1);
      return SEL_BEZIER_CP2;
    }
    double d2 = point.DistanceTo(bez->p2);
    if (d2 < t) {
      TraceMsg("SEL_BEZIER_CP3");
      SetDistance(distance, d2);
      return SEL_BEZIER_CP3;
    }
    return SEL_NONE;
  }
  return HitBody(*this, prev->end, point, t, endZone, 2.0, 1.1, distance,
                 (hitFlags & HT_LINE_NEAR_NODE) != 0);
}

int VEC::HitTestSegment(const FPOINT& point, float tolerance, const VEC* prev,
                        float* distance) const {
  if (IsNewPart() || (flags & VT_NEONTUBE) || TypeCount() > 1) return SEL_NONE;
  if (!prev) return SEL_NONE;
  double t = 2.0 * std::fabs(tolerance);
  return HitBody(*this, prev->end, point, t, 0, 1.0, 1.0, distance, true);
}

bool VEC::DistanceWithin(const FPOINT& point, double tolerance, const VEC* prev,
                         float* distance) const {
  // The segment test reaches twice its tolerance.
  float found = 0;
  if (HitTestSegment(point, static_cast<float>(std::fabs(tolerance) / 2), prev, &found) == SEL_NONE)
    return false;
  if (distance) *distance = found;
  return true;
}
