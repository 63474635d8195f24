/*
 * Converts a LOGFONT to text and back, with writer and reader sharing one field order. Parts carry
 * no names and are known by position alone: 0 to 4 are the LONG values, 5 to 12 the BYTE values
 * and 13 the face name. A change of order must be made in both functions, and texts stored earlier
 * would then be misread.
 */
#include "document/database/LogFontText.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/StringHelpers.h"

std::string FormatLogFontText(const LOGFONT& font) {
  std::string text;
  for (LONG value :
       {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight})
    text += "(" + std::to_string(value) + ")";
  for (BYTE value :
       {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
        font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
    text += "(" + std::to_string(static_cast<unsigned>(value)) + ")";
  const std::string face(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
  text += "(" + EscapeParens(face) + ")";
  return text;
}

void ParseLogFontText(LOGFONT& font, const char* text) {
  std::vector<std::string> parts;
  if (text) ParseStringInParens(parts, text);
  // Tested before any field is set, so the font changes completely or not at all. Null text gives
  // no parts and ends here too.
  if (parts.size() != 14) return;
  LONG* longs[5] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation,
                    &font.lfWeight};
  for (int i = 0; i < 5; ++i) *longs[i] = static_cast<LONG>(std::atol(parts[i].c_str()));
  BYTE* bytes[8] = {&font.lfItalic,  &font.lfUnderline,     &font.lfStrikeOut,
                    &font.lfCharSet, &font.lfOutPrecision,  &font.lfClipPrecision,
                    &font.lfQuality, &font.lfPitchAndFamily};
  // "300" is stored as 44, its low 8 bits.
  for (int i = 0; i < 8; ++i) *bytes[i] = static_cast<BYTE>(std::atol(parts[5 + i].c_str()));
  // Unescaping comes before the cut, so the limit counts real characters and cannot split an
  // escape.
  const std::string face = UnescapeParens(parts[13]).substr(0, sizeof font.lfFaceName - 1);
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  std::memcpy(font.lfFaceName, face.data(), face.size());
}
