// Paragraph texts laid out, rebuilt and spelled: line breaks and letter
// positions against values worked out by hand (letters 6 units wide, spaces
// 4), regeneration with undo, the paragraph engine, and a paragraph read
// back from a layout file laid out again from its font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "document/binary/LayoutFile7.h"
#include "document/dbfile.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/PointList.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/VecListCompare.h"
#include "text/ParaText.h"
#include "text/SpellingLink.h"
#include "text/TextNote.h"
#include "text/TextEngine2.h"
#include "text/UpdateLetterVecsAction.h"
#include "text/paragraph/NoGraphicTest.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

constexpr float kTolerance = 1e-3f;
constexpr float kLetterWidth = 6;
constexpr float kSpaceWidth = 4;
// One line below another: (ascent + line gap) x 10 + spacing x 10.
constexpr float kLineStep = 15;
// After a return the paragraph's before and after spacing (1 + 0) too.
constexpr float kReturnStep = kLineStep + 1;

class ParaFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path root = FreshTestFolder("para");
    fs::create_directories(root / "Fonts");
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root / "Fonts" / "HELVM.FNT");
    manager_ = std::make_unique<CFontManager>((root / "data").string(), (root / "Fonts").string());
    engine().SetFontManager(manager_.get());
    CTextEngine::Instance().SetFontManager(manager_.get());
  }
  void TearDown() override {
    engine().SetFontManager(nullptr);
    CTextEngine::Instance().SetFontManager(nullptr);
  }
  static CTextEngine2& engine() { return CTextEngine2::Instance(); }

  // A paragraph graphic in layout units set up from the text in HELVM.FNT;
  // with uniform, every visible letter becomes a 6 x 10 box without pair
  // spacing and the word spacing makes spaces 4 wide.
  CParaText& Make(CGraphic& g, const char* text, DWORD flags, float wrap = 0, bool uniform = true) {
    g.Create(nullptr, nullptr, false);
    g.CharSpacing = 0;
    g.Org = FPOINT(0, 0);
    g.scale = 1;
    g.xScale = 1;
    g.Rotation = 0;
    std::strcpy(g.FontFileName, "HELVM.FNT");
    g.ParaText = new CParaText(flags);
    CParaText& p = *g.ParaText;
    p.WrapWidth = wrap;
    CFontBase* font = engine().FindFont(&g);
    EXPECT_TRUE(font);
    if (!font) return p;
    g.WordSpacing = 200 * kSpaceWidth / (2 * 0.66f * font->GetAvgCapWidth());
    p.BuildLetters(g, text, font, p.Flags);
    if (uniform)
      for (CNewLetter& l : p.Letters) {
        if (l.IsBlank()) continue;
        l.SizeW = kLetterWidth;
        l.Actual.InitLBRT(0, 0, kLetterWidth, 10);
        std::memset(l.SpacingTable, 150, sizeof l.SpacingTable);
      }
    return p;
  }

  std::unique_ptr<CFontManager> manager_;
};

std::vector<int> LineStarts(const CParaText& p) {
  std::vector<int> starts;
  for (const PARALINE& line : p.Lines) starts.push_back(line.First);
  return starts;
}

void ExpectAt(const CNewLetter& l, float x, float y) {
  EXPECT_NEAR(l.PlacementX, x, kTolerance) << "letter '" << l.Name << "'";
  EXPECT_NEAR(l.PlacementY, y, kTolerance) << "letter '" << l.Name << "'";
}

struct FormatCase {
  const char* name;
  const char* text;
  DWORD flags;
  float wrap;
  int align;
  bool twoColumns;
  std::vector<int> lineStarts;
  std::vector<FPOINT> firstLetters;
  int probe;  // a further letter and its hand-computed x (-1: none)
  float probeX;
};

}  // namespace

