// One element of a vector path. An element is a node with a type: it starts
// a loop at a point, or draws from the end point of the element before it
// to its own end point as a line, a circular arc or a cubic Bezier curve.
// It never stores its start point: every operation that needs it takes the
// previous point explicitly.
//
// In memory and on disk the element is 28 bytes: the flag word, the end
// point, two more 32-bit words and an 8-byte last field whose meaning
// depends on the kind:
//   arc         words: centre            last: signed sweep (double)
//   Bezier      words: 2nd control point last: 1st control point
//   part marker words: bottom, top       last: width (double)
//   new colour  (start element)          last: colour in its first 32 bits
//   neon housing                         last: kind word (16 bits) at byte
//                                              20, housing value at byte 22
// The last field is kept as its little-endian byte image, so the element's
// bytes are the same on every build and are written field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/curves/arc.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CBaseGraphic;
class CRealWnd;
class LIST;
struct SAVEC;

// Flag word bits. Where a bit has two names, the second applies in the
// contexts named (VTP_: vector lists prepared for cutting and plotting).
constexpr DWORD VT_START = 0x00000001;
constexpr DWORD VT_LINE = 0x00000002;
constexpr DWORD VT_ARC = 0x00000004;
constexpr DWORD VT_ARCEND = 0x00000008;
constexpr DWORD VT_END = 0x00000010;
constexpr DWORD VT_CCW = 0x00000020;
constexpr DWORD VT_CW = 0x00000040;
constexpr DWORD VT_NEWPART = 0x00000080;  // the whole word: part marker
constexpr DWORD VT_NEWPOLY = 0x00000080;  // with other bits: new polygon
constexpr DWORD VT_NEONHOUSING = 0x00000100;
constexpr DWORD VTP_NEWFRAME = 0x00000100;
constexpr DWORD VT_NEONTUBE = 0x00000200;
constexpr DWORD VT_BEZIER = 0x00000400;
constexpr DWORD VT_SPECIALBEND = 0x00000800;
constexpr DWORD VT_BLACKOUT = 0x00001000;
constexpr DWORD VTP_TUBENUMBER_START = 0x00001000;
constexpr DWORD VT_TANGENT = 0x00002000;
constexpr DWORD VT_NEONDOUBLEBACK = 0x00004000;
constexpr DWORD VTP_FOREND = 0x00004000;
constexpr DWORD VT_SHARP_TURN = 0x00008000;
constexpr DWORD VT_ENDOMD = 0x00008000;
constexpr DWORD VT_NEONTUBESUPPORT = 0x00010000;
constexpr DWORD VT_DIM_PT = 0x00020000;
constexpr DWORD VT_LED_ROTATE = 0x00020000;
constexpr DWORD VT_LED_END_MODULE = 0x00040000;
constexpr DWORD VT_NEWCOLOR = 0x00080000;
constexpr DWORD VT_AXISBREAK = 0x00100000;
constexpr DWORD VTP_REGMARK_LL = 0x00100000;
constexpr DWORD VT_NEWLETTER = 0x00200000;
constexpr DWORD VTP_REGMARK_LR = 0x00200000;
constexpr DWORD VTP_REGMARK_UR = 0x00400000;
constexpr DWORD VT_1STCOPY = 0x00800000;
constexpr DWORD VT_POLYMIDPT = 0x00800000;
constexpr DWORD VTP_REGMARK_UL = 0x00800000;
constexpr DWORD VT_2NDCOPY = 0x01000000;
constexpr DWORD VT_3RDCOPY = 0x02000000;
constexpr DWORD VT_EMF_BEZIER = 0x04000000;
constexpr DWORD VT_CONNECTED_START = 0x04000000;
constexpr DWORD VTP_EASYWEEDLINE = 0x04000000;
constexpr DWORD VTP_EASYWEEDLINEVERT = 0x08000000;
constexpr DWORD VT_ARC_START = 0x10000000;
constexpr DWORD VT_ARC_MID = 0x20000000;
constexpr DWORD VT_ARC_END = 0x40000000;

