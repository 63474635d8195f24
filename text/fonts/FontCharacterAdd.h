// Adding a drawn shape to a native font as one of its characters: the shape
// is brought onto the font's design grid (the baseline guide at y = 0, the
// capital-line guide at y = 10, its left edge at x = 0) and appended to the
// font file in the font folder, which is made when missing. A font of 100
// characters is rewritten with 224-byte spacing tables before its 101st
// (ConvertFontTo224), into a new file that replaces the old one only when
// all of it was written.
#pragma once

#include <string>

class CGraphic;
class CKestrovaFont;

// The characters a native font holds at most, and its largest map entry.
constexpr int kMaxFontCharacters = 224;

struct AddCharacterRequest {
  // The font's file name (".fnt" added when it has no "."), in the font
  // folder unless it names a folder.
  std::string fontName;
  // The character: its first byte is the code, a second byte makes the font
  // extended. Empty: the shape's own name.
  std::string character;
  // Non-empty for a new font: its title (at most 40 characters); a font of
  // that name already there is replaced after the user agrees.
  std::string description;
  // The two guides the shape was drawn between, in layout units, either way
  // round.
  float guideA = 0;
  float guideB = 10;
};

// 1 added; 0 when something is missing, refused (the user keeps the old
// font, a font already full) or failed, each said to the user.
int AddCharacterToFont(const CGraphic& shape, const AddCharacterRequest& request);
// Rewrites the open font with 224-byte tables and the letter added last:
// the number of characters written, 0 when the new file could not be made
// (the font is then left as it was).
int ConvertFontTo224(const std::string& path, CKestrovaFont& font, CGraphic& letter);
