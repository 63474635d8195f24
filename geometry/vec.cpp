/*
 * Builds, measures, edits, stores and describes single path elements, each a 28-byte node that
 * holds its end but not its start. Because of that, most geometry takes the previous element or
 * its end point, and callers must pass it as it was before their own edit moves it. Arcs pass
 * through a temporary ARC made by ToArc, are changed there or re-fitted through three points, and
 * are written back as centre, end and signed sweep. Sweep, first control point, part width, colour
 * and housing data share the same eight bytes, so the flag word must be checked before any of them
 * is read.
 */
#include "geometry/vec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/GeometrySettings.h"
#include "geometry/Primitives.h"
#include "geometry/VecText.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Arcs.h"
#include "geometry/curves/Lines.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "platform/files/Archive.h"
#include "platform/files/ByteOrder.h"

void VEC::SetBezier(const FPOINT& cp1, const FPOINT& cp2, const FPOINT& endPt) {
  *this = VEC(VT_BEZIER, endPt.x, endPt.y);
  // The assignment above has zeroed both payload fields, so the control points go in after it. A
  // cp2 that refers to this element's own aux would already read as zero here.
  aux = cp2;
  SetCP1(cp1);
}

void VEC::SetFromArc(const ARC& arc) {
  FPOINT e = arc.GetEndPoint();
  *this = VEC(VT_ARC, e.x, e.y);
  // No radius is stored: it is the distance from centre to end, so these three values are enough
  // to rebuild the arc once the start is known.
  aux = arc.centre;
  SetSweep(arc.sweep);
}

void VEC::SetFromArc2(const ARC* arc) { SetFromArc(*arc); }

void VEC::SetArc(const FPOINT& endPt, const FPOINT& centre, double sweep, DWORD type) {
  *this = VEC(type | VT_ARC, endPt.x, endPt.y);
  aux = centre;
  SetSweep(sweep);
}

void VEC::SetArcFrom3Points(const FPOINT& start, const FPOINT& middle, const FPOINT& endPt,
                            DWORD type) {
  ARC arc(start, middle, endPt);
  // Radius 0 is the sign of collinear points. Both outcomes strip the opposite kind bit from type,
  // so a caller may pass the flags of an element that was a line or an arc.
  if (arc.radius == 0) {
    *this = VEC((type | VT_LINE) & ~VT_ARC, endPt.x, endPt.y);
    return;
  }
  SetArc(endPt, arc.centre, arc.sweep, type & ~VT_LINE);
}

void VEC::SetArcOrLine(const FPOINT& start, const FPOINT& middle, const FPOINT& endPt, DWORD type) {
  ARC arc = pARCl(start, middle, endPt);
  // With both kind bits removed first, exactly one of them is set by the branch taken below.
  DWORD base = type & ~(VT_LINE | VT_ARC);
  if (arc.radius != 0 && arc.radius < kInfinite) {
    SetArc(endPt, arc.centre, arc.sweep, base);
  } else {
    *this = VEC(base | VT_LINE, endPt.x, endPt.y);
  }
}

void VEC::MakeTangentArc(double angle, const FPOINT& start, const FPOINT& endPt,
                         bool angleIsRadius) {
  // The centre lies where the radius line through start meets the perpendicular bisector of the
  // chord; kInfinite stands for a vertical slope. Example: from (0,0) at angle 0 to (2,2), the
  // radius is vertical and the bisector runs through (1,1) with slope -1, so the centre is (0,2)
  // and the radius 2.
  double s = std::tan(angle);
  double radiusSlope = angleIsRadius ? s : (s == 0 ? kInfinite : -1 / s);
  double chordSlope = LineSlope(start.x, start.y, endPt.x, endPt.y);
  double bisectorSlope = chordSlope == 0 ? kInfinite : -1 / chordSlope;
  FPOINT centre;
  // Equal slopes mean the wanted direction runs along the chord itself: the two lines are
  // parallel, no centre exists and the result is a straight line.
  if (radiusSlope == bisectorSlope ||
      !LineSlopeIntersection(centre, start, radiusSlope, ::MidPoint(start, endPt), bisectorSlope)) {
    *this = VEC(VT_LINE, endPt.x, endPt.y);
    TraceMsg("Creating line...");
    return;
  }
  double startAngle = centre.AngleTo(start);
  double endAngle = centre.AngleTo(endPt);
  ARC arc;
  arc.centre = centre;
  arc.radius = centre.DistanceTo(endPt);
  arc.start = startAngle;
  arc.end = endAngle;
  // End minus start gives a counterclockwise arc a positive sweep. The difference is wrapped, so
  // the arc never exceeds half a turn; in the example above it runs from 3pi/2 to 0, a sweep of
  // pi/2.
  arc.sweep = AngleDifference(endAngle, startAngle);
  SetFromArc(arc);
}

