// Text output and text measures of a device context. Strings are UTF-8; a
// count of -1 means "up to the terminating zero". Faces are matched through
// the font configuration, so an unknown face falls back to a similar one.
// Text is drawn with the text colour (antialiased unless the font asks for
// NONANTIALIASED_QUALITY) over the background colour when the background
// mode is OPAQUE; the mix mode does not apply to text.
#pragma once

#include "platform/gdi/text/GdiGlyphTypes.h"
#include "platform/gdi/GdiTypes.h"

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count);
// DT_LEFT, DT_CENTER, DT_RIGHT, DT_TOP, DT_VCENTER, DT_BOTTOM, DT_SINGLELINE,
// DT_CALCRECT, DT_NOPREFIX, DT_NOCLIP, DT_END_ELLIPSIS and DT_EXPANDTABS (a
// tab moves to the next stop of eight average character widths; without
// it a tab is drawn as the font's own glyph). Returns the height
// of the text (with DT_VCENTER or DT_BOTTOM the offset from the top to the
// bottom of the text).
int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
BOOL GetTextExtentPoint32(HDC hdc, const char* text, int count, SIZE* size);

// ---- Outline fonts. The font selected into the context is matched to an
// installed scalable face (platform/gdi/text/TrueTypeFace.h) the first time one
// of these calls needs it; a font that matches nothing makes them fail.
// Character codes are single bytes of Windows-1252 (a symbol font's own
// codes) or, from 256 on, Unicode. Results are in device units of the
// font's height: a positive height is the cell height (ascent plus descent
// of the font's Windows metrics), a negative one the em height, 0 a cell
// of 16.

// Calls the procedure for every installed scalable face of the character
// set (DEFAULT_CHARSET: every set; a symbol font belongs to SYMBOL_CHARSET
// only, any other to ANSI_CHARSET): with an empty face name once per family
// (its most regular style), else once per style of that family (letter case
// of the name aside). TrueType-outline faces report TRUETYPE_FONTTYPE.
// Answers the procedure's last answer (1 when it was never called); a
// procedure answering 0 ends the enumeration. The flags are unused.
int EnumFontFamiliesEx(HDC hdc, const LOGFONT* font, FONTENUMPROC procedure, LPARAM data,
                       DWORD flags);
// GGO_METRICS fills the metrics only (answer 0); GGO_NATIVE (with or
// without GGO_UNHINTED: outlines are never hinted) gives the outline stream
// of platform/gdi/text/GdiGlyphTypes.h in 16.16 fixed point: with no buffer (or
// size 0) the bytes it needs, else the bytes written, GDI_ERROR when the
// buffer is too small. GGO_GLYPH_INDEX takes the code as a glyph index. A
// character the font lacks gives the font's missing-character glyph, as
// the system's call does. The metrics, when asked for, are filled for
// every format. The matrix (null: identity) transforms the outline. Other
// formats, and a context without a matched face, give GDI_ERROR.
DWORD GetGlyphOutline(HDC hdc, UINT code, UINT format, GLYPHMETRICS* metrics, DWORD size,
                      void* buffer, const MAT2* matrix);
// The glyph index of each byte of the text (single-byte codes as above);
// with GGI_MARK_NONEXISTING_GLYPHS a character the font lacks gets 0xFFFF,
// else 0. Answers the count, GDI_ERROR without a matched face.
DWORD GetGlyphIndices(HDC hdc, const char* text, int count, WORD* indices, DWORD flags);
// The pairs of the font's kerning table between single-byte codes, amounts
// in device units: with no buffer the number of pairs, else the pairs
// written (at most count). Fonts without that table have none.
DWORD GetKerningPairs(HDC hdc, DWORD count, KERNINGPAIR* pairs);
// With no buffer the record's size; else at most size bytes of it are
// filled and the answer is the bytes filled; 0 without a matched face.
UINT GetOutlineTextMetrics(HDC hdc, UINT size, OUTLINETEXTMETRIC* metrics);
// A: the left side bearing, B: the black box width, C: the rest of the
// advance, for each code from first to last.
BOOL GetCharABCWidths(HDC hdc, UINT first, UINT last, ABC* widths);
// The font configuration the outline services take their faces from: the
// system's (an empty path) or the configuration file's. False when the file
// cannot be loaded.
// Only the tests, the fuzz targets and the default fonts' converter call it;
// defined in tests/support/harness.
bool UseFontConfiguration(const char* configFile);
