#include "geometry/vec.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/Trace.h"
#include "geometry/Angles.h"
#include "geometry/Arcs.h"
#include "geometry/GeomConstants.h"
#include "geometry/Lines.h"
#include "geometry/Primitives.h"
#include "geometry/VecText.h"
#include "platform/Archive.h"
#include "platform/ByteOrder.h"

void VEC::SetBezier(const FPOINT& cp1, const FPOINT& cp2, const FPOINT& endPt) {
  *this = VEC(VT_BEZIER, endPt.x, endPt.y);
  aux = cp2;
  SetCP1(cp1);
}

void VEC::SetFromArc(const ARC& arc) {
  FPOINT e = arc.GetEndPoint();
  *this = VEC(VT_ARC, e.x, e.y);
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
  if (arc.radius == 0) {
    *this = VEC((type | VT_LINE) & ~VT_ARC, endPt.x, endPt.y);
    return;
  }
  SetArc(endPt, arc.centre, arc.sweep, type & ~VT_LINE);
}

void VEC::SetArcOrLine(const FPOINT& start, const FPOINT& middle, const FPOINT& endPt, DWORD type) {
  ARC arc = pARCl(start, middle, endPt);
  DWORD base = type & ~(VT_LINE | VT_ARC);
  if (arc.radius != 0 && arc.radius < kInfinite) {
    SetArc(endPt, arc.centre, arc.sweep, base);
  } else {
    *this = VEC(base | VT_LINE, endPt.x, endPt.y);
  }
}

void VEC::MakeTangentArc(double angle, const FPOINT& start, const FPOINT& endPt,
                         bool angleIsRadius) {
  double s = std::tan(angle);
  double radiusSlope = angleIsRadius ? s : (s == 0 ? kInfinite : -1 / s);
  double chordSlope = LineSlope(start.x, start.y, endPt.x, endPt.y);
  double bisectorSlope = chordSlope == 0 ? kInfinite : -1 / chordSlope;
  FPOINT centre;
  if (radiusSlope == bisectorSlope ||
      !LineSlopeIntersection(centre, start, radiusSlope, MidPoint(start, endPt), bisectorSlope)) {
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
  arc.sweep = AngleDifference(endAngle, startAngle);
  SetFromArc(arc);
}

void VEC::LineToBezier(const FPOINT& start) {
  double a = start.AngleTo(end);
  float third = static_cast<float>(start.DistanceTo(end) / 3);
  FPOINT cp1 = start.PlusPolar(FPOLAR(a, third));
  FPOINT cp2 = end.PlusPolar(FPOLAR(a, -third));
  flags = (flags & ~VT_LINE) | VT_BEZIER;
  aux = cp2;
  SetCP1(cp1);
}

void VEC::ArcToBezier(const FPOINT& start) {
  double sweep = GetSweep();
  ARC arc = ArcFromPoints(start, end, aux, sweep);
  double startTangent = sweep > 0 ? arc.start + kHalfPi : arc.start - kHalfPi;
  double endTangent = sweep > 0 ? arc.end - kHalfPi : arc.end + kHalfPi;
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
  SetHousingWord(static_cast<WORD>(kind | (GetHousingWord() & NH_KEEP_ON_KIND)));
  PutLE32(last + 2, value);
}

DWORD VEC::GetHousingValue() const { return IsNeonHousing() ? GetLE32(last + 2) : 0; }

void VEC::SetHousingAttach(WORD bits) {
  SetHousingWord(static_cast<WORD>(bits | (GetHousingWord() & 0xFFCF)));
}

void VEC::ToBytes(BYTE out[kStoredSize]) const {
  PutLE32(out, flags);
  PutFloatLE(out + 4, end.x);
  PutFloatLE(out + 8, end.y);
  PutFloatLE(out + 12, aux.x);
  PutFloatLE(out + 16, aux.y);
  std::memcpy(out + 20, last, sizeof last);
}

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
  char* buf = ring[slot];
  slot = (slot + 1) % 9;
  buf[0] = '\0';
  if (!v) return buf;
  char detail[300] = "";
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