TEST_F(ParaFormatTest, LinesAndFirstLettersAgainstHandComputedValues) {
  const FormatCase cases[] = {
      // Without wrap lines break at returns only.
      {"left", "aa bb\ncc", 0, 0, 0, false, {0, 6}, {{0, 0}, {0, -kReturnStep}}, -1, 0},
      // aa+space fill 16; the b that crosses 20 takes its word along; on
      // the next line the c after a space moves alone.
      {"wrap", "aa bb cc", PT_SIMPLE_WRAP, 20, 0, false, {0, 3, 6},
       {{0, 0}, {0, -kLineStep}, {0, -2 * kLineStep}}, 4, 6},
      // Lines 18 and 6 wide centred and right-aligned on the widest.
      {"centre", "aaa\nb", 0, 0, 1, false, {0, 4}, {{0, 0}, {6, -kReturnStep}}, -1, 0},
      {"right", "aaa\nb", 0, 0, 2, false, {0, 4}, {{0, 0}, {12, -kReturnStep}}, -1, 0},
      // Line 1 (a, b, 16 wide) spreads to 20: the word gap by 1.5, then
      // 1.25 per letter, so b stands at 10 + 1.5 + 2.5; the last line (12 of
      // 20) stays left.
      {"justified", "a b cc dd", PT_SIMPLE_WRAP | PT_JUSTIFY, 20, 0, false, {0, 4, 7},
       {{0, 0}, {0, -kLineStep}, {0, -2 * kLineStep}}, 2, 14},
      // Columns 18 wide with a gap of 4 in a frame 40 x 22: the third line
      // falls below the frame and starts column 2 at its top.
      {"two columns", "aaa bbb ccc", 0, 0, 0, true, {0, 4, 8},
       {{0, 0}, {0, -kLineStep}, {22, 0}}, 10, 34},
      // The text of a bulleted paragraph starts at the indent (25).
      {"bullets", "a\nb", PT_BULLETS, 0, 0, false, {0, 2}, {{25, 0}, {25, -kReturnStep}}, -1, 0},
      // A word longer than the line runs past its edge, never split.
      {"long word", "ab cdefghij", PT_SIMPLE_WRAP, 20, 0, false, {0, 3},
       {{0, 0}, {0, -kLineStep}}, 10, 42},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic g;
    CGraphic frame;
    CParaText& p = Make(g, c.text, c.flags, c.wrap);
    g.Align = static_cast<SHORT>(c.align);
    if (c.twoColumns) {
      frame.Org = FPOINT(0, 0);
      frame.scale = 1;
      frame.xScale = 1;
      frame.Rotation = 0;
      frame.Actual.InitLBRT(0, -22, 40, 0);
      p.Frame.Margins.InitLBRT(0, 0, 0, 0);
      p.Frame.Columns = 2;
      p.Frame.Gutter = 4;
      g.ParaTextFrame = &frame;
    }
    ASSERT_TRUE(p.FormatParaText(g));
    EXPECT_EQ(LineStarts(p), c.lineStarts);
    for (std::size_t k = 0; k < c.firstLetters.size() && k < p.Lines.size(); ++k)
      ExpectAt(p.Letters[static_cast<std::size_t>(p.Lines[k].First)], c.firstLetters[k].x,
               c.firstLetters[k].y);
    if (c.probe >= 0) {
      EXPECT_NEAR(p.Letters[static_cast<std::size_t>(c.probe)].PlacementX, c.probeX, kTolerance);
    }
    EXPECT_TRUE(p.HasFlags(PT_FORMATTED));
    g.ParaTextFrame = nullptr;
  }
}

TEST_F(ParaFormatTest, BreaksMarkTheirLettersAndTheTextReadsBackByLine) {
  CGraphic g;
  CParaText& p = Make(g, "aa bb cc", PT_SIMPLE_WRAP, 20);
  ASSERT_TRUE(p.FormatParaText(g));
  // The carried word's first letter and the letter that moved alone start
  // their lines with a soft break.
  EXPECT_TRUE(p.Letters[3].IsSoftBreak());
  EXPECT_TRUE(p.Letters[6].IsSoftBreak());
  EXPECT_FALSE(p.Letters[4].IsSoftBreak());
  std::vector<std::string> lines;
  EXPECT_EQ(p.GetTextLines(lines), 3);
  EXPECT_EQ(lines, (std::vector<std::string>{"aa ", "bb ", "cc"}));
  EXPECT_NEAR(p.WrapHeight, 2 * kLineStep, kTolerance);

  // A wrap width of 0 is no wrap, not a line for every word.
  CGraphic narrow;
  CParaText& q = Make(narrow, "aa bb cc", PT_SIMPLE_WRAP, 0);
  ASSERT_TRUE(q.FormatParaText(narrow));
  EXPECT_EQ(LineStarts(q), (std::vector<int>{0}));
  ExpectAt(q.Letters[7], 5 * kLetterWidth + 2 * kSpaceWidth, 0);
}

