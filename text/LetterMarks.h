// A mark under some letters of a built text line on screen: a solid red
// line four pixels wide under the letters first .. end - 1, painted into
// the device context a window's painting draws into (a redraw of the
// layout takes it off). The spell tool marks the word it stopped at with
// it.
#pragma once

#include "platform/gdi/GdiTypes.h"

class CGraphic;
class CRealWnd;

// From the first letter's left edge to the left edge of letter `end`, or
// to the last letter's right edge when there is no such letter, just below
// the baseline. Nothing without a text or a device context, or for a first
// index outside the letters.
void MarkLetters(CGraphic* text, int first, int end, HDC dc, const CRealWnd& window);
