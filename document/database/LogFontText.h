// The text form of a font record, as layout databases store a note's font:
// its fourteen fields in order, each in parentheses, without separators,
// e.g. "(-16)(0)(0)(0)(400)(0)(0)(0)(0)(0)(0)(0)(0)(Arial)". Parentheses
// inside the face name are written "\(" and "\)".
#pragma once

#include <string>

#include "platform/gdi/GdiTypes.h"

std::string FormatLogFontText(const LOGFONT& font);
// Sets the font from a text of exactly fourteen parts (non-numbers read as
// 0, bytes keep their low 8 bits, the face name at most 31 characters);
// with any other count the font is left unchanged. Reads face names
// written with and without escaped parentheses.
void ParseLogFontText(LOGFONT& font, const char* text);