TEST_F(ParaFormatTest, SpacesAtTheEdgeSlantsAndLettersOnlyJustification) {
  // The space that starts past the edge (17) ends its line with a soft
  // break; the first word, wider than the edge, stays whole.
  CGraphic g;
  CParaText& p = Make(g, "aaa bb", PT_SIMPLE_WRAP, 17);
  ASSERT_TRUE(p.FormatParaText(g));
  EXPECT_EQ(LineStarts(p), (std::vector<int>{0, 4}));
  EXPECT_TRUE(p.Letters[3].IsSoftBreak());
  ExpectAt(p.Letters[2], 12, 0);
  ExpectAt(p.Letters[4], 0, -kLineStep);

  // A letter after one that leans further moves right by half the
  // difference of their slant offsets: tan 0.2 x top 10 / 2 = 1.
  CGraphic s;
  CParaText& slanted = Make(s, "ab", 0);
  slanted.Letters[0].Slant = std::atan(0.2);
  ASSERT_TRUE(slanted.FormatParaText(s));
  ExpectAt(slanted.Letters[1], kLetterWidth + 1, 0);

  // Manual kerning moves a letter and those after it; the one-shot resets
  // straighten every letter once.
  CGraphic k;
  CParaText& kerned = Make(k, "abc", PT_RESET_ROTATION | PT_RESET_SLANT);
  kerned.Letters[1].ManualKerning = 2;
  kerned.Letters[2].Rotation = 0.3;
  kerned.Letters[2].Slant = 0.1;
  ASSERT_TRUE(kerned.FormatParaText(k));
  ExpectAt(kerned.Letters[1], kLetterWidth + 2, 0);
  ExpectAt(kerned.Letters[2], 2 * kLetterWidth + 2, 0);
  EXPECT_EQ(kerned.Letters[2].Rotation, 0);
  EXPECT_EQ(kerned.Letters[2].Slant, 0);
  EXPECT_FALSE(kerned.HasFlags(PT_RESET_ROTATION | PT_RESET_SLANT));
  kerned.Letters[2].Rotation = 0.3;
  ASSERT_TRUE(kerned.FormatParaText(k));
  EXPECT_NEAR(kerned.Letters[2].Rotation, 0.3, 1e-9);

  // In letter mode a line whose only visible letter is followed by its
  // break space is not spread.
  CGraphic j;
  CParaText& letters = Make(j, "a bbb", PT_SIMPLE_WRAP | PT_JUSTIFY_LETTERS, 12);
  ASSERT_TRUE(letters.FormatParaText(j));
  EXPECT_EQ(LineStarts(letters), (std::vector<int>{0, 2}));
  ExpectAt(letters.Letters[1], kLetterWidth, 0);
}

TEST_F(ParaFormatTest, FrameOverflowBulletsNumbersAndTheEndPosition) {
  // A single column 18 wide and 22 deep: the third line overflows.
  CGraphic g;
  CGraphic frame;
  frame.Org = FPOINT(0, 0);
  frame.scale = 1;
  frame.xScale = 1;
  frame.Actual.InitLBRT(0, -22, 18, 0);
  CParaText& p = Make(g, "aaa bbb ccc", 0);
  p.Frame.Margins.InitLBRT(0, 0, 0, 0);
  g.ParaTextFrame = &frame;
  ASSERT_TRUE(p.FormatParaText(g));
  g.ParaTextFrame = nullptr;
  EXPECT_FALSE(p.Letters[4].HasFlags(NL_OVERFLOW));
  for (int i = 8; i < 11; ++i) EXPECT_TRUE(p.Letters[static_cast<std::size_t>(i)].HasFlags(NL_OVERFLOW)) << i;
  ExpectAt(p.Letters[8], 0, -2 * kLineStep);

  // A bullet before the first line and after each return followed by text;
  // none for the empty line of two returns in a row.
  CGraphic b;
  CParaText& bulleted = Make(b, "a\n\nb", PT_BULLETS);
  ASSERT_TRUE(bulleted.FormatParaText(b));
  ASSERT_EQ(bulleted.Bullets.size(), 2u);
  EXPECT_TRUE(bulleted.Bullets[0].HasFlags(NL_BULLET));
  ExpectAt(bulleted.Bullets[0], -2.5f, 2.5f);
  ExpectAt(bulleted.Bullets[1], -2.5f, -2 * kReturnStep + 5 - 2.5f);
  CGraphic empty;
  CParaText& none = Make(empty, "", PT_BULLETS);
  ASSERT_TRUE(none.FormatParaText(empty));
  EXPECT_EQ(none.Bullets.size(), 1u);

  // Numbered paragraphs are numbered "1.", "2.", "3.".
  CGraphic n;
  CParaText& numbered = Make(n, "a\nb\nc", PT_NUMBERS);
  ASSERT_TRUE(numbered.FormatParaText(n));
  std::string numbers;
  for (const CNewLetter& l : numbered.NumberLetters) numbers += l.Name[0];
  EXPECT_EQ(numbers, "1.2.3.");
  ExpectAt(numbered.NumberLetters[2], 0, -kReturnStep);

  // A left text ending with a return: the end position is the marker on
  // the new line.
  CGraphic e;
  CParaText& ended = Make(e, "ab\n", 0);
  ASSERT_TRUE(ended.FormatParaText(e));
  EXPECT_FLOAT_EQ(ended.EndPosition.x, kEndAfterBreak);
  EXPECT_NEAR(ended.EndPosition.y, -kReturnStep, kTolerance);

  // Without a font nothing is laid out.
  CGraphic nofont;
  CParaText& lost = Make(nofont, "ab", 0);
  nofont.FontFileName[0] = 0;
  lost.Letters[1].PlacementX = 99;
  EXPECT_FALSE(lost.FormatParaText(nofont));
  EXPECT_EQ(lost.Letters[1].PlacementX, 99);
}