void VEC::LineToBezier(const FPOINT& start) {
  // Control points at one and two thirds of the chord make the Bezier trace the same straight
  // line: (0,0) to (9,0) gets (3,0) and (6,0). Only the kind bit is exchanged, so the element's
  // other marks survive.
  double a = start.AngleTo(end);
  float third = static_cast<float>(start.DistanceTo(end) / 3);
  FPOINT cp1 = start.PlusPolar(FPOLAR(a, third));
  FPOINT cp2 = end.PlusPolar(FPOLAR(a, -third));
  flags = (flags & ~VT_LINE) | VT_BEZIER;
  aux = cp2;
  SetCP1(cp1);
}

void VEC::ArcToBezier(const FPOINT& start) {
  // Sweep and centre must be read before the control points are written, since those overwrite the
  // same fields.
  double sweep = GetSweep();
  ARC arc = ArcFromPoints(start, end, aux, sweep);
  // Both tangents point from their end point into the curve: along the turn at the start, against
  // it at the end.
  double startTangent = sweep > 0 ? arc.start + kHalfPi : arc.start - kHalfPi;
  double endTangent = sweep > 0 ? arc.end - kHalfPi : arc.end + kHalfPi;
  // The handle length grows in proportion to the sweep and the radius: a quarter turn of radius
  // 100 gives 100 / 2 * 1.08 = 54.
  float handle = static_cast<float>(std::fabs(sweep) * arc.radius / kPi * 1.08);
  FPOINT cp1 = start.PlusPolar(FPOLAR(startTangent, handle));
  FPOINT cp2 = end.PlusPolar(FPOLAR(endTangent, handle));
  flags = (flags & ~VT_ARC) | VT_BEZIER;
  aux = cp2;
  SetCP1(cp1);
}

void VEC::InitHousing(WORD kind, WORD attachment, DWORD value) {
  *this = VEC(VT_HOUSING_WORD, 0, 0);
  SetHousingWord(static_cast<WORD>(kind | attachment));
  // The value starts right behind the 16-bit kind word, at byte 22 of the element, and is
  // therefore unaligned; hence the bytewise write.
  PutLE32(last + 2, value);
}

int VEC::TypeCount() const {
  return ((flags & VT_START) != 0) + ((flags & VT_LINE) != 0) + ((flags & VT_ARC) != 0) +
         ((flags & VT_BEZIER) != 0);
}

double VEC::GetSweep() const { return GetDoubleLE(last); }
void VEC::SetSweep(double sweep) { PutDoubleLE(last, sweep); }
FPOINT VEC::GetCP1() const { return FPOINT(GetFloatLE(last), GetFloatLE(last + 4)); }
void VEC::SetCP1(const FPOINT& p) {
  PutFloatLE(last, p.x);
  PutFloatLE(last + 4, p.y);
}
DWORD VEC::GetColor() const { return GetLE32(last); }
void VEC::SetColor(DWORD color) { PutLE32(last, color); }

WORD VEC::GetHousingWord() const { return GetLE16(last); }
void VEC::SetHousingWord(WORD word) { PutLE16(last, word); }

void VEC::SetHousingKind(WORD kind, DWORD value) {
  // Attachment and tube bits outlive a change of kind: word 0x0021 with new kind 0x0004 keeps
  // 0x0020 and becomes 0x0024.
  SetHousingWord(static_cast<WORD>(kind | (GetHousingWord() & NH_KEEP_ON_KIND)));
  PutLE32(last + 2, value);
}

// The flag test matters because in other elements these bytes are part of a sweep, a control point
// or a colour.
DWORD VEC::GetHousingValue() const { return IsNeonHousing() ? GetLE32(last + 2) : 0; }

