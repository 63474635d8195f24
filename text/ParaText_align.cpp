// What a paragraph's layout does after the letters found their lines:
// justification, the menu board's prices, bullets and list numbers, the
// lines' heights, the graphic's bounds from its letters and the line scans.
#include <algorithm>
#include <clocale>
#include <cstdio>

#include "core/logs/ActivityLogScope.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"
#include "text/fonts/FontBase.h"

namespace {

// A line is spread when it fills at least this share of its column, or
// when it was wrapped.
constexpr float kJustifyShare = 0.7f;
// The most extra space one word gap takes.
constexpr float kMaxWordGap = 1.5f;
// List numbers advance by this much of each character's width.
constexpr float kNumberAdvance = 1.2f;

bool IsLineEnd(int code) { return code == '\n' || code == '\r'; }

}  // namespace

// Works on lines already broken and placed, in two passes: the spaces widen first, up to
// kMaxWordGap each, then the width still missing is shared among the letters. With lettersOnly the
// first pass is left out.
void CParaText::AlignJustified(CGraphic& graphic, std::vector<PARALINE>& lines, bool lettersOnly) {
  for (std::size_t li = 0; li < lines.size(); ++li) {
    PARALINE& line = lines[li];
    if (line.Letters.empty()) continue;
    // A Column past the end of Columns falls back to the last column.
    const std::size_t c = std::min<std::size_t>(static_cast<std::size_t>(line.Column),
                                                Columns.empty() ? 0 : Columns.size() - 1);
    const float width = Columns.empty() ? 0 : Columns[c].Width;
    const CNewLetter& lastLetter = Letters[static_cast<std::size_t>(line.Letters.back())];
    const bool last = li + 1 == lines.size();
    // In a column of 10, a closing line of width 6 is left as it is, while one of 7.5 is spread.
    if ((last || IsLineEnd(lastLetter.GetCode())) && !(width > 0 && line.Width / width >= kJustifyShare)) {
      TraceMsg("AlignJustified(): skipping");
      continue;
    }
    if (last) TraceMsg("last line");
    // v: the last letter that is neither a space nor a return.
    auto extent = [&](int& v) {
      v = -1;
      for (int k = static_cast<int>(line.Letters.size()) - 1; k >= 0; --k) {
        const int code = Letters[static_cast<std::size_t>(line.Letters[static_cast<std::size_t>(k)])].GetCode();
        if (code != ' ' && !IsLineEnd(code)) {
          v = k;
          break;
        }
      }
      return v < 0 ? 0.0f : Letters[static_cast<std::size_t>(line.Letters[static_cast<std::size_t>(v)])].GetRightEdge();
    };
    auto at = [&](int k) -> CNewLetter& { return Letters[static_cast<std::size_t>(line.Letters[static_cast<std::size_t>(k)])]; };
    const float x0 = at(0).PlacementX;
    if (!lettersOnly) {
      int v = -1;
      const float e = extent(v);
      int spaces = 0;
      // Counting stops at v, so trailing spaces take no share of the room. A space at index 0 does
      // not count either.
      for (int k = 1; k <= v; ++k) spaces += at(k).GetCode() == ' ' ? 1 : 0;
      if (spaces > 0) {
        // With a width of 30, an extent of 24 and 3 spaces, the share of 2 is cut to 1.5. The
        // words take up 4.5, and the other 1.5 is left to the letter pass.
        const float f = std::min((width - (e - x0)) / static_cast<float>(spaces), kMaxWordGap);
        if (f > 0) {
          float sum = 0;
          for (int k = 1; k < static_cast<int>(line.Letters.size()); ++k) {
            // A letter moves by the gaps before it. A space adds its own gap only afterwards, so
            // it stays next to the word it follows.
            at(k).PlacementX += sum;
            if (at(k).GetCode() == ' ') sum += f;
          }
        }
      }
      line.Width = UpdateLineWidth(line.First, line.Letters.back() + 1, true);
    }
    int v = -1;
    // Measured again, because the word pass may have moved the right edge.
    const float e = extent(v);
    if (v > 0) {
      // Letter v has v gaps before it and so moves by exactly the missing width. With 2 missing
      // and v at 4, f is 0.5 and letters 1 to 4 move by 0.5, 1, 1.5 and 2.
      const float f = (width - (e - x0)) / static_cast<float>(v);
      if (f > 0)
        for (int k = 1; k < static_cast<int>(line.Letters.size()); ++k)
          at(k).PlacementX += static_cast<float>(k) * f;
    }
    line.Width = UpdateLineWidth(line.First, line.Letters.back() + 1, true);
  }
  UpdateEndPosition(graphic, 0);
}

