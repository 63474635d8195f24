// The line geometry of a paragraph text that formatting and mapping rest
// on: the letters of a line, its width, the end position, the place of the
// paragraph in its frame and bringing the letters back in step with the
// text.
#include <algorithm>

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"
#include "text/TextEngine2.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontManager.h"

namespace {

// Answers questions about a paragraph's lines from its letters, without using the stored line
// records. A line runs up to and including a return or a letter marked with a soft break;
// GetLineEnd finds that point, and counting lines and finding the end position step from line to
// line with it. Widths and the end position read letter placements, so they mean something only
// after formatting.
bool EndsLine(const CNewLetter& letter) {
  const int code = letter.GetCode();
  return code == '\n' || code == '\r' || letter.HasFlags(NL_SOFT_BREAK);
}

}  // namespace

// Gives the index after the letter that ends the line: in "ab\ncd" 3 from 0 and 5 from 3. It moves
// on from any letter inside the text, which is why the loops stepping with it come to an end.
int CParaText::GetLineEnd(int first) const {
  const int n = GetLetterCount();
  int i = std::max(first, 0);
  while (i < n && !EndsLine(Letters[static_cast<std::size_t>(i)])) ++i;
  return std::min(i + 1, n);
}

// A closing return opens no further line: "ab\n" counts 1, an empty text 0.
int CParaText::CountLines() const {
  int lines = 0;
  for (int i = 0; i < GetLetterCount(); i = GetLineEnd(i)) ++lines;
  return lines;
}

// The letter at end is not included. Scales of 1 and 1.5 give 15; an empty range gives 10.
float CParaText::GetLineHeight(int first, int end) const {
  double tallest = 0;
  for (int i = std::max(first, 0); i < std::min(end, GetLetterCount()); ++i)
    tallest = std::max(tallest, Letters[static_cast<std::size_t>(i)].ScaleY);
  return tallest > 0 ? static_cast<float>(10 * tallest) : 10.0f;
}

// Searches backwards and gives a right edge measured from 0, not from the line's start. Tabs are
// not skipped.
float CParaText::UpdateLineWidth(int first, int end, bool skipSpaces) const {
  for (int i = std::min(end, GetLetterCount()) - 1; i >= std::max(first, 0); --i) {
    const CNewLetter& letter = Letters[static_cast<std::size_t>(i)];
    const int code = letter.GetCode();
    if (code == '\n' || (skipSpaces && code == ' ')) continue;
    return letter.GetRightEdge();
  }
  return 0;
}

void CParaText::UpdateEndPosition(CGraphic& graphic, float x) {
  (void)graphic;
  const int n = GetLetterCount();
  if (n == 0) return;
  const CNewLetter& last = Letters.back();
  if (last.GetCode() == '\n') {
    if (IsMapped()) return;
    int k = n - 1;
    while (k >= 0 && Letters[static_cast<std::size_t>(k)].GetCode() == '\n') --k;
    if (k < 0) {
      EndPosition = FPOINT(0, 0);
      return;
    }
    // The line after the last one: one line step below the last letter.
    int lineStart = 0;
    // Finds the start of the line that holds the last letter other than a return.
    for (int i = 0; i <= k; i = GetLineEnd(i)) lineStart = i;
    const float step = GetLineHeight(lineStart, GetLineEnd(lineStart)) * LineSpacing;
    EndPosition = FPOINT(x, Letters[static_cast<std::size_t>(k)].PlacementY - step);
    return;
  }
  FPOINT corners[4];
  EndPosition = last.GetCorners(corners, false, false) ? corners[3] : FPOINT(0, 0);
}

// With frame edges at 0 and 200 and margins of 10 and 30, left is 10, right 170 and the centre 90.
// Alignment 3 and unknown values leave the graphic where it is, its top included.
void CParaText::PlaceInFrame(CGraphic& graphic, CGraphic& frame) {
  FRECT bounds;
  frame.CalcTrueBounds(bounds, 0, 0, 0, 0);
  const float left = bounds.left + Frame.Margins.left;
  const float top = bounds.top - Frame.Margins.top;
  const float right = bounds.right - Frame.Margins.right;
  switch (CBaseGraphic::GetTextAlignment(&graphic)) {
    case 1:
      graphic.SetCenterX((left + right) / 2);
      break;
    case 2:
      graphic.SetRight(right, false);
      break;
    case 3:
      return;
    case 0:
    case 4:
      graphic.SetLeft(left);
      break;
    default:
      return;
  }
  graphic.SetTop(top);
}

void CParaText::SyncLetters(CGraphic& graphic) {
  graphic.Update(0, 0);
  CFontBase* paragraphFont = CTextEngine2::Instance().FindFont(&graphic);
  int previous = 0;
  for (std::size_t i = 0; i < Letters.size(); ++i) {
    CNewLetter& letter = Letters[i];
    // The number of letters stays as it is. Letters beyond the text get code 0 and are not set up.
    letter.Name[0] = i < Text.size() ? Text[i] : '\0';
    letter.Name[1] = 0;
    const int code = letter.GetCode();
    // The letter takes its own font when it names one.
    if (code != 0) letter.Setup(paragraphFont, code, previous, Flags);
    previous = code;
  }
  graphic.RegenAndUpdate(0);
}