void VEC::SetHousingAttach(WORD bits) {
  // 0xFFCF is the complement of NH_ATTACH_MASK, so both attachment bits are replaced together and
  // passing 0 detaches the housing on both sides.
  SetHousingWord(static_cast<WORD>(bits | (GetHousingWord() & 0xFFCF)));
}

void VEC::ToBytes(BYTE out[kStoredSize]) const {
  PutLE32(out, flags);
  PutFloatLE(out + 4, end.x);
  PutFloatLE(out + 8, end.y);
  PutFloatLE(out + 12, aux.x);
  PutFloatLE(out + 16, aux.y);
  // The last field is already a little-endian image and is copied as it stands, whatever the
  // element's kind.
  std::memcpy(out + 20, last, sizeof last);
}

// The inverse of ToBytes: the offsets in the two must change together, and with them the format of
// stored elements.
VEC VEC::FromBytes(const BYTE in[kStoredSize]) {
  VEC v;
  v.flags = GetLE32(in);
  v.end = FPOINT(GetFloatLE(in + 4), GetFloatLE(in + 8));
  v.aux = FPOINT(GetFloatLE(in + 12), GetFloatLE(in + 16));
  std::memcpy(v.last, in + 20, sizeof v.last);
  return v;
}

void VEC::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Store(ar);
    return;
  }
  BYTE bytes[kStoredSize];
  ar.Read(bytes, kStoredSize);
  *this = FromBytes(bytes);
}

void VEC::Store(CArchive& ar) const {
  BYTE bytes[kStoredSize];
  ToBytes(bytes);
  ar.Write(bytes, kStoredSize);
}

const char* VEC::Dump(const VEC* v, bool lineEnd) {
  static char ring[9][500];
  static int slot = 0;
  // Each call takes a slot, even for a null element, so a returned text stays valid for eight
  // further calls and is overwritten by the ninth.
  char* buf = ring[slot];
  slot = (slot + 1) % 9;
  buf[0] = '\0';
  if (!v) return buf;
  char detail[300] = "";
  // The part marker is recognised by its whole flag word and keeps its bottom and top where an arc
  // keeps its centre. Starts and lines leave the detail text empty.
  if (v->IsNewPart()) {
    std::snprintf(detail, sizeof detail, "handle %13f %13f  bottom %f  top %f  width %f", v->end.x,
                  v->end.y, v->GetBottom(), v->GetTop(), v->GetWidth());
  } else if (v->flags & VT_ARC) {
    std::snprintf(detail, sizeof detail, "center %13f %13f  delta %f", v->aux.x, v->aux.y,
                  v->GetSweep());
  } else if (v->flags & VT_BEZIER) {
    FPOINT cp1 = v->GetCP1();
    std::snprintf(detail, sizeof detail, "cp2 %f,%f  cp3 %f,%f", cp1.x, cp1.y, v->aux.x, v->aux.y);
  }
  std::snprintf(buf, 500, " %-25s  %13f %13f  %s%s", VECTypeText(v, false, false), v->end.x,
                v->end.y, detail, lineEnd ? "\r\n" : "");
  return buf;
}

// ---- Tangents, measures and bounds ----------------------------------------

namespace {

// The tangent of an arc at a point of its circle: the radius direction
// turned a quarter towards the sweep.
double ArcTangentAt(const FPOINT& centre, const FPOINT& p, double sweep) {
  return AddAngles(centre.AngleTo(p), sweep > 0 ? kHalfPi : -kHalfPi);
}

inline void Include(FRECT& r, const FPOINT& p) {
  r.left = std::min(r.left, p.x);
  r.right = std::max(r.right, p.x);
  r.bottom = std::min(r.bottom, p.y);
  r.top = std::max(r.top, p.y);
}

constexpr double kCorruptLimit = 5000000.0;

// ARC::IsPointInSweep for a point straight right of, above, left of or
// below the centre: its direction is exactly 0, pi/2, pi or 3pi/2
// (FPOINT::AngleTo gives those for a shared y or x), so no arc tangent is
// needed.
bool InSweep(const ARC& arc, const FPOINT& p) {
  const FPOINT& c = arc.centre;
  double angle;
  // A point exactly on the centre has no direction; it falls through to the second case and counts
  // as straight above.
  if (p.y == c.y && p.x != c.x) {
    angle = p.x > c.x ? 0.0 : kPi;
  } else if (p.x == c.x) {
    angle = p.y >= c.y ? kHalfPi : kThreeHalfPi;
  } else {
    angle = c.AngleTo(p);
  }
  return IsAngleBetween(angle, arc.start, arc.end, arc.sweep);
}

}  // namespace

