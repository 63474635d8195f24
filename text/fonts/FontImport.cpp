#include "text/fonts/FontImport.h"

#include <cstring>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicFlags.h"
#include "text/fonts/FontPart.h"
#include "text/fonts/KestrovaFont.h"

const char kDefaultCharsToImport[] =
    "ABCDEFGHIJKLM\r\n"
    "NOPQRSTUVWXYZ\r\n"
    "abcdefghijklm\r\n"
    "nopqrstuvwxyz\r\n"
    "1234567890\r\n"
    "(&.,:;!?'\"\x93\x94-$\xA2\xA3@*%/)\r\n"
    "\xCD\xED\xD1\xF1\xCF\xEF\r\n";

int ImportFontChars(HDC dc, const std::string& fullName, const std::string& chars,
                    ImportedFont& font) {
  double capitalWidths = 0;
  int capitals = 0;
  CGraphic blank;
  for (char c : chars) {
    const int code = static_cast<unsigned char>(c);
    if (code == '\r' || code == '\n' || code == 0) continue;
    if (font.Present[code]) continue;
    auto part = std::make_unique<CGraphic>();
    MakeFontCharacter(*part, blank);
    part->Name[0] = static_cast<char>(code);
    part->Name[1] = 0;
    if (!part->LoadGlyphOutline(code, dc, 0, 0)) continue;
    std::memset(part->CharTable, kNoSpacing, sizeof part->CharTable);
    part->RecalcBoundsAndOrigin(0, 0, nullptr);
    part->RecalcBoundsAndOrigin(2, 0, nullptr);
    part->RecalcBoundsAndOrigin(1, 0, nullptr);
    if (IsUpperCaseCode(code)) {
      capitalWidths += part->Actual.right - part->Actual.left;
      ++capitals;
    }
    font.Parts.push_back(std::move(part));
    font.CharMap[code] = static_cast<BYTE>(font.Parts.size() + 1);
    font.Present[code] = true;
  }
  font.AvgCapWidth = capitals ? static_cast<float>(capitalWidths / capitals) : 6.0f;
  font.Title = fullName.substr(0, 39);
  return 1;
}

void ShiftScaleCharacter(CGraphic& part, float dx, float dy, float factor) {
  if (part.Vecs) {
    part.Vecs->Offset(dx, dy);
    part.Vecs->Scale(factor);
  }
  part.Actual.left = (part.Actual.left + dx) * factor;
  part.Actual.right = (part.Actual.right + dx) * factor;
  part.Actual.top = (part.Actual.top + dy) * factor;
  part.Actual.bottom = (part.Actual.bottom + dy) * factor;
  part.Size.cx *= factor;
  part.Size.cy = 10;
}

void NormalizeImportedFont(ImportedFont& font) {
  float factor = 1;
  for (const auto& part : font.Parts) {
    if (static_cast<unsigned char>(part->Name[0]) == 'X' && part->Actual.top != 0) {
      factor = 10.0f / part->Actual.top;
      break;
    }
  }
  for (auto& part : font.Parts) ShiftScaleCharacter(*part, 0, 0, factor);
}

bool WriteImportedFont(ImportedFont& font, const std::string& path) {
  CKestrovaFont target;
  if (!target.Open(path, DBFILE::create)) return false;
  target.InitNew();
  target.SetTitle(font.Title);
  target.SetExpectedCharCount(static_cast<int>(font.Parts.size()));
  bool written = true;
  for (auto& part : font.Parts) {
    written &= target.Append(part.get()) == 1;
    const int code = static_cast<unsigned char>(part->Name[0]);
    target.SetCharMapEntry(code, font.CharMap[code]);
  }
  if (!written) {
    target.CloseNoWrite();
    return false;
  }
  return target.Close() == 1;
}