// The flag word of a neon housing element: a single-node loop.
constexpr DWORD VT_HOUSING_WORD = VT_START | VT_END | VT_NEONHOUSING | VT_NEONTUBE;

// Bits of the neon housing kind word.
constexpr WORD NH_GCUP = 0x0001;
constexpr WORD NH_GGCUP = 0x0002;
constexpr WORD NH_QUAD = 0x0004;
constexpr WORD NH_PK = 0x0008;
constexpr WORD NHA_PREV = 0x0010;
constexpr WORD NHA_NEXT = 0x0020;
constexpr WORD NT_PK = 0x0040;
constexpr WORD NT_STRAIGHT = 0x0080;
constexpr WORD NH_BOOT_ST = 0x0100;
constexpr WORD NH_BOOT_DB = 0x0200;
constexpr WORD NH_100 = 0x0400;
constexpr WORD NH_200 = 0x0800;
constexpr WORD NH_300 = 0x1000;
constexpr WORD NH_CUSTOM = 0x4000;
constexpr WORD NH_KIND_MASK = 0x5F0F;     // the housing kind proper
constexpr WORD NH_ATTACH_MASK = 0x0030;   // NHA_PREV | NHA_NEXT
constexpr WORD NH_KEEP_ON_KIND = 0xA0F0;  // bits that setting the kind keeps

struct VEC {
  static constexpr std::size_t kStoredSize = 28;

  DWORD flags;
  FPOINT end;  // end point; a loop start's start point; a part's handle point
  FPOINT aux;  // arc centre; Bezier 2nd control point; part bottom and top
  BYTE last[8];

  VEC() : flags(0), last{} {}
  // The given flag word and end point; everything else zero.
  VEC(DWORD type, float x, float y) : flags(type), end(x, y), last{} {}

  // Constructors: each overwrites the whole element.
  void SetBezier(const FPOINT& cp1, const FPOINT& cp2, const FPOINT& endPt);
  void SetFromArc(const ARC& arc);
  void SetFromArc2(const ARC* arc);
  void SetArc(const FPOINT& endPt, const FPOINT& centre, double sweep, DWORD type);
  // The short arc through three points (ARC::ARC), or a line to the end
  // when the points are collinear.
  void SetArcFrom3Points(const FPOINT& start, const FPOINT& middle, const FPOINT& endPt,
                         DWORD type);
  // The arc through the middle point (pARCl), or a line to the end when its
  // radius is 0 or 10,000,000 and more.
  void SetArcOrLine(const FPOINT& start, const FPOINT& middle, const FPOINT& endPt, DWORD type);
  // The arc leaving start along the direction angle and ending at endPt;
  // when angleIsRadius the angle is the direction of the radius at start
  // instead. A line when no such arc exists.
  void MakeTangentArc(double angle, const FPOINT& start, const FPOINT& endPt, bool angleIsRadius);
  // Turns a line or an arc into the equivalent or approximating Bezier.
  void LineToBezier(const FPOINT& start);
  void ArcToBezier(const FPOINT& start);
  void InitHousing(WORD kind, WORD attachment, DWORD value);