double VEC::GetEndTangent(const VEC* prev) const {
  if (flags & VT_LINE) return prev ? prev->end.AngleTo(end) : 0.0;
  if (flags & VT_ARC) return ArcTangentAt(aux, end, GetSweep());
  if (flags & VT_BEZIER) {
    FPOINT cp2 = GetCP2();
    // A control point lying on the end gives no direction, so the tangent is taken from the other
    // control point.
    return cp2 == end ? GetCP1().AngleTo(end) : cp2.AngleTo(end);
  }
  return kNoDirection;
}

double VEC::GetStartTangentOfNext(const VEC* next) const {
  if (!next) return kNoDirection;
  // For a loop start the result is the direction of the jump from this end to the new loop's first
  // point.
  if (next->flags & (VT_START | VT_LINE)) return end.AngleTo(next->end);
  if (next->flags & VT_ARC) return ArcTangentAt(next->aux, end, next->GetSweep());
  if (next->flags & VT_BEZIER) {
    FPOINT cp1 = next->GetCP1();
    return cp1 == end ? end.AngleTo(next->GetCP2()) : end.AngleTo(cp1);
  }
  return kNoDirection;
}

double VEC::JointAngle(const VEC* prev, const VEC* next, int mode) const {
  double e = GetEndTangent(prev);
  double s = GetStartTangentOfNext(next);
  // Example: arriving at 0 and leaving at pi/2, a left turn, gives pi/2 in mode 0, pi/2 in mode 20
  // and -pi/2 in any other mode.
  if (mode == 0) return std::fabs(AngleDifference(e, s));
  if (mode == 20) return AngleDifference(s, e);
  return AngleDifference(e, s);
}

DWORD VEC_SetTangentFlag(VEC* node, const VEC* prev, const VEC* next) {
  if (!node || !prev || !next) {
    TraceMsg("VEC_SetTangentFlag(): NULL");
    return 0;
  }
  if (node->JointAngle(prev, next, 0) < GetTangencyRadians()) {
    node->flags |= VT_TANGENT;
  } else {
    node->flags &= ~VT_TANGENT;
  }
  return node->flags & VT_TANGENT;
}

ARC VEC::ToArc(const FPOINT& start) const {
  ARC arc;
  arc.InitFromPoints(start, end, aux, GetSweep());
  return arc;
}

float VEC::Length(const FPOINT& start) const {
  if (flags & VT_ARC) return ToArc(start).GetLength();
  if (flags & (VT_LINE | VT_BEZIER)) return static_cast<float>(start.DistanceTo(end));
  return 0;
}

FPOINT VEC::MidPoint(const VEC* prev) const {
  if (flags & VT_START) return end;
  if (!prev) return end;
  if (flags & VT_LINE) return ::MidPoint(prev->end, end);
  if (flags & VT_ARC) return ToArc(prev->end).GetMidPoint();
  // This is the point at parameter 0.5, which need not halve the curve's length.
  if (flags & VT_BEZIER) return BEZ::FromVec(prev->end, *this).PointAt(0.5);
  return end;
}

void VEC::NearestPoint(const FPOINT& start, const FPOINT& p, FPOINT& out) const {
  if (flags & VT_LINE) {
    // The foot is found by crossing the line with a perpendicular through p: for (0,0) to (10,0)
    // and p (3,4), the helper line runs from (3,1004) to (3,-996) and meets it at (3,0).
    double across = AddAngles(start.AngleTo(end), kHalfPi);
    FPOINT a = p.PlusPolar(FPOLAR(across, 1000.0f));
    FPOINT b = p.PlusPolar(FPOLAR(across, -1000.0f));
    out = LineIntersection(start, end, a, b);
  } else if (flags & VT_ARC) {
    out = aux.PlusPolar(FPOLAR(aux.AngleTo(p), static_cast<float>(aux.DistanceTo(end))));
  } else if (flags & VT_BEZIER) {
    // Room for 64 chords: their 64 end points and the start.
    FPOINT samples[65];
    int n = BEZ::FromVec(start, *this).Flatten(64, samples);
    int best = p.NearestIndex(samples, n);
    if (best >= 0) out = samples[best];
  }
}

