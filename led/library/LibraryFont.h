// The LED library font: every populated letter of a layout written into one
// library file "<Library>/<brand>/<font>/<height>/<start> - <stop>/<series>
// .xml" as "<font>" with one "letter" element per letter (the library
// letter record of led/layoutcache/LEDLayoutCacheEntry.h), each with its
// descender share against the layout's baseline guide. User-interface
// thread only.
#pragma once

#include <string>

#include "geometry/frect.h"

class CGraphic;
class CPartEditor;

namespace LibraryFont {

// The letter's record has a font name (the letter's font file name).
bool HasFontName(CGraphic* letter);
// The letter's library path without ".xml", its folders made; empty when a
// name in it is no plain file name.
std::string GetFilePath(CGraphic* letter);
// The letter's "letter" element with the descender share given.
std::string GetLetterXML(CGraphic* letter, float descenderPct);
// (y - bottom) / (top - bottom) for the first horizontal guide of the
// editor whose y lies strictly inside the bounds; 0 when none does.
float DescenderShare(const CPartEditor& editor, const FRECT& bounds);

}  // namespace LibraryFont

// Writes the library file of the editor's populated letters; the first
// populated letter decides the path and the checks (font name, can-depth
// range). Without a guide, a font name or a range, or when the file cannot
// be written, a warning says why and 0 is answered. Unless quiet, the
// count and path are shown at the end. Answers the letters written.
int SaveLibraryFont(CPartEditor& editor, bool quiet);