  // Bit queries; the static forms accept a null element and answer false.
  bool IsStart() const { return (flags & VT_START) != 0; }
  // A colour record: a flag word of 0.
  bool IsColor() const { return flags == 0; }
  // Every bit of the mask set.
  bool HasFlags(DWORD mask) const { return (flags & mask) == mask; }
  // Whether the two 28-byte elements differ in any byte.
  bool Differs(const VEC& other) const;
  bool IsLine() const { return (flags & VT_LINE) != 0; }
  bool IsBezier() const { return (flags & VT_BEZIER) != 0; }
  bool IsEnd() const { return (flags & VT_END) != 0; }
  bool IsEmpty() const { return flags == 0; }
  bool IsNewPart() const { return flags == VT_NEWPART; }
  bool HasNewColor() const { return (flags & VT_NEWCOLOR) != 0; }
  bool IsEMFBezier() const { return (flags & VT_EMF_BEZIER) != 0 && (flags & VT_LINE) == 0; }
  bool IsNeonHousing() const { return (flags & VT_NEONHOUSING) != 0; }
  // Starts a loop or draws a segment.
  bool IsDrawable() const { return (flags & (VT_START | VT_LINE | VT_ARC | VT_BEZIER)) != 0; }
  static bool IsStart(const VEC* v) { return v && v->IsStart(); }
  static bool IsLine(const VEC* v) { return v && v->IsLine(); }
  static bool IsBezier(const VEC* v) { return v && v->IsBezier(); }
  static bool IsEnd(const VEC* v) { return v && v->IsEnd(); }
  static bool IsEmpty(const VEC* v) { return v && v->IsEmpty(); }
  static bool IsNewPart(const VEC* v) { return v && v->IsNewPart(); }
  static bool HasNewColor(const VEC* v) { return v && v->HasNewColor(); }
  static bool IsEMFBezier(const VEC* v) { return v && v->IsEMFBezier(); }
  static bool IsNeonHousing(const VEC* v) { return v && v->IsNeonHousing(); }
  // How many of VT_START, VT_LINE, VT_ARC and VT_BEZIER are set; more than
  // one makes the element ambiguous.
  int TypeCount() const;
  FPOINT GetEndPoint() const { return end; }

  // The payload by kind.
  FPOINT GetCentre() const { return aux; }
  void SetCentre(const FPOINT& c) { aux = c; }
  double GetSweep() const;
  void SetSweep(double sweep);
  // The element's points moved by the offset (scaled by the factor about
  // the origin): the end, an arc's centre, a Bezier's control points; an
  // empty element (flag word 0) is left alone.
  void OffsetPoints(const FPOINT& offset);
  void ScalePoints(double factor);
  FPOINT GetCP1() const;  // beside the start
  void SetCP1(const FPOINT& p);
  FPOINT GetCP2() const { return aux; }  // beside the end
  void SetCP2(const FPOINT& p) { aux = p; }
  DWORD GetColor() const;
  void SetColor(DWORD color);
  float GetBottom() const { return aux.x; }
  float GetTop() const { return aux.y; }
  double GetWidth() const { return GetSweep(); }
  void SetWidth(double width) { SetSweep(width); }

  // Neon housing kind word and value.
  WORD GetHousingWord() const;
  void SetHousingWord(WORD word);
  // kind | (word & 0xA0F0), and the housing value.
  void SetHousingKind(WORD kind, DWORD value);
  WORD GetHousingKind() const { return GetHousingWord() & NH_KIND_MASK; }
  // The value of a housing element, else 0.
  DWORD GetHousingValue() const;
  void SetHousingAttach(WORD bits);
  bool IsAttachedPrev() const { return IsNeonHousing() && (GetHousingWord() & NHA_PREV) != 0; }
  bool IsAttachedNext() const { return IsNeonHousing() && (GetHousingWord() & NHA_NEXT) != 0; }
  static bool IsAttachedPrev(const VEC* v) { return v && v->IsAttachedPrev(); }
  static bool IsAttachedNext(const VEC* v) { return v && v->IsAttachedNext(); }

  // The 28-byte stored form: flag word, end x, end y, the two words (four
  // bytes each, little-endian) and the last field's 8 bytes.
  void ToBytes(BYTE out[kStoredSize]) const;
  static VEC FromBytes(const BYTE in[kStoredSize]);
  // Stores or loads the element through an archive.
  void Serialize(CArchive& ar);
  void Store(CArchive& ar) const;

  // ---- Tangents, measures and bounds. Directions are radians in 0..2pi;
  // kNoDirection stands for an element without one.
  static constexpr double kNoDirection = 10000000.0;

  // The direction in which the path arrives at this element's end (a line
  // from the previous element's end; 0 for a line without one).
  double GetEndTangent(const VEC* prev) const;
  // The direction in which the path leaves this element's end along next.
  double GetStartTangentOfNext(const VEC* next) const;
  // The turn at this element's end between prev -> this and this -> next:
  // mode 0 its size, mode 20 AngleDifference(start, end), any other mode
  // AngleDifference(end, start); wrapped into -pi..pi.
  double JointAngle(const VEC* prev, const VEC* next, int mode) const;

