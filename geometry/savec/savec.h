// SAVEC: one stand-alone outline segment, a straight line, circular arc or
// cubic Bezier taken out of a vector list together with the flag word of the
// element it came from and the bookkeeping of the code that walks outlines
// one segment at a time (outlining, neon routing, LED channel analysis,
// stroke widths). Unlike a VEC, a segment carries its own start point.
//
// The kind is decided by testing VT_LINE, then VT_ARC, then VT_BEZIER; a
// segment with none of them has no kind, and each operation says what it
// does with one. Angles are radians; directions lie in 0..2pi, turns in
// -pi..pi, positive to the left. The record is a plain value that copies as
// a whole; the element pointers point into the list it was built from and
// are valid only while that list is unchanged.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/curves/arc.h"
#include "geometry/curves/bez.h"
#include "geometry/dpoint.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "geometry/curves/lineseg.h"
#include "geometry/vec.h"
#include "platform/windows/WinTypes.h"

// Bit of SAVEC::marks: the segment is a corner arc that turns against the
// side of the offset.
constexpr DWORD SAVEC_MARK_JOIN = 0x1;  // made by a corner join
constexpr DWORD SAVEC_MARK_AGAINST = 0x2;

struct SAVEC {
  DWORD type;             // VT_ word of the source element
  ARC arc;                // valid with VT_ARC
  LINESEG line;           // valid with VT_LINE
  BEZ bez;                // valid with VT_BEZIER
  double param;           // kept by the users of a segment list
  DWORD marks;            // join marks (SAVEC_MARK_JOIN, SAVEC_MARK_AGAINST)
  float joinAngle;        // turn at the start joint, from the previous segment
  VEC* prevElement;       // the element whose end is this segment's start
  VEC* element;           // the element the segment was built from
  VEC elementCopy;        // a part marker entry's copy of the list's marker
  std::int32_t index;     // 1-based position in the list it was built into
  double normal;          // direction from the previous end to the end, + pi/2
  FPOINT sparePoint;      // the end point before an offset (the source corner)
  std::uint16_t trailer;  // copied with the record

  // Type 0, a line part of two (0, 0) points, everything else zero.
  SAVEC();

  // Constructors of the kinds: the type word becomes the kind alone.
  void SetLine(const LINESEG& l);
  void SetArc(const ARC& a);
  // The segment that the element draws from the previous element's end; the
  // type word is the element's with VT_START added when prev starts a loop.
  // The bookkeeping fields are zero. prev is needed for the drawable kinds.
  void SetFromVecs(const VEC* prev, const VEC& v);

  bool IsKind(DWORD bits) const { return (type & bits) != 0; }
  bool IsLine() const { return (type & VT_LINE) != 0; }
  bool IsArc() const { return (type & VT_ARC) != 0; }
  bool IsBezier() const { return (type & VT_BEZIER) != 0; }
  bool HasKind() const { return (type & (VT_LINE | VT_ARC | VT_BEZIER)) != 0; }

  // Points. A segment of no kind leaves the output point as it was passed
  // (the double forms give (0, 0)).
  FPOINT& StartPoint(FPOINT& out) const;
  FPOINT& EndPoint(FPOINT& out) const;
  DPOINT StartPointD() const;
  DPOINT EndPointD() const;

  // Directions. A segment of no kind is traced and answers 10,000,000.
  double StartTangentAngle() const;
  double EndTangentAngle() const;
  // The turn from this segment into the next one.
  double JoinAngle(const SAVEC& next) const;

  // Measures, sampling and tests.
  double GetLength() const;
  // Lines and arcs grow the rectangle given (or the inverted rectangle when
  // none is); left and right are then widened by 0.001.
  FRECT& GetBounds(FRECT& out, FRECT* grow = nullptr) const;
  FPOINT& PointAtDistance(FPOINT& out, double d) const;
  // The points that follow the start point: a line's end, an arc's chord
  // points at the angle step, a Bezier halved to the depth floor(sqrt(depth)).
  int AppendPoints(std::vector<FPOINT>& points, int depth, double angleStep) const;
  FPOINT& ClosestPoint(FPOINT& out, const FPOINT& p) const;

  // Changes.
  void SetStartPoint(const FPOINT& p);
  void SetEndPoint(const FPOINT& p);
  // The same, but an arc that the refit turned the other way round gets its
  // sweep moved by a full turn back to its old direction.
  void SetStartPointKeepTurn(const FPOINT& p);
  void SetEndPointKeepTurn(const FPOINT& p);
  void MoveStartPoint(const FPOINT& p, bool useFraction, double fraction);
  void MoveEndPoint(const FPOINT& p, bool useFraction, double fraction);
  void SwapEnds();
  // Sideways by d, positive to the left of the direction of travel.
  void Offset(double d);
  // Gives a line or arc the length; atEnd keeps the end instead of the start.
  void Extend(float length, BYTE atEnd);

  // Crossings. Lines count as infinite lines through their end points unless
  // said otherwise; an arc counts as its whole circle.
  // The crossing of this line with the other line; null when parallel.
  FPOINT* CrossLines(FPOINT& out, const SAVEC& other) const;
  // The crossing within both lines and not at an end point they share.
  FPOINT* CrossSegments(FPOINT& out, const SAVEC& other) const;
  // The crossings of the line with this arc's circle, the one nearer the
  // reference first (and the other second when both are asked for); null
  // when the line misses the circle.
  FPOINT* IntersectLineArc(FPOINT out[2], const SAVEC& line, float refX, float refY,
                           bool both) const;
  // True when the two segments meet within the tolerance (IntersectSavecs
  // with that margin), with the meeting point; of two, the one nearer this
  // segment's end. A Bezier counts as the line through its ends.
  bool Intersect(FPOINT& out, const SAVEC& other, double tolerance) const;
  // Every crossing (0, 1 or 2) of this line or arc with the other one,
  // within the margin of each line's box (IntersectSavecs, both tested).
  int IntersectPoints(FPOINT out[2], const SAVEC& other, double margin) const;

 private:
  void KeepTurn(double oldSweep);
  void RefitArcStart(const FPOINT& p);
  void RefitArcEnd(const FPOINT& p);
};

// The crossings of two circles, the one nearer the reference first (and
// the other second when both are asked for); null when they do not cross.
FPOINT* IntersectArcs(FPOINT out[2], const CIRCLE& first, const CIRCLE& second, float refX,
                      float refY, bool both);

// The crossings (0, 1 or 2) of two line or arc segments: a crossing counts
// when it lies in each line's bounding box grown by the margin and within
// each arc's sweep. Mode 0 stops at the first crossing, mode 1 also tests
// the second. Beziers give none.
int IntersectSavecs(FPOINT out[2], const SAVEC& a, const SAVEC& b, int mode, double margin);