bool VEC::IsArcCoherent(const VEC* prev, double tolerance) const {
  if (!prev) return false;
  double radius = aux.DistanceTo(end);
  // Turns back from the end by the sweep to find where the arc should begin: centre (0,0), end
  // (0,1) and sweep pi/2 give (1,0), which must match prev's end.
  double startAngle = AddAngles(aux.AngleTo(end), -GetSweep());
  double sx = aux.x + radius * std::cos(startAngle);
  double sy = aux.y + radius * std::sin(startAngle);
  return std::fabs(sx - prev->end.x) < tolerance && std::fabs(sy - prev->end.y) < tolerance;
}

double VEC::MaxDeviation(const FPOINT& start, const VEC& other, const FPOINT& otherStart,
                         int n) const {
  if (n < 2) return 0;
  double total = Length(start);
  std::vector<FPOINT> mine(static_cast<std::size_t>(n)), theirs(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Samples skip the start: a length of 10 with n = 5 is sampled at 2, 4, 6, 8 and 10. Both
    // elements are cut at lengths of this one, so the other may be shortened or extended.
    // SetLength acts on lines and arcs only, so the measure is meaningful just for those.
    double length = total * (i + 1) / n;
    VEC a = *this;
    a.SetLength(start, length, false);
    VEC b = other;
    b.SetLength(otherStart, length, false);
    mine[static_cast<std::size_t>(i)] = a.end;
    theirs[static_cast<std::size_t>(i)] = b.end;
  }
  double worst = 0;
  // Each sample is measured against the other's chord from the same index to the next, so the last
  // index serves only as a chord end.
  for (int i = 0; i + 1 < n; ++i) {
    const FPOINT& p = mine[static_cast<std::size_t>(i)];
    FPOINT foot = p.ProjectedOntoLine(theirs[static_cast<std::size_t>(i)],
                                      theirs[static_cast<std::size_t>(i) + 1]);
    worst = std::max(worst, p.DistanceTo(foot));
  }
  return worst;
}

bool VEC::AddToBounds(FRECT& rect, FPOINT start) const {
  if (IsCorruptVecCheckOn() &&
      (std::fabs(end.x) > kCorruptLimit || std::fabs(end.y) > kCorruptLimit))
    return false;
  if (flags & (VT_START | VT_LINE)) {
    // A loop start draws nothing from the point before it, so the start passed in must not widen
    // the rectangle.
    if (flags & VT_START) start = end;
    if (flags & VT_NEONHOUSING) return true;
    Include(rect, start);
    Include(rect, end);
    return true;
  }
  if (flags & VT_ARC) {
    ARC arc = ToArc(start);
    Include(rect, start);
    Include(rect, end);
    // Without a radius or sweep there are no extremes to test; the two end points already included
    // stand for the element.
    if (arc.radius == 0 || arc.sweep == 0) {
      TraceMsg("INVALID ARC");
      return true;
    }
    float r = static_cast<float>(arc.radius);
    const FPOINT& c = arc.centre;
    // An arc can bulge past its end points only at these four points of its circle. Example:
    // radius 10 about the origin from 45 to 135 degrees has both ends at y 7.07, but its top at y
    // 10.
    FPOINT right(c.x + r, c.y), top(c.x, c.y + r), left(c.x - r, c.y), bottom(c.x, c.y - r);
    // A full turn starts and ends at the same angle, so no extreme lies
    // strictly inside it by the angle test: it has all four.
    bool full = std::fabs(arc.sweep) >= kTwoPi * (1 - 1e-7);
    if (full || InSweep(arc, right)) rect.right = std::max(rect.right, right.x);
    if (full || InSweep(arc, top)) rect.top = std::max(rect.top, top.y);
    if (full || InSweep(arc, left)) rect.left = std::min(rect.left, left.x);
    if (full || InSweep(arc, bottom)) rect.bottom = std::min(rect.bottom, bottom.y);
    return true;
  }
  if (flags & VT_BEZIER) {
    BEZ::FromVec(start, *this).AddToBounds(rect, false);
    return true;
  }
  return true;
}

