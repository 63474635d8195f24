// Edits of a paragraph's text that keep its letters in step, the case of
// its characters, manual kerning and the common settings of the selected
// letters.
#include <algorithm>
#include <cmath>

#include "graphics/Graphic.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"

namespace {

// Tabs, line ends and spaces carry no settings of their own.
bool IsSkipped(const CNewLetter& letter) {
  const int code = letter.GetCode();
  return code == '\t' || code == '\n' || code == '\r' || code == ' ';
}

}  // namespace

// Starts behind index, so that letter itself is not measured, and stops at a return but not at a
// soft break. The formatter therefore corrects the height once a wrapped line is complete.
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

// Both ends are included: 2 to 4 removes 3. The result is the size of the range asked for, even
// where the text ends sooner.
int CParaText::DeleteRange(int first, int last) {
  const int count = last - first + 1;
  if (count <= 0 || first < 0) return 0;
  const std::size_t from = static_cast<std::size_t>(first);
  if (from < Text.size()) Text.erase(from, static_cast<std::size_t>(count));
  // Text and letters are cut separately, as their lengths can differ. With 5 letters, a start of 3
  // and a count of 4, 2 letters go; a start of 8 is capped to 5 and removes none.
  const std::size_t letters =
      std::min(Letters.size() - std::min(from, Letters.size()), static_cast<std::size_t>(count));
  Letters.erase(Letters.begin() + static_cast<std::ptrdiff_t>(std::min(from, Letters.size())),
                Letters.begin() + static_cast<std::ptrdiff_t>(std::min(from, Letters.size()) + letters));
  SetDirty(true);
  return count;
}

// Adds no letter: the caller has to bring Letters in step. The result is the new length of the
// text.
int CParaText::InsertTextChar(int position, char character) {
  const int at = std::clamp(position, 0, static_cast<int>(Text.size()));
  Text.insert(Text.begin() + at, character);
  SetDirty(true);
  return static_cast<int>(Text.size());
}

// Changes the text alone; SyncLetters hands the new characters to the letters. The cast to
// unsigned char keeps codes from 128 up from turning negative.
void CParaText::MakeUpper(bool all) {
  const int n = static_cast<int>(Text.size());
  const int first = all ? 0 : std::clamp(static_cast<int>(GetSelStart()), 0, n);
  const int end = all ? n : std::clamp(static_cast<int>(GetSelEnd()), 0, n);
  for (int i = first; i < end; ++i)
    Text[static_cast<std::size_t>(i)] =
        static_cast<char>(UpperCaseCode(static_cast<unsigned char>(Text[static_cast<std::size_t>(i)])));
  SetDirty(true);
}

// A selection bound of -1 is clamped to 0, so an unset selection changes no character, though the
// text still becomes dirty.
void CParaText::MakeLower(bool all) {
  const int n = static_cast<int>(Text.size());
  const int first = all ? 0 : std::clamp(static_cast<int>(GetSelStart()), 0, n);
  const int end = all ? n : std::clamp(static_cast<int>(GetSelEnd()), 0, n);
  for (int i = first; i < end; ++i)
    Text[static_cast<std::size_t>(i)] =
        static_cast<char>(LowerCaseCode(static_cast<unsigned char>(Text[static_cast<std::size_t>(i)])));
  SetDirty(true);
}

namespace {

// The one value the letters share, or kParaNotSet.
template <typename Value>
float CommonValue(const CParaText& text, bool all, Value value) {
  const int n = text.GetLetterCount();
  const int first = all ? 0 : std::min(static_cast<int>(text.GetSelStart()), n);
  const int end = all ? n : std::min(static_cast<int>(text.GetSelEnd()), n);
  // Tells a shared value of 0 apart from having met no letter that counts.
  bool any = false;
  double common = 0;
  for (int i = first; i < end; ++i) {
    const CNewLetter& letter = text.Letters[static_cast<std::size_t>(i)];
    if (IsSkipped(letter)) continue;
    const double v = value(letter);
    // The comparison is exact. Scales 1 and 1.5 end the search here, while a space scaled by 2
    // between two letters of scale 1 does not matter.
    if (any && v != common) return kParaNotSet;
    common = v;
    any = true;
  }
  return any ? static_cast<float>(common) : kParaNotSet;
}

}  // namespace

// kParaNotSet stands both for mixed scales and for a range of nothing but blanks.
float CParaText::GetSelScaleY(bool all) const {
  return CommonValue(*this, all, [](const CNewLetter& l) { return l.ScaleY; });
}