TEST_F(ParaFormatTest, MenuBoardPricesEndAtTheBoardAndAlignTheirPoints) {
  // The board ends at the right of its widest line, "abcdefghij" (60). The
  // first price "1.5" (at 30) moves 12 to end there, its point to 48; the
  // second "12.25" (at 24) moves 6, its point to 42; then the first moves
  // back 6 so that both points stand at 42. The dashes hide.
  CGraphic g;
  CParaText& p = Make(g, "ab---1.5\nc---12.25\nabcdefghij", PT_MENU_BOARD);
  ASSERT_TRUE(p.FormatParaText(g));
  for (int i : {2, 3, 4, 10, 11, 12}) EXPECT_TRUE(p.Letters[static_cast<std::size_t>(i)].HasFlags(NL_HIDDEN)) << i;
  EXPECT_FALSE(p.Letters[1].HasFlags(NL_HIDDEN));
  ExpectAt(p.Letters[0], 0, 0);
  EXPECT_NEAR(p.Letters[6].PlacementX, 42, kTolerance);
  EXPECT_NEAR(p.Letters[15].PlacementX, 42, kTolerance);
  EXPECT_NEAR(p.Letters[17].GetRightEdge(), 60, kTolerance);
  EXPECT_NEAR(p.Letters[7].GetRightEdge(), 54, kTolerance);
  // A line that ends with its dashes stays as it is.
  CGraphic d;
  CParaText& dashes = Make(d, "ab---", PT_MENU_BOARD);
  ASSERT_TRUE(dashes.FormatParaText(d));
  EXPECT_FALSE(dashes.Letters[2].HasFlags(NL_HIDDEN));
}

TEST_F(ParaFormatTest, InsertingALetterUndoesAndRedoesToTheSameVectors) {
  CMemoryLayoutEditor editor;
  CActionHistory history;
  CGraphic g;
  CParaText& p = Make(g, "Sign", PT_SIMPLE_WRAP, 0, false);
  p.RegenParaText(g, true, false, false, false);
  ASSERT_TRUE(g.Vecs);
  const std::unique_ptr<VECLIST> before(g.Vecs->Clone());
  auto* action = new COVDeepAction("Insert", &g, false, 0, __LINE__, __FILE__);
  ASSERT_TRUE(p.InsertCharBefore(g, engine().FindFont(&g), 1, 'x', true, nullptr, nullptr));
  action->Commit();
  ASSERT_EQ(history.GetSize(), 1);
  const std::unique_ptr<VECLIST> after(g.Vecs->Clone());
  EXPECT_EQ(g.ParaText->Text, "Sxign");
  // The insertion gives what a paragraph built from the new text gives.
  CGraphic built;
  CParaText& fresh = Make(built, "Sxign", PT_SIMPLE_WRAP, 0, false);
  fresh.RegenParaText(built, true, false, false, false);
  EXPECT_TRUE(NearVectors(*after, *built.Vecs, kTolerance));
  for (int round = 0; round < 2; ++round) {
    history.Undo();
    EXPECT_TRUE(SameVectors(*g.Vecs, *before));
    history.Redo();
    EXPECT_TRUE(SameVectors(*g.Vecs, *after));
  }
}

TEST_F(ParaFormatTest, EditedLetterVectorsReloadWithUndo) {
  CMemoryLayoutEditor editor;
  CActionHistory history;
  CGraphic g;
  CParaText& p = Make(g, "L T", PT_SIMPLE_WRAP, 0, false);
  p.RegenParaText(g, true, false, false, false);
  const std::unique_ptr<VECLIST> before(g.Vecs->Clone());
  const VECARRAY outline = p.Letters[2].GetEffectivePoints();
  // The user drags the first point of the T's outline by (1, 2).
  // The third letter's part marker (flag word exactly VT_NEWPART).
  VEC* marker = nullptr;
  int markers = 0;
  for (VEC* v = g.Vecs->GetFirst(); v && !marker; v = g.Vecs->GetNext(v))
    if (v->flags == VT_NEWPART && markers++ == 2) marker = v;
  ASSERT_TRUE(marker);
  VEC* first = g.Vecs->GetNext(marker);
  first->end.x += 1;
  first->end.y += 2;
  p.ReloadLetterVecs(g, true);
  EXPECT_TRUE(p.Letters[2].HasFlags(NL_VECEDIT));
  ASSERT_EQ(p.Letters[2].Points.GetCount(), outline.GetCount());
  EXPECT_NEAR(p.Letters[2].Points[0].end.x, outline[0].end.x + 1, kTolerance);
  EXPECT_NEAR(p.Letters[2].Points[0].end.y, outline[0].end.y + 2, kTolerance);
  const std::unique_ptr<VECLIST> edited(g.Vecs->Clone());
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_FALSE(p.Letters[2].HasFlags(NL_VECEDIT));
  EXPECT_TRUE(NearVectors(*g.Vecs, *before, kTolerance));
  history.Redo();
  EXPECT_TRUE(NearVectors(*g.Vecs, *edited, kTolerance));
}

