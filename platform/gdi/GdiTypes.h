// Handle types, records and constants of the drawing layer, in the shapes the
// program's drawing code uses. Constants keep their customary numeric values
// because the program stores and combines them (pen styles in layout files,
// raster operations in tool code).
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

// Drawing objects. A handle is only an identity: the layer checks it against
// its registry of live objects before it touches the object behind it, so a
// stale or foreign handle is refused instead of read.
struct GdiObjectRecord {
 protected:
  GdiObjectRecord() = default;
  // Protected and not virtual: a delete through an HGDIOBJ does not compile, so an object has to
  // be destroyed through a more derived type.
  ~GdiObjectRecord() = default;
};
// Each kind has its own record type, so an HPEN converts to HGDIOBJ by itself but not to HBRUSH.
// Going back from HGDIOBJ takes a cast, which checks nothing at run time.
struct PenRecord : GdiObjectRecord {
 protected:
  PenRecord() = default;
};
struct BrushRecord : GdiObjectRecord {
 protected:
  BrushRecord() = default;
};
struct FontRecord : GdiObjectRecord {
 protected:
  FontRecord() = default;
};
struct BitmapRecord : GdiObjectRecord {
 protected:
  BitmapRecord() = default;
};
struct RegionRecord : GdiObjectRecord {
 protected:
  RegionRecord() = default;
};
struct PaletteRecord : GdiObjectRecord {
 protected:
  PaletteRecord() = default;
};

using HGDIOBJ = GdiObjectRecord*;
using HPEN = PenRecord*;
using HBRUSH = BrushRecord*;
using HFONT = FontRecord*;
using HBITMAP = BitmapRecord*;
using HRGN = RegionRecord*;
using HPALETTE = PaletteRecord*;
// A colour space of image colour matching (GdiColorSpaces.h).
struct ColorSpaceRecord;
using HCOLORSPACE = ColorSpaceRecord*;
using HANDLE = void*;
using ULONG_PTR = std::uintptr_t;

// Colours: 0x00BBGGRR.
inline constexpr COLORREF RGB(int r, int g, int b) {
  // Each channel keeps its low 8 bits, so 256 wraps to 0 and is not clamped to 255. RGB(255, 128,
  // 0) gives 0x000080FF, with red in the lowest byte.
  return static_cast<COLORREF>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
inline constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xff); }
// Undoes the shift made by RGB: 0x000080FF >> 8 is 0x80, so green is 128.
inline constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xff); }
inline constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xff); }
// Has the top byte set, which RGB leaves zero, so it cannot equal a colour made by RGB.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Blue comes first, whereas a COLORREF has red in its lowest byte. Converting between them means
// moving the channels one by one, not copying four bytes.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// The order and widths of the fields are the layout of a DIB header. With 32-bit DWORD and LONG
// they add up to 40 bytes without padding, so a field must not be inserted or resized.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows top-down in memory
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

// sizeof covers a single colour. An image with a 256-entry table needs room for 255 more, which is
// 1020 extra bytes.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];  // colour table (grows past the record for 8 bits)
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // The step from one row to the next, which can exceed the pixels' own bytes: 5 pixels of 24 bits
  // fill 15 bytes, but a DIB row takes 16.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

// Starts with a BITMAP, so the address of the whole record is also that of a valid BITMAP.
struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  // Red, green and blue masks, in that order, meaningful with BI_BITFIELDS.
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};

struct LOGPEN {
  UINT lopnStyle;
  // A POINT although a pen has one width: by GDI convention x holds it and y is ignored.
  POINT lopnWidth;
  COLORREF lopnColor;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  // Holds an HS_ value for BS_HATCHED. It is as wide as a pointer because the GDI convention also
  // lets it carry a handle or an address.
  ULONG_PTR lbHatch;
};

struct EXTLOGPEN {
  // Combines the line style, end cap, join and type bits in one word; the PS_ masks take it apart.
  DWORD elpPenStyle;
  DWORD elpWidth;
  UINT elpBrushStyle;
  COLORREF elpColor;
  ULONG_PTR elpHatch;
  DWORD elpNumEntries;
};

// Counts bytes with the terminating zero, so a name has at most 31 bytes of UTF-8 and fewer
// characters when some are not ASCII.
inline constexpr int LF_FACESIZE = 32;
struct LOGFONT {
  // By GDI convention a positive value is the cell height, a negative one the character height
  // without internal leading, and 0 asks for a default.
  LONG lfHeight;
  LONG lfWidth;
  // Tenths of a degree: 900 is a quarter turn.
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];  // UTF-8
};

// The height is ascent plus descent, so 13 and 3 make 16. Internal leading lies within that
// height, while external leading is extra space between lines and not part of it.
struct TEXTMETRIC {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  // One byte each, so these fields cannot hold a character that takes several bytes in UTF-8.
  char tmFirstChar;
  char tmLastChar;
  char tmDefaultChar;
  char tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

// SourceConstantAlpha scales the whole source, 255 leaving it unscaled. With AC_SRC_ALPHA in
// AlphaFormat each pixel's own alpha counts as well, and the GDI convention expects its colours
// premultiplied.
struct BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  BYTE SourceConstantAlpha;
  BYTE AlphaFormat;
};

// Red comes first here, the reverse of RGBQUAD, so entries cannot be copied into a DIB colour
// table as raw bytes.
struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// Declares one entry only; a palette of n colours needs n - 1 further entries allocated behind the
// record.
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};

