// CTextEngine: the case of a text. The text is the graphic's name, in
// Windows-1252; only its characters change, the letters are rebuilt by the
// caller.
#include <cctype>
#include <cstring>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "text/TextEngine.h"

namespace {

// Every character of the text through the mapping, the small-caps flag
// cleared.
void MapText(CGraphic* graphic, int (*map)(int)) {
  graphic->Flags2 &= ~PF2_SMALLCAPS;
  const std::size_t length = std::strlen(graphic->Name);
  for (std::size_t i = 0; i < length; ++i)
    graphic->Name[i] = static_cast<char>(map(static_cast<unsigned char>(graphic->Name[i])));
}

}  // namespace

bool IsTextAlphanumeric(int code) {
  return (code < 0x80 && std::isalnum(code)) || UpperCaseCode(code) != code ||
         LowerCaseCode(code) != code;
}

int LowerCaseCode(int code) {
  if (code >= 'A' && code <= 'Z') return code - 'A' + 'a';
  // The capitals of the accented letters lie 0x20 below their small
  // letters (0xD7, the multiplication sign, has none), the three of the
  // 0x8A row 0x10 below, and 0x9F is the capital of 0xFF.
  if (code >= 0xC0 && code <= 0xDE && code != 0xD7) return code + 0x20;
  if (code == 0x8A || code == 0x8C || code == 0x8E) return code + 0x10;
  if (code == 0x9F) return 0xFF;
  return code;
}

void CTextEngine::MakeLowerCase(CGraphic* graphic) {
  if (graphic) MapText(graphic, &LowerCaseCode);
}

void CTextEngine::MakeUpperCase(CGraphic* graphic) {
  if (graphic) MapText(graphic, &UpperCaseCode);
}

void CTextEngine::CapitalizeWords(CGraphic* graphic) {
  if (!graphic) return;
  MapText(graphic, &LowerCaseCode);
  char* text = graphic->Name;
  for (std::size_t i = 0; text[i]; ++i) {
    const int code = static_cast<unsigned char>(text[i]);
    if ((i == 0 || text[i - 1] == ' ') && IsTextAlphanumeric(code))
      text[i] = static_cast<char>(UpperCaseCode(code));
  }
}

void CTextEngine::CapitalizeFirst(CGraphic* graphic) {
  if (!graphic) return;
  MapText(graphic, &LowerCaseCode);
  const int first = static_cast<unsigned char>(graphic->Name[0]);
  if (first && IsTextAlphanumeric(first)) graphic->Name[0] = static_cast<char>(UpperCaseCode(first));
}

void CTextEngine::ToggleSmallCaps(CGraphic* graphic) {
  if (!graphic) return;
  graphic->Update(0, 0);
  graphic->Flags2 ^= PF2_SMALLCAPS;
}