int VEC::ToPoints(const FPOINT& start, double arcStep, int bezChords,
                  std::vector<FPOINT>& points) const {
  points.clear();
  if (flags & VT_LINE) {
    points.push_back(end);
  } else if (flags & VT_ARC) {
    ARCPOLY poly(ToArc(start), arcStep, false);
    // The last computed chord point is replaced by the stored end, so rounding leaves no gap
    // before the next element.
    points.assign(poly.points, poly.points + poly.count - 1);
    points.push_back(end);
  } else if (flags & VT_BEZIER) {
    BEZ bez = BEZ::FromVec(start, *this);
    int n = bezChords > 0 ? bezChords : bez.ChordCount(GetBezMaxChords(), 0);
    // The start is given, not part of the element: seeded so that the
    // flattening's first sample is left out, then dropped.
    points.push_back(start);
    bez.FlattenToVector(points, n);
    points.erase(points.begin());
  }
  return static_cast<int>(points.size());
}

// ---- Editing ----------------------------------------------------------------

namespace {

constexpr DWORD kTypeBits = VT_START | VT_LINE | VT_ARC | VT_BEZIER;

// The sign of 0 counts as positive.
bool IsNegative(double v) { return v < 0; }

// Keeps an arc re-fitted after one of its ends moved turning the way it
// turned before. A small old arc may change direction (the end was dragged
// across its start); otherwise the new arc runs the long way round. When
// the start moved, only a new arc of more than an eighth of a turn is
// turned round.
double KeepDirection(double oldSweep, double newSweep, bool startMoved) {
  // Example: an old sweep of 270 degrees and a fitted one of -80 give -80 + 360 = 280. A fitted
  // -40 stays as it is when the start moved, but becomes 320 when the end did.
  if (IsNegative(oldSweep) == IsNegative(newSweep)) return newSweep;
  if (std::fabs(oldSweep) < kHalfPi) return newSweep;
  if (startMoved && std::fabs(newSweep) <= kQuarterPi) return newSweep;
  return IsNegative(newSweep) ? newSweep + kTwoPi : newSweep - kTwoPi;
}

}  // namespace

// Re-makes the arc through the three points keeping its marks; collinear
// points make it a line. The new sweep keeps the old direction.
static void RefitArc(VEC& v, const FPOINT& start, const FPOINT& through, const FPOINT& newEnd,
                     double oldSweep, bool startMoved) {
  // The type bits are dropped so that the fit can choose between arc and line. newEnd may be the
  // element's own end, as in SetStartPoint: it is rewritten with the same value.
  v.SetArcFrom3Points(start, through, newEnd, v.flags & ~kTypeBits);
  // After a collapse to a line there is no sweep to correct.
  if (v.flags & VT_ARC) v.SetSweep(KeepDirection(oldSweep, v.GetSweep(), startMoved));
}

void VEC::SetEndPoint(const FPOINT& newEnd, const VEC* prev, const FPOINT* through) {
  if (!(flags & VT_ARC)) {
    if (flags & (VT_START | VT_LINE | VT_BEZIER)) end = newEnd;
    return;
  }
  if (!prev) return;
  ARC old = ToArc(prev->end);
  // A through point a twentieth of the way along, 4.5 degrees into a quarter turn, holds the arc
  // close to its old course at the start while the end moves. prev must still end at the old
  // start.
  FPOINT t = through ? *through : old.PointAtAngle(AddAngles(old.start, old.sweep / 20));
  RefitArc(*this, prev->end, t, newEnd, old.sweep, false);
}

void VEC::SetEndPointKeepMid(const FPOINT& newEnd, const VEC* prev, const FPOINT* through) {
  if (!(flags & VT_ARC)) {
    if (flags & (VT_START | VT_LINE | VT_BEZIER)) end = newEnd;
    return;
  }
  if (!prev) return;
  ARC old = ToArc(prev->end);
  // Fitting through the old midpoint keeps the middle of the arc in place, where SetEndPoint keeps
  // its beginning.
  FPOINT t = through ? *through : old.PointAtAngle(AddAngles(old.start, old.sweep / 2));
  RefitArc(*this, prev->end, t, newEnd, old.sweep, false);
}

void VEC::SetEndPointWithArc(const FPOINT& newEnd, const FPOINT& start, const ARC* oldArc) {
  if (!(flags & VT_ARC)) {
    if (flags & (VT_START | VT_LINE | VT_BEZIER)) end = newEnd;
    return;
  }
  if (!oldArc) return;
  // The old shape comes from oldArc instead of prev, so this also works once the previous element
  // has already been moved.
  FPOINT t = oldArc->PointAtAngle(AddAngles(oldArc->start, oldArc->sweep / 20));
  RefitArc(*this, start, t, newEnd, oldArc->sweep, false);
}

