// The import of an installed TrueType font into a native font: every
// character asked for is taken from the font selected into a device
// context as an outline, made a font character, and the set normalised so
// that the top of "X" lies at 10. The font editor shows the result; the
// converter of the default fonts writes it straight to a ".FNT" file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/Graphic.h"
#include "platform/gdi/GdiTypes.h"

// The characters an import takes by default (Windows-1252), seven lines
// each ended by "\r\n": the capitals, the small letters, the digits, the
// punctuation and six accented letters.
extern const char kDefaultCharsToImport[];
// The height of the logical font an import opens.
inline constexpr LONG kImportFontHeight = 400;

// How the source font spaces a character: the ink's distance from the
// origin (left) and from the advance (right), in the units of the parts.
struct ImportedBearings {
  float Left = 0;
  float Right = 0;
};

struct ImportedFont {
  // The character parts in the order they were imported.
  std::vector<std::unique_ptr<CGraphic>> Parts;
  // The side bearings of each part, in the order of Parts. The import
  // rebases the parts on their ink, which drops them.
  std::vector<ImportedBearings> Bearings;
  // The source font's kerning of (preceding, following) codes, in the units
  // of the parts; only pairs of imported characters.
  std::map<std::pair<int, int>, float> Kerning;
  BYTE CharMap[256] = {};
  bool Present[256] = {};
  std::string Title;
  float AvgCapWidth = 0;
};

// The character loop: each code of the text (carriage returns and line
// feeds skipped) the font has an outline for, and the font does not hold
// yet, becomes a font character part in units where the font's outline
// descent is 10; capitals count towards the average capital width (6.0
// without any); the title becomes the full name. Answers 1.
int ImportFontChars(HDC dc, const std::string& fullName, const std::string& chars,
                    ImportedFont& font);
// Reads the kerning pairs of the font selected into the device context
// (its kerning table) for the characters imported, in the parts' units.
void ImportKerningPairs(HDC dc, ImportedFont& font);
// Scales every part about the origin so that the top of "X" lies at 10
// (nothing changes without an "X"); bearings and kerning scale alike.
void NormalizeImportedFont(ImportedFont& font);
// Gives every part the spacing of the source font: its ink goes back to its
// left bearing and its cell (bounds and advance width) spans the source
// font's advance, so text set from the font keeps the source's advances;
// each kerning pair becomes the spacing byte of the following character at
// the column of the one before (the nearest byte when a pair lies outside
// what a byte holds). Answers how many pairs were clamped so.
int KeepSourceAdvances(ImportedFont& font);
// Moves the part's vectors and cell by (dx, dy), scales vectors, cell and
// advance by the factor about the origin, and its pair spacings by the
// factor; the height becomes 10.
void ShiftScaleCharacter(CGraphic& part, float dx, float dy, float factor);
// Writes the parts as a new native font at the path (replacing a font
// there only when all of it was written). False when it could not be.
bool WriteImportedFont(ImportedFont& font, const std::string& path);