  // The arc of an arc element that starts at the given point.
  ARC ToArc(const FPOINT& start) const;
  // Arcs: |sweep| x radius. Lines and Beziers: the straight distance from
  // the start (a Bezier's curve length is BEZ::Length). Others: 0.
  float Length(const FPOINT& start) const;
  FPOINT MidPoint(const VEC* prev) const;
  // The point of the element nearest to p: a line's foot on its infinite
  // line, the point of an arc's full circle towards p, the nearest of 65
  // samples of a Bezier. Other elements leave out untouched.
  void NearestPoint(const FPOINT& start, const FPOINT& p, FPOINT& out) const;
  // True when the start that the centre, radius and sweep give lies within
  // the tolerance of the previous element's end in x and in y.
  bool IsArcCoherent(const VEC* prev, double tolerance) const;
  // The largest distance of n samples along this element from the other
  // element's polyline of samples at the same lengths.
  double MaxDeviation(const FPOINT& start, const VEC& other, const FPOINT& otherStart, int n) const;

  // Extends the rectangle (y up) by the element drawn from start; false only
  // when the corrupt-vector check rejects the element.
  bool AddToBounds(FRECT& rect, FPOINT start) const;

  // The element as points after its start: a line its end, an arc its chord
  // points at the step with the exact end last, a Bezier its flattening.
  // Clears the vector first; returns the number of points.
  int ToPoints(const FPOINT& start, double arcStep, int bezChords,
               std::vector<FPOINT>& points) const;

  // ---- Editing. The element's start is the end of prev; arcs that move an
  // end are re-fitted through three points and keep their turning
  // direction. Operations that need a start leave arcs unchanged without
  // one.
  void SetEndPoint(const FPOINT& newEnd, const VEC* prev, const FPOINT* through = nullptr);
  void SetEndPointKeepMid(const FPOINT& newEnd, const VEC* prev, const FPOINT* through = nullptr);
  void SetEndPointWithArc(const FPOINT& newEnd, const FPOINT& start, const ARC* oldArc);
  // False, changing nothing, when the new start is prev's end and force is
  // off. Only arcs change: the others start where prev ends.
  bool SetStartPoint(const FPOINT& newStart, const VEC* prev, const FPOINT* through = nullptr,
                     bool force = false);
  void SetStartPointWithArc(const FPOINT& newStart, const ARC& oldArc);

  // Transforms pass colour elements (flag word 0) by.
  void Offset(const FPOINT& d, bool moveMarkers, const VEC* prev = nullptr,
              const FPOINT* through = nullptr);
  void Scale(double factor);
  // x by sx and y by sy; factors of opposite sign mirror the path, so an
  // arc's sweep changes sign with them.
  void ScaleXY(double sx, double sy);
  void Rotate(double angle, const FPOINT& centre);
  void ReverseTo(const FPOINT& p);
  // Lines move their end along their direction; arcs keep start, centre and
  // direction and get the sweep of the length (by arc length or by chord).
  void SetLength(const FPOINT& start, double length, bool byChord);

  // Splitting: this element becomes the first half; the second is written
  // for the caller to insert after it.
  void SplitAtPoint(const VEC* prev, const FPOINT& p, VEC& second);
  bool SplitAtMidpoint(const VEC* prev, VEC& second);
  // False ("wild delta") for a sweep above 10,000; else two halves about
  // the midpoint, the first without VT_END, 0x80 and VT_SHARP_TURN.
  bool SplitArcInHalf(const FPOINT& start, VEC& first, VEC& second) const;

  // " %-25s  %13f %13f  %s%s": type names, end point, a detail text by kind
  // and "\r\n" when asked. One of nine rotating buffers; a null element gives
  // an empty text.
  static const char* Dump(const VEC* v, bool lineEnd);