TEST_F(ParaFormatTest, CopyLeavesHiddenLettersOutAndSeparateLettersAlone) {
  CGraphic g;
  CParaText& p = Make(g, "ab", 0, 0, false);
  ASSERT_TRUE(p.FormatParaText(g));
  // A hidden letter (as the dashes of a menu board) keeps its colour entry
  // but has no section and no placement.
  p.Letters[0].Flags |= NL_HIDDEN;
  p.CopyFormattedLetterVecsInto(g, true, false);
  EXPECT_EQ(p.LetterColors.size(), 2u);
  ASSERT_TRUE(g.PointList);
  EXPECT_EQ(g.PointList->GetCount(), 1);
  int markers = 0;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) markers += v->flags == VT_NEWPART;
  EXPECT_EQ(markers, 1);
  // Letters drawn one by one keep the old vectors until a forced copy.
  p.Flags |= PT_SEP_LETTER_DRAW;
  p.Letters[0].Flags &= ~NL_HIDDEN;
  const int count = g.Vecs->GetCount();
  p.CopyFormattedLetterVecsInto(g, true, false);
  EXPECT_EQ(g.Vecs->GetCount(), count);
  p.CopyFormattedLetterVecsInto(g, true, true);
  EXPECT_GT(g.Vecs->GetCount(), count);
}

TEST_F(ParaFormatTest, TheEngineBuildsMeasuresAndEditsParagraphs) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Org = FPOINT(0, 0);
  g.scale = 1;
  g.xScale = 1;
  std::strcpy(g.FontFileName, "HELVM.FNT");
  CParaText& p = CTextEngine2::GetOrCreateParaText(g);
  p.Flags &= ~PT_SIMPLE_WRAP;
  engine().SetText(&g, "One\ntwo  ", 0);
  EXPECT_EQ(engine().RecreateText(&g, 1, 0), 0);
  ASSERT_EQ(p.GetLetterCount(), 9);
  EXPECT_EQ(engine().GetTextLen(&g), 9);
  EXPECT_EQ(engine().GetCharAt(&g, 4), 't');
  EXPECT_EQ(engine().GetCharAt(&g, 9), 0);
  // The length ends at the last letter that is not a space.
  EXPECT_NEAR(engine().GetTextLength(&g, nullptr), p.Letters[6].GetRightEdge(), kTolerance);
  char text[300];
  p.SelFirst = 4;
  p.SelEnd = 7;
  engine().GetSelectedText(&g, text);
  EXPECT_STREQ(text, "two");
  // Deleting one character takes its letter too.
  EXPECT_EQ(engine().DeleteChar(&g, 0, nullptr), 1);
  EXPECT_EQ(p.Text, "ne\ntwo  ");
  EXPECT_EQ(p.GetLetterCount(), 8);

  // DeleteRange of one index deletes one character.
  EXPECT_EQ(engine().DeleteRange(&g, nullptr, 2, 2, 1), 1);
  EXPECT_EQ(p.Text, "netwo  ");
  EXPECT_EQ(p.GetLetterCount(), 7);

  // The height of the whole text is refused while its letters' heights
  // differ; the line spacing keeps its proportion.
  p.SelFirst = p.SelEnd = -1;
  g.LineSpacing = 2;
  engine().SetTextHeight(&g, 20, 0, 0);
  EXPECT_FLOAT_EQ(g.scale, 2);
  EXPECT_FLOAT_EQ(g.LineSpacing, 4);
  p.Letters[0].ScaleY = 1.5;
  engine().SetTextHeight(&g, 30, 0, 0);
  EXPECT_FLOAT_EQ(g.scale, 2);
  engine().SetTextLength(&g, 100);
  EXPECT_FLOAT_EQ(g.scale, 2);
  p.Letters[0].ScaleY = 1;

  // Capitalised words.
  engine().CapitalizeWords(&g);
  EXPECT_EQ(p.Text, "Netwo  ");
  EXPECT_EQ(p.Letters[0].Name[0], 'N');

  // A letter is found under a point of its box, only a misspelled one
  // unless all are asked for.
  ASSERT_TRUE(p.FormatParaText(g));
  const CNewLetter& w = p.Letters[3];
  const FPOINT inside =
      g.LocalToLayoutPoint(w.PlacementX + w.GetAdvance(0) / 2, w.PlacementY + 5);
  int hit = -1;
  EXPECT_EQ(engine().HitTestLetter(&g, inside, 0, &hit), 0);
  p.Letters[3].Flags |= NL_MISSPELLED;
  EXPECT_EQ(engine().HitTestLetter(&g, inside, 0, &hit), 1);
  EXPECT_EQ(hit, 3);

  // Tab stops every eight space widths; a tab on a stop goes a whole
  // interval.
  CFontBase* font = engine().FindFont(&g);
  ASSERT_TRUE(font);
  CNewLetter tab;
  const float space = 2 * 0.66f * font->GetAvgCapWidth() * 0.5f;
  const float interval = static_cast<float>(static_cast<int>(space * 8));
  engine().MakeTabLetterRecord(tab, 0.5f, font, interval);
  EXPECT_NEAR(tab.SizeW, interval, kTolerance);
  engine().MakeTabLetterRecord(tab, 0.5f, font, 1);
  EXPECT_NEAR(tab.SizeW, interval - 1, kTolerance);
}

