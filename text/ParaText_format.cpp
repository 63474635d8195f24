// Laying a paragraph text out: every letter gets its place in the
// paragraph's own units (x right, y up, the first baseline at 0), the text
// breaks into lines at returns and, in a frame or with simple wrap, between
// words; lines fill the frame's columns, bullets and list numbers are
// added, and the line and column records are kept for alignment, drawing
// and editing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/logs/ActivityLogScope.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"
#include "text/fonts/FontBase.h"

namespace {

// Bullets: a dot of this radius centred this high above the baseline.
constexpr float kBulletRadius = 2.5f;
constexpr float kBulletHeight = 5.0f;

// The working state of one formatting run.
struct Run {
  Run(CParaText& text, CGraphic& graphic, CFontBase* paragraphFont)
      : p(text), g(graphic), font(paragraphFont) {}
  CParaText& p;
  CGraphic& g;
  // The loop switches this to each letter's own font before Pair reads it.
  CFontBase* font;
  bool frame = false;
  bool wrap = false;
  float lineGaps = 0;  // the font's two line-gap factors, summed
  float spacing = 0;   // the graphic's letter spacing
  // Shifts the column's left edge when there are bullets or numbers; 0 otherwise.
  float indent = 0;
  float firstIndent = 0;
  FRECT innerLayout;   // the frame's inner rectangle for the overflow test
  FRECT innerLocal;    // and in local units, for the columns
  int columns = 1;
  float gap = 0;
  // The column being filled. It enters Columns when the next one starts or the text ends.
  PARACOLUMN column;
  PARALINE line;
  float x = 0;
  float y = 0;
  // Right edge of the last visible letter placed, so blanks at the end of a line do not count.
  float runningWidth = 0;
  float widest = 0;

  // A previous code of 0 switches the pair distance off; the loop uses it after a break.
  float Pair(const CNewLetter& l, int previous) const {
    return font && previous ? font->GetAdvanceOfRecord(l, previous) : 0;
  }
  // Needs gap, indent, columns and innerLocal set beforehand. An inner width of 210 with 2 columns
  // and a gap of 10 gives w = 100, so column 1 runs from 110 to 210. An indent of 20 moves its
  // left edge to 130 and leaves the right edge at 210.
  void SetUpColumn(int index) {
    column = PARACOLUMN();
    column.Index = index;
    column.Gap = gap;
    column.Inner = innerLocal;
    column.Margins = p.Frame.Margins;
    column.Indent = indent;
    const int n = std::max(columns, 1);
    const float w = ((innerLocal.right - innerLocal.left) - gap * static_cast<float>(n - 1)) /
                    static_cast<float>(n);
    column.Left = indent + static_cast<float>(index) * (gap + w);
    column.Width = w - indent;
    column.Right = column.Left + column.Width;
  }
  void StoreColumn() { p.Columns.push_back(column); }
  void StoreLine() {
    // A line without letters leaves no record. A line of a single return holds that return as its
    // letter and is kept.
    if (line.Letters.empty()) return;
    for (std::size_t k = 0; k < line.Letters.size(); ++k)
      p.Letters[static_cast<std::size_t>(line.Letters[k])].IndexInLine = static_cast<LONG>(k);
    p.Lines.push_back(line);
  }
  // Line and column take the letter together, and the letter takes over the column's edges. A
  // carried word that is appended again therefore gets the edges of its new column.
  void Append(int i) {
    line.Letters.push_back(i);
    column.Letters.push_back(i);
    CNewLetter& l = p.Letters[static_cast<std::size_t>(i)];
    l.ColumnIndex = column.Index;
    l.ColumnLeft = column.Left;
    l.ColumnRight = column.Right;
  }
  // Looks at the end of each list alone, so a word must be taken back from its last letter to its
  // first.
  void TakeBack(int i) {
    if (!line.Letters.empty() && line.Letters.back() == i) line.Letters.pop_back();
    if (!column.Letters.empty() && column.Letters.back() == i) column.Letters.pop_back();
  }
  // Moves to the next column when the point lies below the frame's inner
  // bottom; in the last column the letter overflows.
  void OverflowTest(float px, float py, CNewLetter* letter) {
    if (!frame || wrap) return;
    const FPOINT at = g.LocalToLayoutPoint(px, py);
    // Layout y grows upwards, so a point below the frame has a smaller y than its bottom. In the
    // next column the pen starts at the left edge with the baseline back at 0.
    if (!(at.y < innerLayout.bottom)) return;
    if (column.Index + 1 < columns) {
      StoreColumn();
      SetUpColumn(column.Index + 1);
      x = column.Left;
      y = 0;
    } else if (letter) {
      letter->Flags |= NL_OVERFLOW;
    }
  }
  // 10 x the tallest letter of the line, 10 for none.
  float LineHeightOf(const PARALINE& l) const {
    return l.Letters.empty() ? 10.0f : p.GetLineHeight(l.Letters.front(), l.Letters.back() + 1);
  }
  // The index before the first letter from start on that is not a word
  // character; the last letter when all are.
  int EndOfFirstWord(int start) const {
    // For "Hi you" from 0 the blank at 2 ends the search and the result is 1. When the letter at
    // start is no word character, the result is start - 1.
    const int n = p.GetLetterCount();
    for (int k = start; k < n; ++k)
      if (!p.Letters[static_cast<std::size_t>(k)].IsWordChar()) return k - 1;
    return n - 1;
  }
};

}  // namespace

