// Records and constants of the outline-font services: glyph outlines and
// metrics, kerning pairs, outline text metrics, character widths and the
// enumeration of installed font families. Values are the customary ones,
// since callers combine them and parse the outline stream byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/GdiTypes.h"

// 16.16 fixed point: the fraction in the low word, the signed integer part
// in the high word.
struct FIXED {
  WORD fract;
  short value;
};
struct POINTFX {
  FIXED x;
  FIXED y;
};
// The transformation of a glyph outline (identity: 1, 0, 0, 1).
struct MAT2 {
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
};

struct GLYPHMETRICS {
  UINT gmBlackBoxX;
  UINT gmBlackBoxY;
  POINT gmptGlyphOrigin;
  short gmCellIncX;
  short gmCellIncY;
};

// The outline stream of GGO_NATIVE, little-endian: per contour a polygon
// header (cb: the contour's bytes, header included; dwType TT_POLYGON_TYPE;
// the start point), then curve records (wType, cpfx, cpfx points) up to cb.
// A quadratic record holds its off-curve points with the on-curve points
// between two of them left implied (their midpoint), and ends on the curve.
inline constexpr std::size_t kPolygonHeaderBytes = 16;
inline constexpr std::size_t kPolyCurveHeaderBytes = 4;
inline constexpr std::size_t kPointFxBytes = 8;
inline constexpr DWORD TT_POLYGON_TYPE = 24;
inline constexpr WORD TT_PRIM_LINE = 1;
inline constexpr WORD TT_PRIM_QSPLINE = 2;
inline constexpr WORD TT_PRIM_CSPLINE = 3;

inline constexpr UINT GGO_METRICS = 0;
inline constexpr UINT GGO_BITMAP = 1;
inline constexpr UINT GGO_NATIVE = 2;
inline constexpr UINT GGO_BEZIER = 3;
inline constexpr UINT GGO_GLYPH_INDEX = 0x80;
inline constexpr UINT GGO_UNHINTED = 0x100;

// GetGlyphIndices: a character the font lacks gets 0xFFFF.
inline constexpr DWORD GGI_MARK_NONEXISTING_GLYPHS = 0x1;

struct KERNINGPAIR {
  WORD wFirst;
  WORD wSecond;
  int iKernAmount;
};

struct ABC {
  int abcA;
  UINT abcB;
  int abcC;
};

struct PANOSE {
  BYTE bFamilyType, bSerifStyle, bWeight, bProportion, bContrast, bStrokeVariation, bArmStyle,
      bLetterform, bMidline, bXHeight;
};

// The metrics of an outline font in device units. The name fields hold
// offsets of the texts behind the record in the system's form; here they are
// 0 (no texts follow).
struct OUTLINETEXTMETRIC {
  UINT otmSize;
  TEXTMETRIC otmTextMetrics;
  BYTE otmFiller;
  PANOSE otmPanoseNumber;
  UINT otmfsSelection;
  UINT otmfsType;
  int otmsCharSlopeRise;
  int otmsCharSlopeRun;
  int otmItalicAngle;
  UINT otmEMSquare;
  int otmAscent;
  int otmDescent;  // negative below the baseline
  UINT otmLineGap;
  UINT otmsCapEmHeight;
  UINT otmsXHeight;
  RECT otmrcFontBox;
  int otmMacAscent;
  int otmMacDescent;
  UINT otmMacLineGap;
  UINT otmusMinimumPPEM;
  POINT otmptSubscriptSize;
  POINT otmptSubscriptOffset;
  POINT otmptSuperscriptSize;
  POINT otmptSuperscriptOffset;
  UINT otmsStrikeoutSize;
  int otmsStrikeoutPosition;
  int otmsUnderscoreSize;
  int otmsUnderscorePosition;
  std::uintptr_t otmpFamilyName;
  std::uintptr_t otmpFaceName;
  std::uintptr_t otmpStyleName;
  std::uintptr_t otmpFullName;
};

// Font family enumeration.
inline constexpr int LF_FULLFACESIZE = 64;
inline constexpr BYTE SYMBOL_CHARSET = 2;
inline constexpr DWORD RASTER_FONTTYPE = 0x1;
inline constexpr DWORD DEVICE_FONTTYPE = 0x2;
inline constexpr DWORD TRUETYPE_FONTTYPE = 0x4;

// Texts are UTF-8.
struct ENUMLOGFONTEX {
  LOGFONT elfLogFont;
  char elfFullName[LF_FULLFACESIZE];
  char elfStyle[LF_FACESIZE];
  char elfScript[LF_FACESIZE];
};
struct NEWTEXTMETRICEX {
  TEXTMETRIC ntmTm;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
};
// Answers 0 to stop the enumeration.
using FONTENUMPROC = int (*)(const ENUMLOGFONTEX* font, const NEWTEXTMETRICEX* metrics,
                             DWORD fontType, LPARAM data);