// Takes three dashes in a row as the mark between an item and its price, hides them and moves the
// price to the board's right edge. The decimal separators are lined up in a second pass, since
// their leftmost place is known only after the shifts.
void CParaText::FormatMenuBoard(CGraphic& graphic) {
  CActivityLogScope scope("CParaText::FormatMenuBoard", nullptr);
  // The right edge of a line's last letter, before a closing return.
  auto lastRight = [&](const PARALINE& line) {
    if (line.Letters.empty()) return 0.0f;
    std::size_t k = line.Letters.size() - 1;
    if (IsLineEnd(Letters[static_cast<std::size_t>(line.Letters[k])].GetCode()) && k > 0) --k;
    return Letters[static_cast<std::size_t>(line.Letters[k])].GetRightEdge();
  };
  float board = Columns.empty() ? 0 : Columns[0].Right;
  for (const PARALINE& line : Lines) board = std::max(board, lastRight(line));
  const std::lconv* locale = std::localeconv();
  const char separator = locale && locale->decimal_point && locale->decimal_point[0] ? locale->decimal_point[0] : '.';

  struct Group {
    std::vector<int> letters;
    float decimal = kParaNotSet;
  };
  std::vector<Group> groups;
  for (const PARALINE& line : Lines) {
    const std::size_t count = line.Letters.size();
    std::size_t run = 0;
    std::size_t found = count;
    for (std::size_t k = 0; k < count; ++k) {
      run = Letters[static_cast<std::size_t>(line.Letters[k])].GetCode() == '-' ? run + 1 : 0;
      // In Soup---4.50 the dashes have indexes 4 to 6, so found becomes 6 and the price starts at
      // 7.
      if (run == 3) {
        found = k;
        break;
      }
    }
    if (found + 1 >= count) continue;
    // A price follows the dashes.
    std::size_t end = count;
    if (IsLineEnd(Letters[static_cast<std::size_t>(line.Letters[count - 1])].GetCode())) --end;
    if (found + 1 >= end) continue;
    const float shift = board - lastRight(line);
    Group group;
    for (std::size_t k = found + 1; k < count; ++k) {
      CNewLetter& l = Letters[static_cast<std::size_t>(line.Letters[k])];
      if (shift > 0) l.PlacementX += shift;
      group.letters.push_back(line.Letters[k]);
      // Read after the shift, so that separators of different lines compare at their new places.
      if (l.GetCode() == static_cast<unsigned char>(separator)) group.decimal = std::min(group.decimal, l.PlacementX);
    }
    // found is at least 2 here, so the subtraction cannot wrap. The dashes are flagged and not
    // removed, which keeps the indexes in line.Letters valid.
    for (std::size_t k = found - 2; k <= found; ++k)
      Letters[static_cast<std::size_t>(line.Letters[k])].Flags |= NL_HIDDEN;
    if (shift > 0) groups.push_back(group);
  }
  float decimal = kParaNotSet;
  for (const Group& g : groups) decimal = std::min(decimal, g.decimal);
  for (const Group& g : groups) {
    if (g.decimal == kParaNotSet) continue;
    // Never above 0, as decimal is the smallest of the groups. With separators at 9 and 8.5, the
    // first price moves left by 0.5 and the second stays.
    const float dx = decimal - g.decimal;
    for (int k : g.letters) Letters[static_cast<std::size_t>(k)].PlacementX += dx;
  }
  UpdateEndPosition(graphic, 0);
}

