// The library-font record of a letter for the LED library font: its font
// name, its library file's path and its "letter" element (the library
// letter record of led/layoutcache/LEDLayoutCacheEntry.h). The library
// font file itself is written by the LED command (ledtools/commands/LEDCommands_library.h).
#pragma once

#include <string>

class CGraphic;

namespace LibraryFont {

// The letter's record has a font name (the letter's font file name).
bool HasFontName(CGraphic* letter);
// The letter's library path without ".xml", its folders made; empty when a
// name in it is no plain file name.
std::string GetFilePath(CGraphic* letter);
// The letter's "letter" element with the descender share given.
std::string GetLetterXML(CGraphic* letter, float descenderPct);

}  // namespace LibraryFont