bool VEC::SetStartPoint(const FPOINT& newStart, const VEC* prev, const FPOINT* through,
                        bool force) {
  if (prev && !force && prev->end == newStart) return false;
  // True is returned for elements that need no change too: it says that the new start differs from
  // prev's end or was forced, not that the arc was re-fitted.
  if (!(flags & VT_ARC) || !prev) return true;
  ARC old = ToArc(prev->end);
  // Mirrors SetEndPoint: the through point lies a twentieth of the sweep before the end, so the
  // arc keeps its course there.
  FPOINT t = through ? *through : old.PointAtAngle(AngleDifference(old.end, old.sweep / 20));
  RefitArc(*this, newStart, t, end, old.sweep, true);
  return true;
}

void VEC::SetStartPointWithArc(const FPOINT& newStart, const ARC& oldArc) {
  if (!(flags & VT_ARC)) return;
  FPOINT t = oldArc.PointAtAngle(AngleDifference(oldArc.end, oldArc.sweep / 20));
  RefitArc(*this, newStart, t, end, oldArc.sweep, true);
}

namespace {

// Colour elements carry no geometry; part markers only a handle point.
bool IsColourElement(const VEC& v) { return v.flags == 0; }

FPOINT Scaled(const FPOINT& p, double fx, double fy) {
  return FPOINT(static_cast<float>(p.x * fx), static_cast<float>(p.y * fy));
}

}  // namespace

void VEC::Offset(const FPOINT& d, bool moveMarkers, const VEC* prev, const FPOINT* through) {
  if (IsColourElement(*this)) return;
  if (IsNewPart()) {
    if (moveMarkers) end = FPOINT(end.x + d.x, end.y + d.y);
    return;
  }
  FPOINT newEnd(end.x + d.x, end.y + d.y);
  // With prev only the end moves and the start stays, so an arc is re-fitted. Without it the whole
  // element shifts, centre and control points included, and the sweep stays valid provided the
  // start shifts by the same amount.
  if (prev) {
    SetEndPointKeepMid(newEnd, prev, through);
    return;
  }
  end = newEnd;
  if (flags & (VT_ARC | VT_BEZIER)) aux = FPOINT(aux.x + d.x, aux.y + d.y);
  if (flags & VT_BEZIER) {
    FPOINT cp1 = GetCP1();
    SetCP1(FPOINT(cp1.x + d.x, cp1.y + d.y));
  }
}

void VEC::ScaleXY(double sx, double sy) {
  if (IsColourElement(*this) || IsNewPart()) return;
  end = Scaled(end, sx, sy);
  if (flags & (VT_ARC | VT_BEZIER)) aux = Scaled(aux, sx, sy);
  if (flags & VT_BEZIER) SetCP1(Scaled(GetCP1(), sx, sy));
  // Mirroring one axis reverses the turn: factors -1 and 1 make a sweep of pi/2 into -pi/2. Zero
  // counts as positive in IsNegative, so it is excluded explicitly.
  if ((flags & VT_ARC) && IsNegative(sx) != IsNegative(sy) && sx != 0 && sy != 0)
    SetSweep(-GetSweep());
}

void VEC::Scale(double factor) {
  if (IsColourElement(*this) || IsNewPart()) return;
  end = Scaled(end, factor, factor);
  // The sweep needs no change even for a negative factor: scaling both axes by it amounts to a
  // half turn, which keeps the turning direction.
  if (flags & (VT_ARC | VT_BEZIER)) aux = Scaled(aux, factor, factor);
  if (flags & VT_BEZIER) SetCP1(Scaled(GetCP1(), factor, factor));
}

void VEC::Rotate(double angle, const FPOINT& centre) {
  if (IsColourElement(*this)) return;
  end.RotateAround(centre, angle);
  // A marker's handle point turns with the path, but its aux holds bottom and top, which are not a
  // point to rotate.
  if (IsNewPart()) return;
  if (flags & (VT_ARC | VT_BEZIER)) aux.RotateAround(centre, angle);
  if (flags & VT_BEZIER) {
    FPOINT cp1 = GetCP1();
    cp1.RotateAround(centre, angle);
    SetCP1(cp1);
  }
}