TEST_F(ParaFormatTest, MissingLetterFontsFallBackAndAreReportedOnce) {
  CGraphic g;
  CParaText& p = Make(g, "ab", 0, 0, false);
  const int reports = engine().GetFontReportCount();
  for (CNewLetter& l : p.Letters) l.SetFontFileName("GONE157.FNT");
  ASSERT_TRUE(p.FormatParaText(g));
  for (const CNewLetter& l : p.Letters) EXPECT_STREQ(l.FontFileName, "HELVM.FNT");
  EXPECT_EQ(engine().GetFontReportCount(), reports + 1);
  EXPECT_TRUE(engine().WasFontReported("GONE157.FNT"));
}

namespace {

// Calls every word holding an 'x' misspelled.
class XChecker : public CWordChecker {
 public:
  int CheckWord(const char* word) override {
    asked.emplace_back(word);
    return std::strchr(word, 'x') ? 1 : 0;
  }
  std::vector<std::string> asked;
};
XChecker* g_checker = nullptr;
CWordChecker* XSource() { return g_checker; }

std::string Marks(const CParaText& p) {
  std::string out;
  for (const CNewLetter& l : p.Letters) out += l.HasFlags(NL_MISSPELLED) ? 'M' : '.';
  return out;
}

}  // namespace

TEST_F(ParaFormatTest, LiveSpellingMarksWordsAndFormsOneRunPerWord) {
  XChecker checker;
  g_checker = &checker;
  SetWordCheckerSource(&XSource);
  CGraphic g;
  CParaText& p = Make(g, "box it's 12ax fox", 0);
  {
    ScopedGlobal off(Globals.LiveSpellCheck, 0);
    p.LiveSpellCheck(g, -1);
    EXPECT_EQ(Marks(p), std::string(17, '.'));
  }
  ScopedGlobal on(Globals.LiveSpellCheck, 1);
  p.LiveSpellCheck(g, -1);
  // Digits open no word: "12ax" is looked up as "ax".
  EXPECT_EQ(checker.asked, (std::vector<std::string>{"box", "it's", "ax", "fox"}));
  EXPECT_EQ(Marks(p), "MMM........MM.MMM");
  // The word at a position: after a space nothing changes; inside "it's"
  // the word is checked again and cleared.
  p.MarkMisspelled(4, 4, false);
  checker.asked.clear();
  p.SpellCheckWordAt(g, 4);
  EXPECT_TRUE(checker.asked.empty());
  p.SpellCheckWordAt(g, 6);
  EXPECT_EQ(checker.asked, (std::vector<std::string>{"it's"}));
  EXPECT_EQ(Marks(p).substr(4, 4), "....");
  // "box" and "fox" are separate runs; the letters of one word form one.
  ASSERT_TRUE(p.FormatParaText(g));
  const auto runs = p.CollectSpellingRuns(g, 1);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].First, 0);
  EXPECT_EQ(runs[0].Last, 2);
  EXPECT_NEAR(runs[0].Corners[2].x, 3 * kLetterWidth, kTolerance);
  EXPECT_NEAR(runs[0].Corners[3].y, -1.5f, kTolerance);
  SetWordCheckerSource(nullptr);
  g_checker = nullptr;
}

