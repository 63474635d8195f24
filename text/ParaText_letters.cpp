// Edits of a paragraph's text that keep its letters in step, the case of
// its characters, manual kerning and the common settings of the selected
// letters.
#include <algorithm>
#include <cmath>

#include "graphics/Graphic.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"

namespace {

bool IsLineEnd(const CNewLetter& letter) {
  const int code = letter.GetCode();
  return code == '\n' || code == '\r' || letter.HasFlags(NL_SOFT_BREAK);
}

// Tabs, line ends and spaces carry no settings of their own.
bool IsSkipped(const CNewLetter& letter) {
  const int code = letter.GetCode();
  return code == '\t' || code == '\n' || code == '\r' || code == ' ';
}

}  // namespace

float CParaText::GetHeightAfter(int index) const {
  if (index + 1 >= GetLetterCount()) return 10;
  double tallest = 0;
  for (int i = std::max(index + 1, 0); i < GetLetterCount(); ++i) {
    const CNewLetter& letter = Letters[static_cast<std::size_t>(i)];
    if (letter.GetCode() == '\n') break;
    tallest = std::max(tallest, letter.ScaleY);
  }
  return tallest > 0 ? static_cast<float>(10 * tallest) : 10.0f;
}

void CParaText::ShiftLine(int first, int end, float dx, float dy) {
  for (int i = std::max(first, 0); i < std::min(end, GetLetterCount()); ++i) {
    CNewLetter& letter = Letters[static_cast<std::size_t>(i)];
    if (dx != 0) letter.PlacementX += dx;
    if (dy != 0) letter.PlacementY += dy;
  }
}

int CParaText::DeleteRange(int first, int last) {
  const int count = last - first + 1;
  if (count <= 0 || first < 0) return 0;
  const std::size_t from = static_cast<std::size_t>(first);
  if (from < Text.size()) Text.erase(from, static_cast<std::size_t>(count));
  const std::size_t letters =
      std::min(Letters.size() - std::min(from, Letters.size()), static_cast<std::size_t>(count));
  Letters.erase(Letters.begin() + static_cast<std::ptrdiff_t>(std::min(from, Letters.size())),
                Letters.begin() + static_cast<std::ptrdiff_t>(std::min(from, Letters.size()) + letters));
  SetDirty(true);
  return count;
}

int CParaText::InsertTextChar(int position, char character) {
  const int at = std::clamp(position, 0, static_cast<int>(Text.size()));
  Text.insert(Text.begin() + at, character);
  SetDirty(true);
  return static_cast<int>(Text.size());
}

void CParaText::MakeUpper(bool all) {
  const int n = static_cast<int>(Text.size());
  const int first = all ? 0 : std::clamp(static_cast<int>(GetSelStart()), 0, n);
  const int end = all ? n : std::clamp(static_cast<int>(GetSelEnd()), 0, n);
  for (int i = first; i < end; ++i)
    Text[static_cast<std::size_t>(i)] =
        static_cast<char>(UpperCaseCode(static_cast<unsigned char>(Text[static_cast<std::size_t>(i)])));
  SetDirty(true);
}

void CParaText::MakeLower(bool all) {
  const int n = static_cast<int>(Text.size());
  const int first = all ? 0 : std::clamp(static_cast<int>(GetSelStart()), 0, n);
  const int end = all ? n : std::clamp(static_cast<int>(GetSelEnd()), 0, n);
  for (int i = first; i < end; ++i)
    Text[static_cast<std::size_t>(i)] =
        static_cast<char>(LowerCaseCode(static_cast<unsigned char>(Text[static_cast<std::size_t>(i)])));
  SetDirty(true);
}

void CParaText::SetLetterKerning(float value, bool set) {
  const int end = std::min(static_cast<int>(GetSelEnd()), GetLetterCount());
  for (int i = GetSelStart(); i < end; ++i) {
    float& kerning = Letters[static_cast<std::size_t>(i)].ManualKerning;
    kerning = set ? value : kerning + value;
  }
}

void CParaText::SetLineKerning(float value, int index, bool set) {
  const int n = GetLetterCount();
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  int first = index;
  while (first > 0 && !IsLineEnd(Letters[static_cast<std::size_t>(first - 1)])) --first;
  int end = index;
  while (end < n && !IsLineEnd(Letters[static_cast<std::size_t>(end)])) ++end;
  for (int i = first; i < end; ++i) {
    float& kerning = Letters[static_cast<std::size_t>(i)].ManualKerning;
    kerning = set ? value : kerning + value;
  }
}

void CParaText::ClearLetterFlags(DWORD mask) {
  for (CNewLetter& letter : Letters) letter.Flags &= ~mask;
}

namespace {

// The one value the letters share, or kParaNotSet.
template <typename Value>
float CommonValue(const CParaText& text, bool all, Value value) {
  const int n = text.GetLetterCount();
  const int first = all ? 0 : std::min(static_cast<int>(text.GetSelStart()), n);
  const int end = all ? n : std::min(static_cast<int>(text.GetSelEnd()), n);
  bool any = false;
  double common = 0;
  for (int i = first; i < end; ++i) {
    const CNewLetter& letter = text.Letters[static_cast<std::size_t>(i)];
    if (IsSkipped(letter)) continue;
    const double v = value(letter);
    if (any && v != common) return kParaNotSet;
    common = v;
    any = true;
  }
  return any ? static_cast<float>(common) : kParaNotSet;
}

}  // namespace

float CParaText::GetSelRotation() const {
  return CommonValue(*this, false, [](const CNewLetter& l) { return l.GetRotationAngle(); });
}

float CParaText::GetSelSlant() const {
  return CommonValue(*this, false, [](const CNewLetter& l) { return l.Slant; });
}

float CParaText::GetSelShear() const {
  return CommonValue(*this, false, [](const CNewLetter& l) { return l.Shear; });
}

float CParaText::GetSelScaleY(bool all) const {
  return CommonValue(*this, all, [](const CNewLetter& l) { return l.ScaleY; });
}

float CParaText::GetSelTextHeight(const CGraphic& graphic, bool all) const {
  const bool selected = SelFirst >= 0 && SelEnd > SelFirst;
  if (Letters.empty() || (!all && !selected)) return graphic.scale * 10;
  return CommonValue(*this, all, [&](const CNewLetter& l) { return l.GetLayoutHeight(graphic); });
}
