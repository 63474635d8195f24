// The element that an outline segment describes.
#include "geometry/vec.h"
#include "geometry/savec/savec.h"

void VEC::FromSAVEC(const SAVEC& segment) {
  if (segment.IsLine()) {
    *this = VEC(segment.type | VT_LINE, segment.line.end.x, segment.line.end.y);
  } else if (segment.IsArc()) {
    SetFromArc2(&segment.arc);
    // Assigned after the setter, so the segment's type bits replace whatever flags it left.
    flags = segment.type | VT_ARC;
  } else if (segment.IsBezier()) {
    SetBezier(segment.bez.p1, segment.bez.p2, segment.bez.p3);
    flags = segment.type | VT_BEZIER;
  } else {
    // A segment of no known kind becomes a line; line.end stands if EndPoint writes nothing.
    FPOINT e = segment.line.end;
    segment.EndPoint(e);
    *this = VEC(segment.type | VT_LINE, e.x, e.y);
  }
}