TEST_F(ParaFormatTest, BuildingTheSelectionAndAnInconsistentParagraph) {
  // In a text note a backslash shows as a colon and stays a backslash.
  CGraphic note;
  CParaText& n = Make(note, "", 0, 0, false);
  note.TextNote = new CTextNote;
  n.BuildLetters(note, "a\\b", engine().FindFont(&note), 0);
  CGraphic colon;
  CParaText& c = Make(colon, "a:b", 0, 0, false);
  EXPECT_EQ(n.Letters[1].Name[0], '\\');
  EXPECT_EQ(n.Letters[1].GetEffectivePoints().GetCount(), c.Letters[1].GetEffectivePoints().GetCount());
  EXPECT_GT(n.Letters[1].GetEffectivePoints().GetCount(), 0);

  CGraphic g;
  CParaText& p = Make(g, "abcdefg", 0, 0, false);
  p.SelFirst = 2;
  p.SelEnd = 5;
  EXPECT_EQ(p.GetSelectedText(), "cde");
  p.SelFirst = -1;
  EXPECT_EQ(p.GetSelectedText(), "abcdefg");

  // Fewer letters than characters: a warning and one letter per character.
  p.Letters.resize(3);
  MessageBoxScript::Clear();
  EXPECT_TRUE(p.CheckConsistency(g));
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(p.GetLetterCount(), 7);
  EXPECT_FALSE(p.CheckConsistency(g));
}

TEST_F(ParaFormatTest, AParagraphReadFromALayoutIsLaidOutAgainFromItsFont) {
  // The fixture holds "Sign\nboard" whose letters were stored without
  // outlines, all at the origin.
  const std::string fixture = FixturesFolder() + "/text/stale-paragraph.lyt";
  if (std::getenv("LUMAFORM_WRITE_FIXTURES")) {
    CMemoryLayoutEditor editor;
    CGraphic stale;
    CParaText& p = Make(stale, "Sign\nboard", 0, 0, false);
    p.RegenParaText(stale, true, false, false, false);
    for (CNewLetter& l : p.Letters) {
      l.ClearPoints();
      l.PlacementX = l.PlacementY = 0;
    }
    ASSERT_TRUE(editor.parts.AddPart(stale, false, false, 0));
    fs::create_directories(fs::path(fixture).parent_path());
    CLayoutFile7 out;
    out.Open(fixture, DBFILE::create, &editor);
    ASSERT_TRUE(out.IsOpen());
    out.InitNew();
    for (CGraphic* g : editor.Graphics()) EXPECT_EQ(out.Append(g), 1);
    EXPECT_EQ(out.Close(), 1);
  }
  CMemoryLayoutEditor loaded;
  CLayoutFile7 in;
  in.Open(fixture, DBFILE::readExisting, &loaded);
  ASSERT_TRUE(in.IsOpen());
  ASSERT_TRUE(in.DBF_ReadHeader());
  ASSERT_EQ(in.Load(&loaded, fixture), 1) << in.LastError;
  in.CloseNoWrite();
  ASSERT_EQ(loaded.Graphics().size(), 1u);
  CGraphic& read = *loaded.Graphics()[0];
  ASSERT_TRUE(read.ParaText);
  ASSERT_EQ(read.ParaText->GetLetterCount(), 10);
  EXPECT_EQ(read.ParaText->Letters[5].GetEffectivePoints().GetCount(), 0);
  engine().RegenAfterLoad(read);

  CGraphic fresh;
  CParaText& expected = Make(fresh, "Sign\nboard", 0, 0, false);
  fresh.Org = read.Org;
  fresh.scale = read.scale;
  expected.RegenParaText(fresh, true, false, false, false);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const CNewLetter& a = read.ParaText->Letters[static_cast<std::size_t>(i)];
    const CNewLetter& b = expected.Letters[static_cast<std::size_t>(i)];
    EXPECT_NEAR(a.PlacementX, b.PlacementX, kTolerance);
    EXPECT_NEAR(a.PlacementY, b.PlacementY, kTolerance);
    EXPECT_EQ(a.GetEffectivePoints().GetCount(), b.GetEffectivePoints().GetCount());
  }
  EXPECT_GT(read.ParaText->Letters[5].GetEffectivePoints().GetCount(), 0);
  EXPECT_TRUE(NearVectors(*read.Vecs, *fresh.Vecs, kTolerance));
}

