// Text output and text measures of a device context. Strings are UTF-8; a
// count of -1 means "up to the terminating zero". Faces are matched through
// the font configuration, so an unknown face falls back to a similar one.
// Text is drawn with the text colour (antialiased unless the font asks for
// NONANTIALIASED_QUALITY) over the background colour when the background
// mode is OPAQUE; the mix mode does not apply to text.
#pragma once

#include "platform/gdi/GdiTypes.h"

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count);
// ETO_OPAQUE fills the rectangle with the background colour, ETO_CLIPPED
// clips the text to it; advances, when given, place each character.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                const int* advances);
// DT_LEFT, DT_CENTER, DT_RIGHT, DT_TOP, DT_VCENTER, DT_BOTTOM, DT_SINGLELINE,
// DT_CALCRECT, DT_NOPREFIX, DT_NOCLIP and DT_END_ELLIPSIS. Returns the height
// of the text (with DT_VCENTER or DT_BOTTOM the offset from the top to the
// bottom of the text).
int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
BOOL GetTextExtentPoint32(HDC hdc, const char* text, int count, SIZE* size);