// Places the letters in one pass with a pen at x and y, closing a line at a return or when a
// letter crosses the column's edge. Alignment and mapping then move letters already placed, so
// they come after Lines and Columns are complete. Without a font it gives false before any line or
// letter is touched.
bool CParaText::FormatParaText(CGraphic& graphic) {
  CActivityLogScope scope("CParaText::FormatParaText", nullptr);
  CTextEngine2& engine = CTextEngine2::Instance();
  CFontBase* font = engine.FindFont(&graphic);
  if (!font) return false;

  Run r(*this, graphic, font);
  const int alignment = graphic.Align;
  const bool bullets = HasFlags(PT_BULLETS);
  const bool numbering = HasFlags(PT_NUMBERS);
  // Linked text and left-aligned mapped text take no simple wrap, and their letters lose rotation
  // and slant below.
  const bool linked = TextMapID.IsSet() || (alignment == 0 && HasFlags(PT_MAPPED));
  // A wrap width of 0 (a paragraph given none yet) is no wrap rather than
  // a line for every word.
  r.wrap = HasFlags(PT_SIMPLE_WRAP) && !linked && WrapWidth > 0;
  r.frame = graphic.ParaTextFrame != nullptr;
  r.lineGaps = font->GetStyleMetric1() + font->GetStyleMetric3();
  const float s = LineSpacing;
  const int n = GetLetterCount();

  r.line.Letters.reserve(static_cast<std::size_t>(2 * n));
  r.column.Letters.reserve(static_cast<std::size_t>(2 * n));
  r.columns = r.frame ? std::max<int>(Frame.Columns, 1) : 1;
  EndPosition = FPOINT(kParaNotSet, kParaNotSet);
  TallestLineHeight = 0;
  std::vector<PARALINE> previous;
  // The swap empties Lines for this pass and keeps the former records, whose widths become
  // PreviousWidth at the end.
  previous.swap(Lines);
  Columns.clear();
  Bullets.clear();
  NumberLetters.clear();

  // The frame's inner rectangle, in layout and in local units.
  if (r.frame) {
    const FRECT b = CBaseGraphic::GetRotatedBounds(graphic.ParaTextFrame);
    r.innerLayout.InitLBRT(b.left + Frame.Margins.left, b.bottom + Frame.Margins.bottom,
                           b.right - Frame.Margins.right, b.top - Frame.Margins.top);
    const FPOINT lb = graphic.LayoutToLocal(FPOINT(r.innerLayout.left, r.innerLayout.bottom));
    const FPOINT rt = graphic.LayoutToLocal(FPOINT(r.innerLayout.right, r.innerLayout.top));
    // The inner rectangle's top left corner becomes the local origin, so the bottom is negative: a
    // local size of 50 by 80 gives right 50 and bottom -80.
    r.innerLocal.InitLBRT(0, lb.y - rt.y, rt.x - lb.x, 0);
    r.gap = graphic.LayoutToLocalDistance(Frame.Gutter);
  } else if (r.wrap) {
    // The height of 1 is never tested, because OverflowTest leaves at once under simple wrap.
    r.innerLocal.InitLBRT(0, 0, WrapWidth, 1);
  }
  r.firstIndent = Frame.FirstLineIndent;
  r.indent = bullets || numbering ? Frame.Indent : 0;
  r.SetUpColumn(0);
  r.spacing = graphic.CharSpacing * graphic.FontAvgCharWidth;

  // The first line.
  float h1 = GetHeightAfter(0);
  TallestLineHeight = std::max(TallestLineHeight, h1);
  r.line.FirstHeight = h1;
  // h1 is the height used for the line being filled, h0 the one expected after the latest break. 0
  // means that no break has come yet.
  float h0 = 0;
  r.x = r.indent + r.firstIndent;
  r.y = 0;
  const float bulletX = r.x - r.indent - r.firstIndent;
  if (bullets) AddBullet(bulletX, kBulletHeight, kBulletRadius);
  int number = 1;
  if (numbering) AddNumber(graphic, number++, bulletX, 0);
  int firstWordEnd = 1;
  int previousChar = 0;
  // The last manual line kerning other than 0 met in a line widens the step to the next line, and
  // is then cleared.
  float lineKerning = 0;
  float lastAdvance = 0;
  bool broke = false;
  bool customFill = false;
  bool customStroke = false;
  bool mixedScale = false;

  std::string lastFontName = graphic.FontFileName;
  CFontBase* lastFont = font;
  for (int i = 0; i < n; ++i) {
    CNewLetter& l = Letters[static_cast<std::size_t>(i)];
    // Letters of one font follow each other: the last name found is kept.
    CFontBase* letterFont = font;
    if (l.FontFileName[0]) {
      if (std::strcmp(l.FontFileName, lastFontName.c_str()) != 0) {
        // A font that is not found is remembered too: later letters of that name use the
        // paragraph's font without another search.
        lastFont = l.GetFont();
        lastFontName = l.FontFileName;
      }
      if (lastFont) letterFont = lastFont;
    }
    r.font = letterFont;
    if (linked || HasFlags(PT_RESET_ROTATION)) l.Rotation = 0;
    if (linked || HasFlags(PT_RESET_SLANT)) l.Slant = 0;
    customFill = customFill || l.FillColor.IsSet();
    customStroke = customStroke || l.Stroke.IsSet();
    mixedScale = mixedScale || l.ScaleX != l.ScaleY;
    if (l.ManualLineKerning != 0) lineKerning = l.ManualLineKerning;

    // The italic correction between a letter and the one before it.
    float italic = 0;
    if (i > 0 && !linked) {
      const CNewLetter& pl = Letters[static_cast<std::size_t>(i - 1)];
      // A letter leaning further right than the next one gets room for half the difference at the
      // top. A tangent of 0.2 at height 10 gives 2, so an upright letter after it moves by 1. In
      // the opposite case nothing is added.
      if (pl.Slant != l.Slant) {
        const double op = std::tan(pl.Slant) * pl.Actual.top;
        const double oc = std::tan(l.Slant) * l.Actual.top;
        italic = op > oc ? static_cast<float>((op - oc) / 2) : 0.0f;
      }
    }
    // These marks belong to the former layout. They must go before the tests below set them anew.
    l.Flags &= ~(NL_HIDDEN | NL_SOFT_BREAK | NL_OVERFLOW);
    // The letter joins the current line on trial; the break test takes it back if it does not fit.
    r.Append(i);
    const int code = l.GetCode();
    const bool white = IsTextWhiteSpace(code);

    // Overflow and wrap.
    bool needBreak = false;
    int carried = -1;
    if (r.frame || r.wrap) {
      float right = r.x;
      if (!white)
        right = r.x + r.Pair(l, previousChar) + (code ? r.spacing : 0) + l.ManualKerning +
                l.GetAdvance(0);
      r.OverflowTest(right, r.y, &l);
      // With the edge at 100 and the pen at 95, a letter of advance 8 without spacing or kerning
      // reaches 103 and breaks the line. A blank is measured at the pen alone, so it breaks once
      // the pen itself is past the edge. Up to firstWordEnd no break is made, since the first word
      // has nowhere better to go.
      if (right > r.column.Right && i > firstWordEnd) {
        needBreak = true;
        if (!white) {
          r.TakeBack(i);
          const int lineFirst = r.line.Letters.empty() ? i : r.line.Letters.front();
          // Ends at the first letter of the word to carry down. In "red fox" with x past the edge,
          // k goes from 6 back to 4. After a letter that is no word character k stays at i, and
          // the letter goes down alone.
          int k = i;
          if (i > 0 && Letters[static_cast<std::size_t>(i - 1)].IsWordChar()) {
            k = i - 1;
            while (k - 1 >= lineFirst && Letters[static_cast<std::size_t>(k - 1)].IsWordChar()) --k;
          }
          if (k == lineFirst) {
            // The word is the line's first: it is never split and runs
            // past the column's edge.
            r.Append(i);
            needBreak = false;
            firstWordEnd = r.EndOfFirstWord(lineFirst);
          } else if (k < i) {
            for (int j = i - 1; j >= k; --j) r.TakeBack(j);
            // Measured after the word has left: the closing line ends at the last letter before it
            // that is not a space.
            r.runningWidth = UpdateLineWidth(lineFirst, k, true);
            if (!(k > 0 && Letters[static_cast<std::size_t>(k - 1)].GetCode() == '\n')) {
              Letters[static_cast<std::size_t>(k)].Flags |= NL_SOFT_BREAK;
              carried = k;
            }
          }
        }
      }
    }

    if (code == ' ' || code == '\r' || code == '\t') {
      // A tab's width depends on where the pen stands, so its record is made from the current x; a
      // space needs no position.
      if (code == '\t')
        engine.MakeTabLetterRecord(l, graphic.WordSpacing / 200, letterFont, r.x);
      else
        engine.MakeSpaceLetterRecord(l, graphic.WordSpacing / 200, letterFont);
      if (!needBreak && i > 0) r.x += italic + (code != '\t' ? r.spacing : 0) + l.ManualKerning;
      l.SetPlacement(r.x, r.y);
      r.x += code == '\t' ? l.SizeW : l.GetAdvance(r.x);
      EndPosition = FPOINT(r.x, r.y);
      previousChar = code;
      // A blank that fits is finished here. One past the edge gets the soft break and goes on to
      // close the line.
      if (!needBreak) continue;
      l.Flags |= NL_SOFT_BREAK;
    }

    if (code == '\n' || needBreak) {
      previousChar = 0;
      if (code != ' ' && code != '\t' && code != '\r') l.SetPlacement(r.x, r.y);
      if (needBreak) {
        const float h = r.LineHeightOf(r.line);
        // The line was stepped down by the tallest letter up to the next return, which may have
        // wrapped to a later line. With gap factors 0.2, spacing 1, h1 and h0 at 20 and a true
        // height of 10, dy is 24 - 12 = 12, and the line moves up by 12.
        if (h0 != 0 && h0 != h) {
          const float dy = (r.lineGaps * h1 + s * h0) - (r.lineGaps * h + s * h);
          for (int k : r.line.Letters) Letters[static_cast<std::size_t>(k)].PlacementY += dy;
          r.y += dy;
        }
      }
      h0 = GetHeightAfter(i);
      TallestLineHeight = std::max(TallestLineHeight, h0);
      const bool afterReturn = code == '\n';
      // The line as it stands before the carried word or breaking letter
      // leaves it.
      r.x = r.column.Left + (afterReturn && r.frame ? r.firstIndent : 0);
      if (carried != 0) {
        // With gap factors 0.2, line spacing 1.2 and both heights 10, the pen falls by 2 + 12 =
        // 14, plus any manual line kerning.
        const float advance = r.lineGaps * h1 + s * h0;
        r.y -= advance + lineKerning;
        lastAdvance = advance + lineKerning;
        lineKerning = 0;
      }
      broke = true;
      if (afterReturn && BeforeSpacing + AfterSpacing != 0) {
        const float before = r.y;
        r.y -= BeforeSpacing + AfterSpacing;
        l.LineStepX = 0;
        l.LineStepY = before - r.y;
      } else if (afterReturn) {
        l.LineStepX = 0;
        l.LineStepY = lastAdvance;
      }
      // The new baseline may lie below the frame. The carried word has already been taken back, so
      // a column stored here does not hold it.
      r.OverflowTest(r.x, r.y, &l);
      if (carried >= 0) {
        r.line.Width = r.runningWidth;
        r.widest = std::max(r.widest, r.runningWidth);
        r.StoreLine();
        r.line = PARALINE();
        r.line.First = carried;
        r.line.Column = r.column.Index;
        const CNewLetter& first = Letters[static_cast<std::size_t>(carried)];
        // Both shifts are worked out before the loop, because the loop moves the letter that first
        // refers to. The word keeps its inner distances.
        const float dx = r.x - first.PlacementX;
        const float dy = r.y - first.PlacementY;
        for (int k = carried; k < i; ++k) {
          CNewLetter& c = Letters[static_cast<std::size_t>(k)];
          c.PlacementX += dx;
          c.PlacementY += dy;
          r.Append(k);
          r.x = c.GetRightEdge();
          previousChar = c.GetCode();
        }
        r.Append(i);
        h1 = GetHeightAfter(carried);
        EndPosition = FPOINT(r.x, r.y);
        // From here letter i is an ordinary letter of the new line, spaced against the last letter
        // of the carried word.
        needBreak = false;
      } else {
        // A return followed by another return gets no mark: in "A\n\nB" the letters A and B are
        // numbered 1 and 2, and the empty line uses up no number.
        if (afterReturn && i + 1 < n && Letters[static_cast<std::size_t>(i + 1)].GetCode() != '\n') {
          const float bx = r.x - r.indent - r.firstIndent;
          if (bullets)
            AddBullet(bx, r.y + kBulletHeight, kBulletRadius);
          else if (numbering)
            AddNumber(graphic, number++, bx, r.y);
        }
        // A visible letter breaking alone opens the next line. A blank or a return stays as the
        // last letter of the line it closes, and the next line begins at i + 1.
        const bool letterBreaks = needBreak && !white;
        if (letterBreaks) r.TakeBack(i);
        r.line.Width = r.runningWidth;
        r.widest = std::max(r.widest, r.runningWidth);
        r.StoreLine();
        r.line = PARALINE();
        r.line.First = letterBreaks ? i : i + 1;
        r.line.Column = r.column.Index;
        r.runningWidth = 0;
        if (letterBreaks) {
          l.Flags |= NL_SOFT_BREAK;
          r.Append(i);
        }
        h1 = h0;
        EndPosition = FPOINT(kEndAfterBreak, r.y);
      }
      firstWordEnd = r.EndOfFirstWord(i + 1);
      if (white) continue;
    }

    // A visible letter (or the letter that broke the line) at the pen.
    const bool firstOfLine = !r.line.Letters.empty() && r.line.Letters.front() == i;
    if (!firstOfLine && !needBreak)
      r.x += r.Pair(l, previousChar) + (code ? r.spacing : 0) + italic + l.ManualKerning;
    l.SetPlacement(r.x, r.y);
    r.x += l.GetAdvance(r.x);
    r.runningWidth = r.x;
    EndPosition = FPOINT(r.x, r.y);
    previousChar = code;
  }

  // y is negative below the first baseline: lines at 0, -14 and -28 give a height of 28.
  WrapHeight = -r.y;
  const float endY = EndPosition.y == kParaNotSet ? 0 : EndPosition.y;
  // After a break the latest step is repeated. A single line has none, so its own height serves
  // for both parts of the step.
  NextLinePoint = FPOINT(0, broke ? endY - lastAdvance : endY - (r.lineGaps * h1 + s * h1) - lineKerning);
  SetFlags(PT_HAS_CUSTOM_FILL_COLORS, customFill);
  SetFlags(PT_HAS_CUSTOM_STROKE, customStroke);
  SetFlags(PT_MIXED_XSCALE, mixedScale);
  r.StoreColumn();
  // Still 0 after a closing return, so no record for an empty last line is added.
  if (r.runningWidth > 0) {
    r.line.Width = r.runningWidth;
    r.widest = std::max(r.widest, r.runningWidth);
    r.StoreLine();
  }
  for (std::size_t k = 0; k < Lines.size(); ++k) {
    PARALINE& line = Lines[k];
    line.Width = line.Letters.empty() ? 0 : Letters[static_cast<std::size_t>(line.Letters.back())].GetRightEdge();
    line.PreviousWidth = k < previous.size() ? previous[k].Width : 0;
  }
  MeasureLines();
  LineCount = static_cast<LONG>(Lines.size());
  Flags &= ~PT_FLOWED;
  graphic.Type &= ~(EO_CENTERED | EO_RIGHT);
  LiveSpellCheck(graphic, SpellPosition);

  // Alignment, first match wins.
  const float frameWidth = r.innerLocal.right - r.innerLocal.left;
  if (HasFlags(PT_MENU_BOARD)) {
    FormatMenuBoard(graphic);
  } else if (HasFlags(PT_JUSTIFY)) {
    AlignJustified(graphic, Lines, false);
  } else if (HasFlags(PT_JUSTIFY_LETTERS)) {
    AlignJustified(graphic, Lines, true);
  } else if ((alignment == 1 || alignment == 2) && !HasFlags(PT_MAPPED)) {
    graphic.Type |= alignment == 1 ? EO_CENTERED : EO_RIGHT;
    float widest = 0;
    for (PARALINE& line : Lines) {
      const int last = line.Letters.empty() ? -1 : line.Letters.back();
      // Spaces at the end are left out, so "ab " is aligned by the right edge of b.
      line.Width = last < 0 ? 0 : UpdateLineWidth(line.First, last + 1, true);
      widest = std::max(widest, line.Width);
    }
    const float target = frameWidth > 0 ? frameWidth : widest;
    for (const PARALINE& line : Lines) {
      const float left = Columns.empty() ? 0 : Columns[std::min<std::size_t>(static_cast<std::size_t>(line.Column), Columns.size() - 1)].Left;
      const float dx = alignment == 1 ? (target - (line.Width - left)) / 2 : target - (line.Width - left);
      for (int k : line.Letters) Letters[static_cast<std::size_t>(k)].PlacementX += dx;
    }
    UpdateEndPosition(graphic, 0);
  }

  // Placement on the layout.
  if (TextMapID.IsSet()) {
    if (HasFlags(PT_ALONG_PATH))
      PlaceOnLinkedPath(graphic);
    else
      MapAroundLinked(graphic);
    UpdateEndPosition(graphic, 0);
  } else if (HasFlags(PT_MAPPED)) {
    MapToOwnPath(graphic);
    UpdateEndPosition(graphic, 0);
  }
  Flags |= PT_FORMATTED;
  // Both requests hold for one formatting. Left set, they would wipe rotations and slants given to
  // letters afterwards.
  Flags &= ~(PT_RESET_ROTATION | PT_RESET_SLANT);
  ++FormatCount;
  graphic.FlagRegen(0, 0, 0, 0);
  return true;
}
