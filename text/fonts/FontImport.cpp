#include "text/fonts/FontImport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/gdi/text/GdiText.h"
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
    // The advance the outline comes with; measuring the bounds below makes
    // the part's width that of its ink.
    const float advance = part->Size.cx;
    std::memset(part->CharTable, kNoSpacing, sizeof part->CharTable);
    part->RecalcBoundsAndOrigin(0, 0, nullptr);
    // The bounds still stand where the source font put the ink, so they
    // give the side bearings that rebasing the part on its ink drops.
    ImportedBearings bearings;
    if (part->Vecs && part->Vecs->GetCount() > 0) {
      bearings.Left = part->Actual.left;
      bearings.Right = advance - part->Actual.right;
    } else {
      bearings.Right = advance;
    }
    part->RecalcBoundsAndOrigin(2, 0, nullptr);
    part->RecalcBoundsAndOrigin(1, 0, nullptr);
    if (IsUpperCaseCode(code)) {
      capitalWidths += part->Actual.right - part->Actual.left;
      ++capitals;
    }
    font.Parts.push_back(std::move(part));
    font.Bearings.push_back(bearings);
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
  // The pair spacings are design units too: they scale with the outline,
  // each to the nearest byte, held at the ends of what a byte holds.
  if (factor != 1)
    for (BYTE& byte : part.CharTable) {
      const long scaled = std::lround((byte - kNoSpacing) * static_cast<double>(factor) + kNoSpacing);
      byte = static_cast<BYTE>(std::clamp(scaled, 0L, 255L));
    }
}

void ImportKerningPairs(HDC dc, ImportedFont& font) {
  font.Kerning.clear();
  const DWORD count = GetKerningPairs(dc, 0, nullptr);
  if (count == 0) return;
  std::vector<KERNINGPAIR> pairs(count);
  pairs.resize(GetKerningPairs(dc, count, pairs.data()));
  // The units of the outlines: the font's descent is 10.
  OUTLINETEXTMETRIC otm{};
  GetOutlineTextMetrics(dc, sizeof otm, &otm);
  const double scale = otm.otmDescent != 0 ? 10.0 / std::abs(otm.otmDescent) : 1.0;
  for (const KERNINGPAIR& pair : pairs) {
    if (pair.wFirst >= 256 || pair.wSecond >= 256 || pair.iKernAmount == 0) continue;
    if (!font.Present[pair.wFirst] || !font.Present[pair.wSecond]) continue;
    // The first pair of two codes counts, as in setting TrueType text.
    font.Kerning.emplace(
        std::make_pair(static_cast<int>(pair.wFirst), static_cast<int>(pair.wSecond)),
        static_cast<float>(pair.iKernAmount * scale));
  }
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
  for (ImportedBearings& bearings : font.Bearings) {
    bearings.Left *= factor;
    bearings.Right *= factor;
  }
  for (auto& pair : font.Kerning) pair.second *= factor;
}

int KeepSourceAdvances(ImportedFont& font) {
  const int tableBytes = FontTableBytes(static_cast<LONG>(font.Parts.size()));
  const std::size_t n = std::min(font.Parts.size(), font.Bearings.size());
  // The cell of each part becomes its advance, with the ink back at its
  // left bearing.
  for (std::size_t i = 0; i < n; ++i) {
    CGraphic& part = *font.Parts[i];
    const ImportedBearings& bearings = font.Bearings[i];
    const float ink = part.Actual.right - part.Actual.left;
    if (part.Vecs) part.Vecs->Offset(bearings.Left - part.Actual.left, 0);
    part.Actual.left = 0;
    part.Actual.right = bearings.Left + ink + bearings.Right;
    part.Size.cx = part.Actual.right;
  }
  // The kerning of a pair goes into the following character's table at the
  // column of the character before (its map entry less 1).
  int clamped = 0;
  for (const auto& [codes, amount] : font.Kerning) {
    const int column = static_cast<int>(font.CharMap[codes.first]) - 1;
    if (column < 0 || column >= tableBytes) continue;
    for (std::size_t i = 0; i < n; ++i) {
      CGraphic& following = *font.Parts[i];
      if (static_cast<unsigned char>(following.Name[0]) != codes.second) continue;
      const long byte = std::lround(amount * kSpacingBytesPerUnit + kNoSpacing);
      if (byte < 0 || byte > 255) ++clamped;
      following.CharTable[column] = static_cast<BYTE>(std::clamp(byte, 0L, 255L));
    }
  }
  return clamped;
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