  // ---- Outline segments.
  // Overwrites the element with the one the segment describes: a line to
  // its end, an arc or a Bezier; the flag word is the segment's with the
  // kind bit or-ed in. A segment of no kind gives a line to its end.
  void FromSAVEC(const SAVEC& segment);

  // ---- Hit testing, node handles and drawing on an editor window.
  // Results and flags of HitTest are the SEL_ and HT_ values below. The
  // node tolerance is 1.5 x the tolerance and the end-node zone of a line
  // 3 x; a negative tolerance is used as it is (its size) for both. The
  // distance out ranks candidates: a node its distance (a third for a loop
  // start, 0 for a VT_NEONDOUBLEBACK node), lines and arcs twice their
  // distance, Bezier chords their plain distance. The clip rectangle, when
  // given, must overlap the element's bounds.
  int HitTest(const FPOINT& point, float tolerance, const VEC* prev, float* distance,
              const FRECT* clip, DWORD hitFlags) const;
  // Body hits only (SEL_LINE, SEL_ARC, SEL_BEZIER or 0) at twice the
  // tolerance, the plain distance out; ambiguous elements are never hit.
  int HitTestSegment(const FPOINT& point, float tolerance, const VEC* prev, float* distance) const;
  // Whether the point lies within the tolerance of the element's body (a
  // line, an arc or a Bezier starting at prev's end), the plain distance
  // out; false without prev and for the elements HitTestSegment leaves out.
  bool DistanceWithin(const FPOINT& point, double tolerance, const VEC* prev,
                      float* distance) const;
  // Draws the element's node handle at the point (layout units) when the
  // point is in the window's visible area: a loop start a 10-pixel
  // inverting square, a VT_TANGENT node a plus sign, any other node a
  // square of the size, with the raster operation; with colourByType in a
  // colour of the element's type (PATCOPY). A VT_END node is left out
  // unless drawFinal is set and its end is not on the loop start point.
  void DrawHandle(const FPOINT& point, CRealWnd* window, DWORD rop, bool colourByType,
                  const FPOINT* loopStart, bool drawFinal, int size) const;
  // Draws the element from start through the graphic's origin and transform
  // (none without a graphic) with the device context's current pen and
  // position, appends its device path to the list of DEVICEPATHPT records
  // when one is given, draws its node in a non-zero handle mode (mode 2
  // also cuts arcs into chords of 2 degrees) and leaves the element's end
  // in start for the next element.
  void Draw(CRealWnd* window, FPOINT& start, const CBaseGraphic* graphic, int handleMode,
            LIST* path, bool drawFinal) const;
  // Draw in the given mix mode (final handles drawn), then the mode before.
  void DrawWithROP(CRealWnd* window, FPOINT& start, const CBaseGraphic* graphic, int handleMode,
                   LIST* path, int rop2) const;
};

// Results of VEC::HitTest.
constexpr int SEL_NONE = 0;
constexpr int SEL_NODE = 1;
constexpr int SEL_ARC = 2;
constexpr int SEL_LINE = 3;
constexpr int SEL_BEZIER = 4;
constexpr int SEL_BEZIER_CP2 = 6;  // the first control point
constexpr int SEL_BEZIER_CP3 = 7;  // the second control point

// Flags of VEC::HitTest.
constexpr DWORD HT_LINE_NEAR_NODE = 0x02;  // a line hit near its end node reports the line
constexpr DWORD HT_CONTROL_POINTS = 0x04;  // Beziers: only the two control points
constexpr DWORD HT_NO_NODES = 0x08;
constexpr DWORD HT_NODES_ONLY = 0x80;
constexpr DWORD HT_NO_STARTS = 0x100;

static_assert(sizeof(VEC) == 28);
static_assert(offsetof(VEC, end) == 4);
static_assert(offsetof(VEC, aux) == 12);
static_assert(offsetof(VEC, last) == 20);

// Sets VT_TANGENT on the node when the turn at its end is below the tangency
// angle ("Globals.aTangency"), else clears it; returns the bit. A missing
// argument is traced and changes nothing.
DWORD VEC_SetTangentFlag(VEC* node, const VEC* prev, const VEC* next);
