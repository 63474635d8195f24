/*
 * Turns effect records into strings of parenthesised fields and back. A writer joins its fields in
 * a fixed order and the matching reader picks them up by index, so the two must change together,
 * along with the count handed to FieldsOf. That count is checked before the first assignment,
 * which is why a rejected text leaves the record alone. Only the count is checked: a number field
 * without digits reads as 0 and does not make the reader fail.
 */
#include "effects/DynEffectText.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "effects/DynEffectSettings.h"

namespace {

std::string Whole(long long value) { return FormatTemp511("(%lld)", value); }
// Six decimals are kept, so a fraction below 0.0000005 is written as 0.000000 and reads back as 0.
std::string Real(float value) { return FormatTemp511("(%f)", static_cast<double>(value)); }
std::string Colour(const CColor6& colour) { return "(" + colour.ToText() + ")"; }
// The cast to int makes a word with its top bit set come out negative: 0x80000001 is written as
// (-2147483647).
std::string Flags(DWORD flags) { return Whole(static_cast<int>(flags)); }

// The fields of the text when it has exactly `count` of them.
bool FieldsOf(const char* text, std::size_t count, std::vector<std::string>& fields) {
  if (!text) return false;
  ParseStringInParens(fields, text);
  return fields.size() == count;
}

// A flag word written signed or unsigned, and a decimal number cut to a
// whole one.
DWORD FlagsOf(const std::string& field) {
  // Parsing in 64 bits takes both spellings, and the cast keeps the low 32 bits: -2147483647 and
  // 2147483649 both give 0x80000001.
  return static_cast<DWORD>(std::strtoll(field.c_str(), nullptr, 10));
}
LONG WholeOf(const std::string& field) {
  const double value = std::atof(field.c_str());
  // The range spans signed and unsigned 32-bit values, and the negated test also turns NaN into 0,
  // since converting such a double to an integer would be undefined. "3.9" gives 3 and
  // "4294967295" gives -1.
  if (!(value > -2147483649.0 && value < 4294967296.0)) return 0;
  return static_cast<LONG>(static_cast<long long>(value));
}
float RealOf(const std::string& field) { return static_cast<float>(std::atof(field.c_str())); }

}  // namespace

std::string DynOutlineToText(const CBlender& blend) {
  // Ring 1's on bit decides for all three; the options of rings 2 and 3 are not written, and the
  // reader leaves them as they are.
  if (!blend.DynOutline.IsOn()) return {};
  const DynEffectSettings* rings[3] = {&blend.DynOutline, &blend.DynOutline2, &blend.DynOutline3};
  std::string text = Flags(blend.DynOutline.Options);
  for (const DynEffectSettings* ring : rings) text += Real(ring->Width);
  for (const DynEffectSettings* ring : rings) text += Colour(ring->Color);
  return text;
}

bool DynOutlineFromText(CBlender& blend, const char* text) {
  std::vector<std::string> f;
  if (!FieldsOf(text, 7, f)) return false;
  DynEffectSettings* rings[3] = {&blend.DynOutline, &blend.DynOutline2, &blend.DynOutline3};
  blend.DynOutline.Options = FlagsOf(f[0]);
  // Widths sit in fields 1 to 3 and colours in 4 to 6, so ring 2 (i = 1) takes f[1 + 1] and f[4 +
  // 1].
  for (int i = 0; i < 3; ++i) {
    rings[i]->Width = RealOf(f[1 + i]);
    rings[i]->Color.FromText(f[4 + i].c_str());
  }
  return true;
}

std::string DynShadowToText(const DynEffectSettings& s) {
  if (!s.IsOn()) return {};
  return Flags(s.Options) + Real(s.Width) + Real(s.OffsetX) + Real(s.OffsetY) + Colour(s.Color);
}

bool DynShadowFromText(DynEffectSettings& s, const char* text) {
  std::vector<std::string> f;
  if (!FieldsOf(text, 5, f)) return false;
  s.Options = FlagsOf(f[0]);
  s.Width = RealOf(f[1]);
  s.OffsetX = RealOf(f[2]);
  s.OffsetY = RealOf(f[3]);
  s.Color.FromText(f[4].c_str());
  return true;
}

std::string DynContourToText(const DynEffectSettings& s) {
  if (!s.IsOn()) return {};
  return Flags(s.Options) + Real(s.Width) + Real(s.Spread) + Real(s.StrokeWidth) + Colour(s.Color) +
         Whole(s.GroupId);
}

bool DynContourFromText(DynEffectSettings& s, const char* text) {
  std::vector<std::string> f;
  if (!FieldsOf(text, 6, f)) return false;
  s.Options = FlagsOf(f[0]);
  s.Width = RealOf(f[1]);
  s.Spread = RealOf(f[2]);
  s.StrokeWidth = RealOf(f[3]);
  s.Color.FromText(f[4].c_str());
  s.GroupId = WholeOf(f[5]);
  return true;
}

std::string EasyBevelToText(const DynEffectSettings& s) {
  if (!s.IsOn()) return {};
  // The bounded length keeps the read inside the array even when all 100 bytes are used and no
  // terminator follows.
  const std::string name(s.Name, strnlen(s.Name, sizeof s.Name));
  return Flags(s.Options) + "(" + EscapeParens(name) + ")" + Real(s.Width) + Colour(s.Color) +
         Colour(s.ShadowColor) + Real(s.Shift) + Whole(s.ShadowOn) + Real(s.Feather) +
         Real(s.SpareFraction) + Real(s.HighlightOpacity) + Real(s.ShadowOpacity) +
         Whole(static_cast<int>(s.FirstLink.Id1)) + Whole(static_cast<int>(s.FirstLink.Id2)) +
         Whole(static_cast<int>(s.SecondLink.Id1)) + Whole(static_cast<int>(s.SecondLink.Id2));
}

bool EasyBevelFromText(DynEffectSettings& s, const char* text) {
  std::vector<std::string> f;
  if (!FieldsOf(text, 15, f)) return false;
  s.Options = FlagsOf(f[0]);
  // Unescaping comes before the cut, so the limit counts the characters of the name and not the
  // backslashes. The cut at 99 leaves the last byte for the terminator that the memset below
  // supplies.
  const std::string name = UnescapeParens(f[1]).substr(0, sizeof s.Name - 1);
  std::memset(s.Name, 0, sizeof s.Name);
  std::memcpy(s.Name, name.data(), name.size());
  s.Width = RealOf(f[2]);
  s.Color.FromText(f[3].c_str());
  s.ShadowColor.FromText(f[4].c_str());
  s.Shift = RealOf(f[5]);
  s.ShadowOn = WholeOf(f[6]);
  s.Feather = RealOf(f[7]);
  s.SpareFraction = RealOf(f[8]);
  s.HighlightOpacity = RealOf(f[9]);
  s.ShadowOpacity = RealOf(f[10]);
  // The ids were written through int, so 0xFFFFFFFF stands in the text as -1; the cast back to
  // DWORD restores the same bits.
  s.FirstLink.Id1 = static_cast<DWORD>(WholeOf(f[11]));
  s.FirstLink.Id2 = static_cast<DWORD>(WholeOf(f[12]));
  s.SecondLink.Id1 = static_cast<DWORD>(WholeOf(f[13]));
  s.SecondLink.Id2 = static_cast<DWORD>(WholeOf(f[14]));
  return true;
}
