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

#include "geometry/arc.h"
#include "geometry/fpoint.h"
#include "platform/WinTypes.h"

class CArchive;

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
  bool IsLine() const { return (flags & VT_LINE) != 0; }
  bool IsBezier() const { return (flags & VT_BEZIER) != 0; }
  bool IsEnd() const { return (flags & VT_END) != 0; }
  bool IsEmpty() const { return flags == 0; }
  bool IsNewPart() const { return flags == VT_NEWPART; }
  bool HasNewColor() const { return (flags & VT_NEWCOLOR) != 0; }
  bool IsEMFBezier() const { return (flags & VT_EMF_BEZIER) != 0 && (flags & VT_LINE) == 0; }
  bool IsNeonHousing() const { return (flags & VT_NEONHOUSING) != 0; }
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

  // " %-25s  %13f %13f  %s%s": type names, end point, a detail text by kind
  // and "\r\n" when asked. One of nine rotating buffers; a null element gives
  // an empty text.
  static const char* Dump(const VEC* v, bool lineEnd);
};

static_assert(sizeof(VEC) == 28);
static_assert(offsetof(VEC, end) == 4);
static_assert(offsetof(VEC, aux) == 12);
static_assert(offsetof(VEC, last) == 20);