// p is the point where the element used to start. An arc keeps its centre and runs back over the
// same circle with the opposite sweep.
void VEC::ReverseTo(const FPOINT& p) {
  if (flags & VT_LINE) {
    end = p;
  } else if (flags & VT_ARC) {
    end = p;
    SetSweep(-GetSweep());
  }
}

void VEC::SetLength(const FPOINT& start, double length, bool byChord) {
  if (flags & VT_LINE) {
    end = start.PlusPolar(FPOLAR(start.AngleTo(end), static_cast<float>(length)));
    return;
  }
  if (!(flags & VT_ARC)) return;
  ARC arc = ToArc(start);
  if (arc.radius == 0) return;
  double sweep;
  if (byChord) {
    // No chord is longer than the diameter: longer lengths give a half turn.
    double ratio = std::clamp(length / (2 * arc.radius), -1.0, 1.0);
    // A chord is 2r * sin(sweep / 2): radius 5 and chord 5 give a ratio of 0.5 and a sweep of
    // pi/3.
    sweep = 2 * std::asin(ratio);
  } else {
    sweep = length / arc.radius;
  }
  // The arc's old direction decides the sign, so a negative length acts like a positive one here,
  // whereas a line would run backwards.
  sweep = IsNegative(arc.sweep) ? -std::fabs(sweep) : std::fabs(sweep);
  arc.SetSweep(sweep);
  // SetFromArc resets the flag word to the bare arc bit, so the marks are saved and put back.
  DWORD oldFlags = flags;
  SetFromArc(arc);
  flags = oldFlags;
}

void VEC::SplitAtPoint(const VEC* prev, const FPOINT& p, VEC& second) {
  if (flags & VT_BEZIER) {
    if (!prev) {
      second = *this;
      return;
    }
    DWORD oldFlags = flags;
    BEZ a, b;
    a.InitFromLine(prev->end, p, 0.4);
    // Both halves are computed before SetBezier overwrites this element's end.
    b.InitFromLine(p, end, 0.4);
    SetBezier(a.p1, a.p2, a.p3);
    flags = oldFlags;
    second.SetBezier(b.p1, b.p2, b.p3);
    second.flags = oldFlags;
    return;
  }
  second = *this;
  // The second half is fitted first, from a copy that still has the whole arc. Shortening this
  // element before the copy would lose the old end.
  second.SetStartPoint(p, prev);
  SetEndPoint(p, prev);
}

bool VEC::SplitAtMidpoint(const VEC* prev, VEC& second) {
  FPOINT mid = MidPoint(prev);
  // An arc whose centre and sweep do not lead back to prev's end is first re-fitted through start,
  // midpoint and end, since both halves are derived from that start.
  if (prev && (flags & VT_ARC) && IsFixIncoherentArcsOn() && !IsArcCoherent(prev, 0.0001)) {
    ARC arc(prev->end, mid, end);
    if (arc.radius != 0) {
      FPOINT e = end;
      SetArc(e, arc.centre, arc.sweep, 0);
      flags = VT_ARC;
    }
  }
  second = *this;
  // The result is false when the midpoint coincides with prev's end, as for an element of no
  // length.
  bool moved = second.SetStartPoint(mid, prev);
  SetEndPoint(mid, prev);
  return moved;
}

bool VEC::SplitArcInHalf(const FPOINT& start, VEC& first, VEC& second) const {
  ARC arc = ToArc(start);
  if (arc.sweep > 10000) {
    TraceMsg("wild delta");
    return false;
  }
  double half = arc.sweep / 2;
  // Both halves keep the centre, and the second keeps the old end. first must not be this element,
  // because second is copied from it afterwards.
  first = *this;
  first.end = arc.GetMidPoint();
  first.SetSweep(half);
  // These marks belong to the original end point, which is now the end of the second half only.
  first.flags &= ~(VT_END | VT_NEWPOLY | VT_SHARP_TURN);
  second = *this;
  second.SetSweep(half);
  TraceMsg(".");
  return true;
}

// Compares bytes, not values: 0.0 and -0.0 differ, and so do payload bytes that the element's kind
// does not use.
bool VEC::Differs(const VEC& other) const { return std::memcmp(this, &other, sizeof(VEC)) != 0; }