// Object types (GetObjectType, GetCurrentObject).
inline constexpr DWORD OBJ_PEN = 1;
inline constexpr DWORD OBJ_BRUSH = 2;
inline constexpr DWORD OBJ_DC = 3;
inline constexpr DWORD OBJ_PAL = 5;
inline constexpr DWORD OBJ_FONT = 6;
inline constexpr DWORD OBJ_BITMAP = 7;
inline constexpr DWORD OBJ_REGION = 8;
inline constexpr DWORD OBJ_MEMDC = 10;
inline constexpr DWORD OBJ_EXTPEN = 11;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
// Shares its value with NULL_BRUSH, so a switch can name only one of the two.
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
// Number 9 is not assigned, so a loop over the stock numbers must cope with a gap.
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;

// Pen styles.
inline constexpr UINT PS_SOLID = 0;
inline constexpr UINT PS_DASH = 1;
inline constexpr UINT PS_DOT = 2;
inline constexpr UINT PS_DASHDOT = 3;
inline constexpr UINT PS_DASHDOTDOT = 4;
inline constexpr UINT PS_NULL = 5;
inline constexpr UINT PS_INSIDEFRAME = 6;
inline constexpr UINT PS_USERSTYLE = 7;
inline constexpr UINT PS_ALTERNATE = 8;
// A pen style is made of separate bit fields: PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_DASH is
// 0x00010201, and this mask brings back 1, PS_DASH. Mask before comparing, because PS_SOLID, the
// round cap and join and PS_COSMETIC are all zero and cannot be found with a bit test.
inline constexpr UINT PS_STYLE_MASK = 0x0000000F;
inline constexpr UINT PS_ENDCAP_ROUND = 0x00000000;
inline constexpr UINT PS_ENDCAP_SQUARE = 0x00000100;
inline constexpr UINT PS_ENDCAP_FLAT = 0x00000200;
inline constexpr UINT PS_ENDCAP_MASK = 0x00000F00;
inline constexpr UINT PS_JOIN_ROUND = 0x00000000;
inline constexpr UINT PS_JOIN_BEVEL = 0x00001000;
inline constexpr UINT PS_JOIN_MITER = 0x00002000;
inline constexpr UINT PS_JOIN_MASK = 0x0000F000;
inline constexpr UINT PS_COSMETIC = 0x00000000;
inline constexpr UINT PS_GEOMETRIC = 0x00010000;
inline constexpr UINT PS_TYPE_MASK = 0x000F0000;

// Brush styles and hatches.
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

// Mix modes (SetROP2).
inline constexpr int R2_BLACK = 1;
// Each mode less one is a truth table with bits, from high to low, for pen and screen 11, 10, 01
// and 00. R2_COPYPEN gives 12, binary 1100, the pen itself; R2_XORPEN gives 6, binary 0110.
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Ternary raster operations (blits and PatBlt).
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// Bits 16 to 23 are the truth table over pattern 0xF0, source 0xCC and destination 0xAA. SRCPAINT
// has 0xCC | 0xAA = 0xEE and PATINVERT has 0xF0 ^ 0xAA = 0x5A.
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Background modes, fill modes, stretch modes, arc directions.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
inline constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr int STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
inline constexpr int STRETCH_HALFTONE = HALFTONE;
inline constexpr int AD_COUNTERCLOCKWISE = 1;
inline constexpr int AD_CLOCKWISE = 2;

// Mapping modes.
inline constexpr int MM_TEXT = 1;
// By GDI convention the modes 2 to 6 use fixed physical units with y growing upwards, while
// MM_TEXT uses pixels with y growing downwards.
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;

// Regions.
inline constexpr int ERROR = 0;
// An empty result is a success with a value of its own; only ERROR is zero.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_ERROR = ERROR;
// SelectClipPath accepts the range RGN_AND to RGN_COPY, so these five values must stay
// consecutive.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// PolyDraw point types.
inline constexpr BYTE PT_CLOSEFIGURE = 0x01;
// A type may carry the close flag, as in PT_LINETO | PT_CLOSEFIGURE = 3. Remove the flag and
// compare the rest as a whole: PT_MOVETO, 6, contains the bits of both PT_LINETO and PT_BEZIERTO.
inline constexpr BYTE PT_LINETO = 0x02;
inline constexpr BYTE PT_BEZIERTO = 0x04;
inline constexpr BYTE PT_MOVETO = 0x06;

// Text alignment and output options.
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
// Includes the bit of TA_RIGHT, as TA_BASELINE includes that of TA_BOTTOM, so mask with the larger
// value and compare instead of testing one bit.
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT GDI_ERROR = 0xFFFFFFFF;
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x00000000;
// Zero like DT_TOP: it holds when neither DT_CENTER nor DT_RIGHT is set and cannot be tested with
// &.
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;

// Fonts.
inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_THIN = 100;
inline constexpr LONG FW_LIGHT = 300;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_MEDIUM = 500;
inline constexpr LONG FW_SEMIBOLD = 600;
inline constexpr LONG FW_BOLD = 700;
inline constexpr LONG FW_HEAVY = 900;
inline constexpr BYTE ANSI_CHARSET = 0;
// Not zero, so a zero-filled LOGFONT asks for ANSI_CHARSET and the default has to be set
// explicitly.
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;

// Bitmaps and DIBs.
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
// Belongs in BlendOp, while AC_SRC_ALPHA belongs in AlphaFormat; they are not flags of one field.
inline constexpr BYTE AC_SRC_OVER = 0x00;
inline constexpr BYTE AC_SRC_ALPHA = 0x01;

// Device capabilities.
inline constexpr int HORZSIZE = 4;
// The SIZE pair is in millimetres and the RES pair in pixels. CombineClip uses the latter as the
// clip area of a device without a surface.
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