TEST_F(ParaFormatTest, ALinkedParagraphRunsAlongItsGraphicsOutline) {
  CMemoryLayoutEditor editor;
  CGraphic line;
  line.Create(nullptr, nullptr, false);
  line.Org = FPOINT(0, 0);
  line.scale = 1;
  line.xScale = 1;
  line.Vecs->AddVec(VEC(VT_START, 0, 0));
  line.Vecs->AddVec(VEC(VT_LINE | VT_END, 0, 100));
  line.LinkID = LINKID{7, 9};
  ASSERT_TRUE(editor.parts.AddPart(line, false, false, 0));
  CGraphic g;
  CParaText& p = Make(g, "abc", PT_ALONG_PATH);
  p.SetTextMapID(7, 9);
  ASSERT_TRUE(p.FormatParaText(g));
  // Up the line: each letter's foot at its distance along the baseline
  // (6 k + 3), turned a quarter.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const CNewLetter& l = p.Letters[static_cast<std::size_t>(k)];
    const FPOINT foot = l.GetLowerMid(g);
    EXPECT_NEAR(foot.x, 0, kTolerance);
    EXPECT_NEAR(foot.y, kLetterWidth * k + kLetterWidth / 2, kTolerance);
    EXPECT_NEAR(l.Rotation, 3.14159265 / 2, 1e-4);
  }
  // A link to a graphic that is gone is cleared.
  CGraphic lost;
  CParaText& q = Make(lost, "abc", PT_ALONG_PATH);
  q.SetTextMapID(1, 2);
  ASSERT_TRUE(q.FormatParaText(lost));
  EXPECT_FALSE(q.TextMapID.IsSet());
}

TEST_F(ParaFormatTest, TheInstalledEngineServesParagraphsAndFillsTheHooks) {
  CTextEngine2::Install();
  CGraphic g;
  CParaText& p = Make(g, "", 0, 0, false);
  p.SetText("ab\ncd");
  EXPECT_EQ(CBaseGraphic::GetTextEngine(&g), &engine());
  // The plain engine hands a paragraph's rebuild to the paragraph engine.
  CTextEngine::Instance().RecreateText(&g, 1, 0);
  ASSERT_EQ(p.GetLetterCount(), 5);
  ExpectAt(p.Letters[3], 0, -kReturnStep);
  // The graphic's layout hook lays it out and copies it.
  p.Letters[3].PlacementX = 50;
  g.Vecs->RemoveAll();
  ASSERT_TRUE(GetParaTextHooks().Layout);
  GetParaTextHooks().Layout(g);
  ExpectAt(p.Letters[3], 0, -kReturnStep);
  EXPECT_GT(g.Vecs->GetCount(), 5);
  // A plain text line keeps the plain engine.
  CGraphic line;
  EXPECT_EQ(CBaseGraphic::GetTextEngine(&line), &CTextEngine::Instance());
  CBaseGraphic::SetParaTextEngine(nullptr);
  GetParaTextHooks() = PARATEXTHOOKS();
}

// ---- Per-letter transforms.

// The engine's height of selected letters goes to the letters' height
// factors (each keeping its width-to-height ratio), not to the text's own
// height, in one undo step; asked for the selection without one, every
// letter takes it.
TEST_F(ParaFormatTest, TheSelectedLettersTakeAHeightAsOneUndoStep) {
  CMemoryLayoutEditor editor;
  CActionHistory history;
  CGraphic g;
  CParaText& p = Make(g, "abcd", 0);
  p.RegenParaText(g, true, false, false, false);
  g.scale = 2;  // the text 20 high
  p.Letters[1].ScaleX = 3;
  p.SelFirst = 1;
  p.SelEnd = 3;
  engine().SetTextHeight(&g, 10, 1, 0);
  EXPECT_DOUBLE_EQ(p.Letters[1].ScaleY, 0.5);
  EXPECT_DOUBLE_EQ(p.Letters[1].ScaleX, 1.5);
  EXPECT_DOUBLE_EQ(p.Letters[2].ScaleY, 0.5);
  EXPECT_DOUBLE_EQ(p.Letters[0].ScaleY, 1);
  EXPECT_DOUBLE_EQ(p.Letters[3].ScaleY, 1);
  EXPECT_FLOAT_EQ(g.scale, 2) << "the text's own height stays";
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Change Text Height");
  history.Undo();
  EXPECT_DOUBLE_EQ(p.Letters[1].ScaleY, 1);
  EXPECT_DOUBLE_EQ(p.Letters[1].ScaleX, 3);
  history.Redo();
  EXPECT_DOUBLE_EQ(p.Letters[2].ScaleY, 0.5);

  // Without the graphic no step is recorded.
  p.SelFirst = p.SelEnd = -1;
  engine().SetTextHeight(&g, 40, 0, 1);
  for (const CNewLetter& l : p.Letters) EXPECT_DOUBLE_EQ(l.ScaleY, 2);
  EXPECT_EQ(history.GetSize(), 1);
  EXPECT_FLOAT_EQ(g.scale, 2);
}

TEST_F(ParaFormatTest, NoGraphicPassesTheTestThatPicksNothing) {
  CGraphic g;
  EXPECT_FALSE(NoGraphicTest(&g));
  EXPECT_FALSE(NoGraphicTest(nullptr));
}