CNewLetter* CParaText::AddBullet(float x, float y, float radius) {
  CNewLetter& bullet = Bullets.emplace_back();
  bullet.SetupBullet(x, y, radius);
  return &bullet;
}

void CParaText::AddNumberLetters(CGraphic& graphic, CFontBase* font, int number, float x, float y) {
  // A 32-bit int with its sign, the period and the closing zero take 13 bytes at most.
  char text[16];
  std::snprintf(text, sizeof text, "%d.", number);
  const float spacing = graphic.CharSpacing * graphic.FontAvgCharWidth;
  int previous = 0;
  for (const char* c = text; *c; ++c) {
    CNewLetter& l = NumberLetters.emplace_back();
    const int code = static_cast<unsigned char>(*c);
    l.Setup(font, code, previous, 0);
    l.SetPlacement(x, y);
    const float pair = font ? font->GetAdvanceOfRecord(l, previous) : 0;
    // With an advance of 0.5, no pair value and no spacing, the next character stands 0.6 further
    // on.
    x += pair + kNumberAdvance * l.GetAdvance(0) + spacing;
    previous = code;
  }
}

void CParaText::AddNumber(CGraphic& graphic, int number, float x, float y) {
  AddNumberLetters(graphic, CTextEngine2::Instance().FindFont(&graphic), number, x, y);
}

// Must run once the line widths are final, because each letter receives a copy of its line's
// Width.
void CParaText::MeasureLines() {
  for (std::size_t li = 0; li < Lines.size(); ++li) {
    PARALINE& line = Lines[li];
    bool any = false;
    for (int k : line.Letters) {
      CNewLetter& l = Letters[static_cast<std::size_t>(k)];
      const float top = l.PlacementY + l.Actual.top;
      const float bottom = l.PlacementY + l.Actual.bottom;
      // y grows upwards, so the top is the largest value and the bottom the smallest. The first
      // letter overwrites both, which discards the result of an earlier pass.
      line.Top = any ? std::max(line.Top, top) : top;
      line.Bottom = any ? std::min(line.Bottom, bottom) : bottom;
      any = true;
      l.LineIndex = static_cast<LONG>(li);
      l.LineWidth = line.Width;
    }
  }
  for (std::size_t li = 0; li + 1 < Lines.size(); ++li) Lines[li].Below = Lines[li + 1].Top;
  // No line follows the last, so its own bottom is used. A paragraph of one line keeps the Below
  // it had.
  if (Lines.size() > 1) Lines.back().Below = Lines.back().Bottom;
}

void CParaText::CalcGraphicBounds(CGraphic& graphic) {
  bool any = false;
  FRECT r;
  auto add = [&](const CNewLetter& l) {
    if (l.IsSpace() || l.IsTab()) return;
    const float left = l.PlacementX + l.Actual.left;
    const float right = l.PlacementX + l.Actual.right;
    const float top = l.PlacementY + l.Actual.top;
    const float bottom = l.PlacementY + l.Actual.bottom;
    if (!any) {
      r.InitLBRT(left, bottom, right, top);
      any = true;
      return;
    }
    r.left = std::min(r.left, left);
    r.right = std::max(r.right, right);
    r.top = std::max(r.top, top);
    r.bottom = std::min(r.bottom, bottom);
  };
  for (const CNewLetter& l : Letters) add(l);
  for (const CNewLetter& l : Bullets) add(l);
  for (const CNewLetter& l : NumberLetters) add(l);
  // With nothing but spaces and tabs, the graphic's bounds stay as they were.
  if (any) graphic.Actual = r;
}

