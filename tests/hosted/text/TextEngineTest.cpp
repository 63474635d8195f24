// The text engine against the default native font HELVM.FNT (its character
// records and pair-spacing bytes read straight from the font) and the
// TrueType font Liberation Sans of the test font configuration: letter
// sections, advances, spaces, bounds, both spacing models, small caps,
// vertical text, insertion against a full rebuild, measuring, the font
// fallbacks, the font undo step and the graphic records.
#include "text/TextEngine.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/spelling/Speller.h"
#include "bitmaps/blends/Blender.h"
#include "core/files/BinFile.h"
#include "services/ApplicationFolders.h"
#include "tests/support/ScopedGlobal.h"
#include "text/SpellingLink.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionHistory.h"
#include "document/LayoutFile.h"
#include "document/dbfile.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/PointList.h"
#include "graphics/records/ObjectHeader.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/ProfileHelpers.h"
#include "tests/graphics/MappingHost.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/KestrovaFont.h"
#include "text/fonts/TrueTypeFont.h"

namespace {

namespace fs = std::filesystem;

// The name under which the font manager gives out the TrueType font. TrueType() casts the result
// of this name without a check.
constexpr const char* kTrueType = "_Liberation Sans.ptt";
// For values in the letters' own units. Comparisons that go through scaling or layout coordinates
// mostly use the looser 1e-3.
constexpr float kTolerance = 1e-4f;

// One letter section of a built text.
struct Section {
  // A copy of the part marker: its end is the letter's origin, and its width, top and bottom
  // describe the letter's cell.
  VEC marker;
  std::vector<VEC> elements;
};

// Splits the vector list at its part markers. Elements before the first marker are dropped, and a
// space becomes a section without elements. The sections hold copies, so they stay usable for
// comparison after the text is rebuilt.
std::vector<Section> Sections(CGraphic& g) {
  std::vector<Section> out;
  if (!g.Vecs) return out;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) {
    if (v->IsNewPart())
      out.push_back({*v, {}});
    else if (!out.empty())
      out.back().elements.push_back(*v);
  }
  return out;
}

// Element by element; the bits of ignored may differ.
void ExpectSameVectors(CGraphic& a, CGraphic& b, DWORD ignored = 0) {
  // Both lists must exist and be equally long before the walk, since the loop would otherwise end
  // at the shorter one and miss the rest. A failed ASSERT leaves this helper, not the calling
  // test.
  ASSERT_TRUE(a.Vecs && b.Vecs);
  ASSERT_EQ(a.Vecs->GetCount(), b.Vecs->GetCount());
  VEC* u = a.Vecs->GetFirst();
  VEC* v = b.Vecs->GetFirst();
  for (int i = 0; u && v; ++i, u = a.Vecs->GetNext(u), v = b.Vecs->GetNext(v)) {
    SCOPED_TRACE(i);
    // The ignored bits are masked out on both sides, so it does not matter which of the two texts
    // carries them.
    EXPECT_EQ(u->flags & ~ignored, v->flags & ~ignored);
    EXPECT_NEAR(u->end.x, v->end.x, kTolerance);
    EXPECT_NEAR(u->end.y, v->end.y, kTolerance);
    EXPECT_NEAR(u->aux.x, v->aux.x, kTolerance);
    EXPECT_NEAR(u->aux.y, v->aux.y, kTolerance);
  }
}

// The bounds of the drawn elements (y up).
FRECT ElementBounds(const std::vector<VEC>& elements) {
  FRECT r;
  // The end of the last drawable element, which is where the next one begins. AddToBounds gets it
  // because an element stores its end but not its start.
  FPOINT start(0, 0);
  bool first = true;
  for (const VEC& e : elements) {
    if (!e.IsDrawable()) continue;
    // The first drawable element sets the rectangle to a single point. Growing a default rectangle
    // instead could draw a point into the bounds that no letter touches.
    if (first) r.InitLBRT(e.end.x, e.end.y, e.end.x, e.end.y);
    else e.AddToBounds(r, start);
    first = false;
    start = e.end;
  }
  return r;
}

// Each test gets a program data folder and a separate font folder. HELVM.FNT lies in the font
// folder and SERIFM.FNT just in the data folder, so SERIFM.FNT is a font that has to be copied in
// before it can be used. The shared engine holds the fixture's manager from SetUp to TearDown.
class TextEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(TempPath(std::string("te-") + info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "Fonts");
    fs::create_directories(root_ / "Fonts");
    const fs::path defaults = fs::path(DefaultDataFolder()) / "Fonts";
    fs::copy_file(defaults / "HELVM.FNT", root_ / "Fonts" / "HELVM.FNT");
    fs::copy_file(defaults / "SERIFM.FNT", root_ / "data" / "Fonts" / "SERIFM.FNT");
    manager_ =
        std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    engine().SetFontManager(manager_.get());
  }
  // The engine outlives the fixture, so it must let go of the manager before manager_ is
  // destroyed.
  void TearDown() override { engine().SetFontManager(nullptr); }

  static CTextEngine& engine() { return CTextEngine::Instance(); }
  // Loads the font if needed and returns the manager's own object. The cast is unchecked, so
  // HELVM.FNT must be present in the font folder when this is called.
  CKestrovaFont& Native() {
    return *static_cast<CKestrovaFont*>(manager_->GetFont("HELVM.FNT", true));
  }
  CTrueTypeFont& TrueType() {
    return *static_cast<CTrueTypeFont*>(manager_->GetFont(kTrueType, true));
  }

  // A text built by CreateText: new spacing with letter spacing 0 unless
  // asked otherwise.
  int Make(CGraphic& g, const char* text, const char* font = "HELVM.FNT", float height = 10,
           DWORD flags2 = 0, bool newSpacing = true, float charSpacing = 0) {
    TEXTDEF def;
    std::strcpy(def.FontName, font);
    std::strcpy(def.Text, text);
    def.Height = height;
    // The two models have different neutral values. New spacing adds a multiple of the average
    // width, so 0 means none; old spacing is a ratio of widths, so a charSpacing of 0 is turned
    // into 1.
    def.CharSpacing = newSpacing ? charSpacing : (charSpacing ? charSpacing : 1.0f);
    def.FlagBits = newSpacing ? PF_NEWSPACING : 0;
    def.Flags2Bits = flags2;
    return engine().CreateText(&g, def, nullptr, 1);
  }

  fs::path root_;
  std::unique_ptr<CFontManager> manager_;
};

// The pair adjustment a native font stores for (previous, code): byte b of
// code's table at previous's column stands for (b - 150) / 50 units.
float NativePair(CKestrovaFont& font, int previous, int code) {
  // There is no adjustment at the start of a text or on either side of a space.
  if (previous == 0 || previous == ' ' || code == ' ') return 0;
  // The pair table belongs to the second character of the pair, looked up after case folding; the
  // first character selects the column.
  const FONTCHARREC* record = font.GetCharRecord(font.FoldCase(code));
  int column = previous;
  column = font.GetCharMapIndex(column);
  // A character without a record, or a previous one without a column, gives no adjustment. The
  // test for a negative column must come before the table is indexed.
  if (!record || column < 0) return 0;
  // A byte of 150 means no adjustment, 175 gives 0.5 and 100 gives -1. The cast to int comes
  // first, so that bytes below 150 give negative values.
  return (static_cast<int>(record->Table[column]) - 150) / 50.0f;
}

// Checks the layout of a built word letter by letter: one section for each character, outlines
// taken unchanged from the font, and origins that follow from widths and pair spacing.
TEST_F(TextEngineTest, LumaformBecomesEightSectionsInBothFonts) {
  const char* word = "LUMAFORM";
  for (const char* font : {"HELVM.FNT", kTrueType}) {
    SCOPED_TRACE(font);
    CGraphic g;
    ASSERT_EQ(Make(g, word, font, 25), 1);
    const std::vector<Section> sections = Sections(g);
    ASSERT_EQ(sections.size(), 8u);
    EXPECT_EQ(engine().GetLetterCount(&g), 8);
    EXPECT_EQ(engine().GetTextLen(&g), 8);
    // Letters are built in units where a text of height 10 has scale 1, so height 25 gives 25 / 10
    // = 2.5.
    EXPECT_FLOAT_EQ(g.scale, 2.5f);
    EXPECT_TRUE(g.Type & EO_TEXTLINE);
    const bool native = std::strcmp(font, "HELVM.FNT") == 0;
    CTrueTypeFont* tt = native ? nullptr : &TrueType();
    // The lowest bottom is sought with min, so it starts far above any letter; the highest top is
    // sought with max and starts at the baseline.
    float top = 0, bottom = 1e7f;
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE(k);
      const Section& s = sections[static_cast<std::size_t>(k)];
      EXPECT_EQ(s.marker.flags, VT_NEWPART);
      ASSERT_FALSE(s.elements.empty());
      // The first outline element starts its letter.
      EXPECT_TRUE(s.elements[0].flags & VT_START);
      EXPECT_TRUE(s.elements[0].flags & VT_NEWPOLY);
      EXPECT_TRUE(s.elements[0].flags & VT_NEWLETTER);
      for (std::size_t e = 1; e < s.elements.size(); ++e)
        EXPECT_FALSE(s.elements[e].flags & VT_NEWLETTER);
      // Gathered over all letters for the check of the whole text's bounds after the loop.
      top = std::max(top, s.marker.GetTop());
      bottom = std::min(bottom, s.marker.GetBottom());
      if (native) {
        // The font's own bounds and outline, moved to the letter's origin.
        // The outline is parsed when first asked for.
        ASSERT_TRUE(Native().HasCharOutline(word[k]));
        const FONTCHARREC* record = Native().GetCharRecord(word[k]);
        ASSERT_TRUE(record && record->Outline);
        EXPECT_NEAR(s.marker.GetWidth(), record->Bounds.right - record->Bounds.left, kTolerance);
        EXPECT_NEAR(s.marker.GetTop(), record->Bounds.top, kTolerance);
        const VEC* first = record->Outline->GetFirst();
        // The outline is compared by its first point: the font's point plus the marker's position
        // must be the point in the text.
        EXPECT_NEAR(s.elements[0].end.x, first->end.x + s.marker.end.x, kTolerance);
        EXPECT_NEAR(s.elements[0].end.y, first->end.y + s.marker.end.y, kTolerance);
      }
      if (k == 0) {
        // The first letter stands at 0 and has no predecessor, so the advance check below starts
        // with the second.
        EXPECT_FLOAT_EQ(s.marker.end.x, 0);
        continue;
      }
      const Section& p = sections[static_cast<std::size_t>(k - 1)];
      // The advance: the previous letter's width plus the pair spacing.
      const float pair = native ? NativePair(Native(), word[k - 1], word[k])
                                : tt->GetPairSpacing(word[k - 1], word[k]) * 10.0f /
                                      static_cast<float>(tt->GetCapHeight());
      // TrueType pair spacing is in the font's units. Multiplying by 10 and dividing by the
      // capital height brings it to the letters' units, where a capital is 10 high.
      EXPECT_NEAR(s.marker.end.x, p.marker.end.x + p.marker.GetWidth() + pair, kTolerance);
      // The point list repeats the marker positions, moved by the left edge of the bounds. That
      // edge is 0 in this left-aligned text.
      const FPOINT& position = g.PointList->Points[static_cast<std::size_t>(k)];
      EXPECT_NEAR(position.x, s.marker.end.x + g.Actual.left, kTolerance);
    }
    const Section& last = sections.back();
    EXPECT_FLOAT_EQ(g.Actual.left, 0);
    EXPECT_NEAR(g.Actual.right, last.marker.end.x + last.marker.GetWidth(), kTolerance);
    EXPECT_NEAR(g.Size.cx, g.Actual.right - g.Actual.left, kTolerance);
    // The bounds include the baseline even if no letter reaches it, and go one unit below the
    // lowest letter: with a lowest bottom of -2 the bottom is -3, and with 0 it is -1.
    EXPECT_NEAR(g.Actual.top, std::max(top, 0.0f), kTolerance);
    EXPECT_NEAR(g.Actual.bottom, std::min(bottom, 0.0f) - 1, kTolerance);
    EXPECT_NEAR(g.TextRight, g.Actual.right, kTolerance);
  }
}

// Liberation Sans as FreeType reads it, in the units of HELVM.FNT, which is
// made from it: the top of "X" at 10.
class SourceFont {
 public:
  // If the font cannot be opened, face_ is null and the unit stays 1. Tests must ask Loaded()
  // before using the other methods, which reach through face_.
  SourceFont() {
    FT_Init_FreeType(&library_);
    FT_New_Face(library_, LiberationFont("LiberationSans-Regular.ttf").c_str(), 0, &face_);
    // The scale that puts the top of "X" at 10. If that top were at 1400 font units, one font unit
    // would become 10 / 1400.
    if (face_) unit_ = 10.0 / static_cast<double>(Ink('X').yMax);
  }
  ~SourceFont() {
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  bool Loaded() const { return face_ != nullptr; }
  // How far the font moves on from the first character to the second: the
  // first's advance and the pair's kerning.
  double Advance(char first, char second) {
    // Loading the character fills the face's glyph slot, which holds one glyph at a time. The
    // advance read next is that of the first character only because of this call.
    Ink(first);
    const double advance = static_cast<double>(face_->glyph->metrics.horiAdvance);
    FT_Vector kern{};
    // Unscaled kerning is in font units like the advance, so the two can be added before the
    // conversion.
    FT_Get_Kerning(face_, FT_Get_Char_Index(face_, static_cast<unsigned char>(first)),
                   FT_Get_Char_Index(face_, static_cast<unsigned char>(second)),
                   FT_KERNING_UNSCALED, &kern);
    return (advance + static_cast<double>(kern.x)) * unit_;
  }
  double LeftBearing(char c) { return static_cast<double>(Ink(c).xMin) * unit_; }

 private:
  FT_BBox Ink(char c) {
    // Without scaling the outline stays in font units and no character size has to be set. The
    // cast to unsigned char keeps codes above 127 from turning negative.
    FT_Load_Char(face_, static_cast<unsigned char>(c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    FT_BBox box{};
    // The control box also covers the control points of curves, so it can be larger than the drawn
    // outline but never smaller.
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    return box;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  double unit_ = 1;
};

// HELVM.FNT has no advances of its own in the manner of its source: they come from cell widths and
// pair bytes. This test checks that the sum of those still gives the source font's advance and
// kerning.
TEST_F(TextEngineTest, TheFallbackFontKeepsTheAdvancesOfItsSourceFont) {
  SourceFont source;
  ASSERT_TRUE(source.Loaded());
  // Plain pairs, round and straight sides, and pairs the source font kerns.
  for (const char* word : {"Lumaform", "MINIMUM", "AVATAR", "Today", "ff.j1"}) {
    SCOPED_TRACE(word);
    CGraphic g;
    ASSERT_EQ(Make(g, word), 1);
    const std::vector<Section> sections = Sections(g);
    ASSERT_EQ(sections.size(), std::strlen(word));
    for (std::size_t k = 0; k < sections.size(); ++k) {
      SCOPED_TRACE(k);
      const Section& s = sections[k];
      // The ink starts at the letter's left bearing after its origin.
      float ink = 1e7f;
      for (const VEC& e : s.elements) ink = std::min(ink, e.end.x);
      // The allowance is far wider than in the other tests because the pair bytes can express
      // distances just in steps of 0.02 units, and because the two outlines are separate drawings
      // of the same letter.
      EXPECT_NEAR(ink - s.marker.end.x, source.LeftBearing(word[k]), 0.1);
      if (k == 0) continue;
      // The origins are as far apart as the source font sets them.
      const float gap = s.marker.end.x - sections[k - 1].marker.end.x;
      // Measured between origins, not between the ink of the letters, so the side bearings are
      // part of the distance on both sides of the comparison.
      EXPECT_NEAR(gap, source.Advance(word[k - 1], word[k]), 0.1);
    }
  }
}

// Checks the width of spaces at different word spacings, and what happens to leading and trailing
// ones.
TEST_F(TextEngineTest, SpacesAreTwoThirdsOfAnAverageWidthAtFullWordSpacing) {
  const struct {
    const char* text;
    float wordSpacing;
    int spaces;
  } cases[] = {{"A B", 100, 1}, {"A  B", 100, 2}, {"A B", 50, 1}, {"   ", 100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CGraphic g;
    // The font name and the height are left at the defaults of TEXTDEF; the expected width below
    // takes the default font to be HELVM.FNT.
    TEXTDEF def;
    std::strcpy(def.Text, c.text);
    def.WordSpacing = c.wordSpacing;
    def.FlagBits = PF_NEWSPACING;
    def.CharSpacing = 0;
    ASSERT_EQ(engine().CreateText(&g, def, nullptr, 1), 1);
    // At 100 this is 0.5 * average * 0.66 * 2, or 0.66 of the average capital width. At 50 it is
    // half of that, 0.33.
    const float space = c.wordSpacing / 200 * Native().GetAvgCapWidth() * 0.66f * 2;
    const std::vector<Section> s = Sections(g);
    if (c.spaces == 0) {
      // Leading white space is stripped: nothing is left to build.
      EXPECT_TRUE(s.empty());
      EXPECT_FLOAT_EQ(g.Size.cx, 0);
      continue;
    }
    // Two letters and one marker for each space: "A  B" gives four sections.
    ASSERT_EQ(s.size(), static_cast<std::size_t>(2 + c.spaces));
    EXPECT_TRUE(s[1].elements.empty());
    EXPECT_NEAR(s[1].marker.GetWidth(), space, kTolerance);
    const Section& b = s.back();
    // The second letter stands exactly behind the first letter's width and the spaces, because no
    // pair spacing applies next to a space.
    EXPECT_NEAR(b.marker.end.x, s[0].marker.GetWidth() + c.spaces * space, kTolerance);
  }
  // Trailing spaces keep one marker each, without outline.
  CGraphic spaces;
  ASSERT_EQ(Make(spaces, "A"), 1);
  // The spaces are written straight into the name and appear in the vectors only with the rebuild
  // that follows.
  std::strcpy(spaces.Name, "A  ");
  engine().RecreateText(&spaces, 1, 0);
  const std::vector<Section> s = Sections(spaces);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_TRUE(s[1].elements.empty() && s[2].elements.empty());
}

// Runs both letter spacing models over texts of zero to four characters, because the old one
// divides by the number of gaps and needs its own answer for texts without a gap.
TEST_F(TextEngineTest, BothSpacingModelsAndTheOneWayConversion) {
  const float avg = Native().GetAvgCapWidth();
  const char* texts[] = {"", "A", "AB", "ABC", "ABCD"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const int n = static_cast<int>(std::strlen(text));
    // New spacing: a multiple of the average width, k deltas for letter k.
    CGraphic plain, spaced;
    ASSERT_EQ(Make(plain, text), 1);
    ASSERT_EQ(Make(spaced, text, "HELVM.FNT", 10, 0, true, 0.5f), 1);
    EXPECT_NEAR(engine().CalcCharSpacingDelta(&spaced), avg * 0.5f, kTolerance);
    const std::vector<Section> a = Sections(plain), b = Sections(spaced);
    ASSERT_EQ(a.size(), b.size());
    // Letter k has k gaps before it, so it moves by k deltas and the first letter not at all.
    for (std::size_t k = 0; k < a.size(); ++k)
      EXPECT_NEAR(b[k].marker.end.x, a[k].marker.end.x + k * avg * 0.5f, kTolerance);
    if (n >= 2) {
      // Spacing is added between letters and not after the last one: "ABCD" gets wider by three
      // deltas.
      EXPECT_NEAR(spaced.Size.cx, plain.Size.cx + (n - 1) * avg * 0.5f, kTolerance);
    }

    // Old spacing: the ratio of the spaced to the unspaced width.
    CGraphic old;
    // Old spacing at ratio 1 must give the same vectors as new spacing at 0, which the next line
    // checks.
    ASSERT_EQ(Make(old, text, "HELVM.FNT", 10, 0, false, 1.0f), 1);
    ExpectSameVectors(old, plain);
    const float w = old.Size.cx;
    // Just the factor changes here. The text is not rebuilt, so the delta is worked out from the
    // unspaced width w.
    old.CharSpacing = 1.5f;
    // With four letters and w = 24 the text should become 36 wide, so each of the three gaps gets
    // 12 / 3 = 4. A single letter has no gap and counts as two widths: with w = 6 this is 18 - 12
    // = 6. An empty text gives 0.
    const float expected = n >= 2 ? (1.5f * w - w) / (n - 1) : n == 1 ? 1.5f * 2 * w - 2 * w : 0;
    EXPECT_NEAR(engine().CalcCharSpacingDelta(&old), expected, kTolerance);
    EXPECT_NEAR(old.CharSpacingDelta, expected, kTolerance);

    // Conversion is one way: the factor becomes delta / average width.
    engine().ConvertToNewSpacing(&old);
    EXPECT_TRUE(engine().UsesNewSpacing(&old));
    // An average width of 6 and a delta of 3 would give a factor of 0.5. The empty text has no
    // delta and ends with 0.
    EXPECT_NEAR(old.CharSpacing, n ? expected / avg : 0, kTolerance);
    const float converted = old.CharSpacing;
    // A text already in the new model must be left alone. A second conversion would read the
    // factor as a width ratio and change the spacing.
    engine().ConvertToNewSpacing(&old);
    EXPECT_FLOAT_EQ(old.CharSpacing, converted);
  }
}

// Old spacing with a ratio of 1.3 must spread the letters evenly until the text is 1.3 times as
// wide.
TEST_F(TextEngineTest, OldSpacingSpreadsLettersToTheFactorOfTheWidth) {
  CGraphic g;
  ASSERT_EQ(Make(g, "ABCD", "HELVM.FNT", 10, 0, false, 1.0f), 1);
  const std::vector<Section> before = Sections(g);
  const float width = g.GetWidth();
  g.CharSpacing = 1.3f;
  engine().RecreateText(&g, 1, 0);
  const std::vector<Section> after = Sections(g);
  ASSERT_EQ(after.size(), 4u);
  // The extra 0.3 of the width is shared by the three gaps of "ABCD". GetWidth is a layout width,
  // so the share is converted to local units before it is compared with marker positions.
  const float delta = g.ScaleToLocal((1.3f * width - width) / 3);
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_NEAR(after[k].marker.end.x, before[k].marker.end.x + k * delta, 1e-3);
  engine().UpdateCharSpacingFactor(&g);
  EXPECT_GT(g.CharSpacing, 1.0f);
}

// Checks the two text styles that change the letters themselves: small capitals, which replace and
// shrink them, and vertical text, which turns them.
TEST_F(TextEngineTest, SmallCapsAndVerticalText) {
  CKestrovaFont& font = Native();
  CGraphic caps;
  ASSERT_EQ(Make(caps, "aB c", "HELVM.FNT", 10, PF2_SMALLCAPS), 1);
  const std::vector<Section> s = Sections(caps);
  ASSERT_EQ(s.size(), 4u);
  const char capitals[] = {'A', 'B', ' ', 'C'};
  // In this text the letter that begins a word is a full capital whatever its case, and the letter
  // after it is reduced to three quarters, even though "B" was typed as a capital.
  const float factors[] = {1, 0.75f, 1, 1};
  // Index 2 is the space, which has no outline to compare.
  for (int k : {0, 1, 3}) {
    SCOPED_TRACE(k);
    const FONTCHARREC* record = font.GetCharRecord(capitals[k]);
    ASSERT_TRUE(record && record->Outline);
    EXPECT_NEAR(s[k].marker.GetTop(), record->Bounds.top * factors[k], kTolerance);
    const VEC* first = record->Outline->GetFirst();
    // The factor applies to the outline; the marker's position is added afterwards and is not
    // scaled by it.
    EXPECT_NEAR(s[k].elements[0].end.y, first->end.y * factors[k] + s[k].marker.end.y, kTolerance);
  }
  // Every advance is three quarters of the font's.
  const float pairAB = NativePair(font, 'A', 'B') * 0.75f;
  EXPECT_NEAR(s[1].marker.end.x, s[0].marker.GetWidth() + pairAB, kTolerance);

  CGraphic vertical, horizontal;
  ASSERT_EQ(Make(vertical, "AV", "HELVM.FNT", 10, PF2_VERTICALTEXT), 1);
  ASSERT_EQ(Make(horizontal, "AV"), 1);
  // The horizontal text with the same string supplies the upright letters that the turned ones are
  // compared with.
  const std::vector<Section> v = Sections(vertical), h = Sections(horizontal);
  ASSERT_EQ(v.size(), 2u);
  // Each letter lies on its back: a quarter turn counter-clockwise, its
  // height along x and its width along y, standing on y = 0 (left
  // alignment), the next one 1.0 further on.
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const FRECT upright = ElementBounds(h[k].elements);
    const FRECT turned = ElementBounds(v[k].elements);
    EXPECT_NEAR(turned.Width(), upright.Height(), 1e-3);
    EXPECT_NEAR(turned.Height(), upright.Width(), 1e-3);
    EXPECT_NEAR(turned.bottom, 0, 1e-3);
    EXPECT_NEAR(v[k].marker.GetWidth(), upright.top - upright.bottom, 0.5);
  }
  // The second letter must begin beyond the right end of the first, so the turned letters follow
  // each other along x without overlapping.
  EXPECT_GT(ElementBounds(v[1].elements).left, ElementBounds(v[0].elements).right);
}

// Inserting a character edits the vectors in place instead of building them anew. The result must
// equal a text built from the longer string, or an edited text would shift at its next rebuild.
TEST_F(TextEngineTest, InsertingMatchesAFullRebuild) {
  // The cases cover the start, the middle, the end, an empty text and a place right after which a
  // space follows no longer: "LUMA ORM" with "F" at 4 keeps its space behind the new letter.
  const struct {
    const char* start;
    int index;
    char c;
  } cases[] = {{"UMAFORM", 0, 'L'},
               {"LUAFORM", 2, 'M'},
               {"LUMAFOR", 7, 'M'},
               {"", 0, 'L'},
               {"LUMA ORM", 4, 'F'}};
  for (const char* font : {"HELVM.FNT", kTrueType}) {
    // With spacing other than 0 every letter behind the new one must also move by one more delta.
    for (float spacing : {0.0f, 0.25f}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(font) + " " + c.start + " " + std::to_string(spacing));
        CGraphic edited, built;
        ASSERT_EQ(Make(edited, c.start, font, 10, 0, true, spacing), 1);
        std::string full = c.start;
        full.insert(static_cast<std::size_t>(c.index), 1, c.c);
        ASSERT_EQ(Make(built, full.c_str(), font, 10, 0, true, spacing), 1);
        engine().InsertChar(&edited, manager_->GetFont(font, true), c.index, c.c);
        EXPECT_STREQ(edited.Name, built.Name);
        // The inserted letter carries its loop directions.
        ExpectSameVectors(edited, built, VT_CW | VT_CCW | VT_TANGENT);
        // The text length is kept apart from the name, so it is checked separately.
        EXPECT_EQ(engine().GetTextLen(&edited), static_cast<int>(full.size()));
        EXPECT_NEAR(edited.Size.cx, built.Size.cx, 1e-3);
        EXPECT_NEAR(edited.Actual.right, built.Actual.right, 1e-3);
      }
    }
  }
  // InsertString puts each character in turn.
  CGraphic g, full;
  ASSERT_EQ(Make(g, "LUM"), 1);
  ASSERT_EQ(Make(full, "LUMAFORM"), 1);
  // "LUM" with "AFORM" at index 3 appends five characters. The call returns 0 here although all of
  // them went in, so the vectors are compared as well.
  EXPECT_EQ(engine().InsertString(&g, &Native(), 3, "AFORM"), 0);
  ExpectSameVectors(g, full, VT_CW | VT_CCW | VT_TANGENT);
}

// The counterpart for deletion: closing the gap must give the same positions as building the
// shorter string, including the pair spacing of the two letters that become neighbours.
TEST_F(TextEngineTest, DeletingMatchesAFullRebuild) {
  const struct {
    const char* start;
    // First, middle and last letter, the sole letter of a text, and a letter right behind a space.
    int index;
  } cases[] = {{"LUMAFORM", 0}, {"LUMAFORM", 2}, {"LUMAFORM", 7}, {"L", 0}, {"LUMA FORM", 5}};
  for (const char* font : {"HELVM.FNT", kTrueType}) {
    for (float spacing : {0.0f, 0.25f}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(font) + " " + c.start + " " + std::to_string(c.index) + " " +
                     std::to_string(spacing));
        CGraphic edited, built;
        ASSERT_EQ(Make(edited, c.start, font, 10, 0, true, spacing), 1);
        std::string rest = c.start;
        // The expected string is made by std::string, independently of the engine's own buffer
        // handling.
        rest.erase(static_cast<std::size_t>(c.index), 1);
        ASSERT_EQ(Make(built, rest.c_str(), font, 10, 0, true, spacing), 1);
        EXPECT_EQ(engine().DeleteChar(&edited, c.index, manager_->GetFont(font, true)), 1);
        EXPECT_STREQ(edited.Name, built.Name);
        ExpectSameVectors(edited, built, VT_CW | VT_CCW | VT_TANGENT);
        EXPECT_EQ(engine().GetTextLen(&edited), static_cast<int>(rest.size()));
        EXPECT_NEAR(edited.Size.cx, built.Size.cx, 1e-3);
        EXPECT_NEAR(edited.Actual.right, built.Actual.right, 1e-3);
      }
    }
  }
  // An index outside the letters deletes nothing.
  CGraphic g;
  ASSERT_EQ(Make(g, "LUMA"), 1);
  const int count = g.Vecs->GetCount();
  // "LUMA" has the indices 0 to 3, so 4 is the first one outside. A refused call returns 0 and
  // must leave both the name and the vectors alone.
  EXPECT_EQ(engine().DeleteChar(&g, 4, &Native()), 0);
  EXPECT_EQ(engine().DeleteChar(&g, -1, &Native()), 0);
  EXPECT_STREQ(g.Name, "LUMA");
  EXPECT_EQ(g.Vecs->GetCount(), count);
}

// The name buffer has a fixed size. At its limit a further character must be refused in the string
// and in the vectors alike, because a letter in just one of them would put the two out of step.
TEST_F(TextEngineTest, AFullTextRefusesOneMoreCharacter) {
  CGraphic g;
  const std::string text(kMaxTextChars, 'I');
  ASSERT_EQ(Make(g, text.c_str()), 1);
  // Ties the constant to the actual limit: 299 characters, which with the terminating zero fill
  // 300 bytes.
  ASSERT_EQ(std::strlen(g.Name), 299u);
  const int count = g.Vecs->GetCount();
  engine().InsertChar(&g, &Native(), 10, 'L');
  EXPECT_EQ(std::string(g.Name), text);
  EXPECT_EQ(g.Vecs->GetCount(), count);
  // The function that edits just the string reports the refusal through its result.
  EXPECT_FALSE(engine().InsertCharAt(&g, 0, 'L'));
  EXPECT_EQ(engine().GetTextLen(&g), 299);
}

// GetTextLength must leave characters that the font lacks out of the measured width, report where
// they are and put the text back as it was.
TEST_F(TextEngineTest, MeasuringLeavesTheTextAsItIs) {
  CGraphic g, plain;
  ASSERT_EQ(Make(g, "AB C", "HELVM.FNT", 20), 1);
  ASSERT_EQ(Make(plain, "AB C", "HELVM.FNT", 20), 1);
  // A character the font lacks, put into the text afterwards.
  std::strcpy(g.Name, "AB\x81 C");
  // The buffer receives one character for each character of the text. The five used here and the
  // terminating zero fit easily.
  char buffer[16];
  const double length = engine().GetTextLength(&g, buffer);
  EXPECT_STREQ(g.Name, "AB\x81 C");
  // A "d" stands at the place of the lacking character, index 2, and blanks stand at the others.
  EXPECT_STREQ(buffer, "  d  ");
  // Measured without the lacking character: the built width of "AB C".
  EXPECT_NEAR(length, plain.Size.cx * plain.scale * plain.xScale, 1e-3);
  // An empty text has no length, even though the vectors of the earlier build are still there.
  std::strcpy(g.Name, "");
  EXPECT_EQ(engine().GetTextLength(&g, buffer), 0);
}

// Follows a missing font through its stages: fallback to HELVM.FNT, one report for each name,
// copying from the data folder, and failure when the fallback is gone too. The order matters,
// since the last stage removes the font the others depend on.
TEST_F(TextEngineTest, MissingFontsFallBackReportOnceAndCopyOnlyPlainFontNames) {
  // A missing font falls back to HELVM.FNT, and is reported once however
  // often texts in it are rebuilt.
  const int before = engine().GetFontReportCount();
  CGraphic g;
  ASSERT_EQ(Make(g, "AB", "NOSUCH.FNT"), 1);
  EXPECT_STREQ(g.FontFileName, "HELVM.FNT");
  EXPECT_TRUE(engine().WasFontReported("NOSUCH.FNT"));
  for (int i = 0; i < 3; ++i) {
    // Each rebuild writes the fallback's name into the graphic, so the missing name must be set
    // again to ask for it once more.
    std::strcpy(g.FontFileName, "NOSUCH.FNT");
    EXPECT_GT(engine().RecreateText(&g, 1, 0), 0);
    EXPECT_STREQ(g.FontFileName, "HELVM.FNT");
  }
  EXPECT_EQ(engine().GetFontReportCount(), before + 1);

  // FindFont reports the same way.
  const int reports = engine().GetFontReportCount();
  std::strcpy(g.FontFileName, "GONE-ONCE.FNT");
  // FindFont gives null for a missing font, where a rebuild would fall back to HELVM.FNT.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(engine().FindFont(&g), nullptr);
  EXPECT_EQ(engine().GetFontReportCount(), reports + 1);
  EXPECT_TRUE(engine().WasFontReported("GONE-ONCE.FNT"));
  std::strcpy(g.FontFileName, "GONE-TWICE.FNT");
  engine().FindFont(&g);
  // The first name counted once in spite of three calls, and the second name adds one: the
  // starting value plus 2.
  EXPECT_EQ(engine().GetFontReportCount(), reports + 2);

  // A font of the data folder's set is copied in and used.
  std::strcpy(g.FontFileName, "SERIFM.FNT");
  EXPECT_GT(engine().RecreateText(&g, 1, 0), 0);
  EXPECT_STREQ(g.FontFileName, "SERIFM.FNT");
  // The file must now lie in the font folder itself, which shows that it was copied and not read
  // from the data folder.
  EXPECT_TRUE(fs::exists(root_ / "Fonts" / "SERIFM.FNT"));

  // A name with a folder part copies nothing, from the data folder or
  // beside it.
  std::ofstream(root_ / "data" / "x.FNT") << "not a font";
  std::ofstream(root_ / "data" / "Fonts" / "y.txt") << "not a font";
  // Three ways of naming a folder, with a slash, with a backslash and through the Fonts folder,
  // and a plain name that is not a font file. Each of them would lead to a file that exists.
  for (const char* name : {"../x.FNT", "..\\x.FNT", "Fonts/../../x.FNT", "y.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(CopyMissingFontFromData(*manager_, name));
    // The same name is also tried through a rebuild, which makes its own attempt to find the font
    // before falling back.
    std::strcpy(g.FontFileName, name);
    engine().RecreateText(&g, 1, 0);
    EXPECT_FALSE(fs::exists(root_ / "Fonts" / "x.FNT"));
    EXPECT_FALSE(fs::exists(root_ / "Fonts" / "y.txt"));
    EXPECT_STREQ(g.FontFileName, "HELVM.FNT");
  }

  // With HELVM.FNT missing too, creation fails and the name is emptied.
  manager_->ReleaseFont("HELVM.FNT");
  fs::remove(root_ / "Fonts" / "HELVM.FNT");
  CGraphic none;
  TEXTDEF def;
  std::strcpy(def.FontName, "NOSUCH.FNT");
  std::strcpy(def.Text, "AB");
  EXPECT_EQ(engine().CreateText(&none, def, nullptr, 1), 0);
  // The emptied name tells the caller that no font was used, in addition to the result of 0.
  EXPECT_STREQ(def.FontName, "");
  std::strcpy(g.FontFileName, "NOSUCH.FNT");
  EXPECT_EQ(engine().RecreateText(&g, 1, 0), 0);
  EXPECT_STREQ(g.FontFileName, "");
  // A failed rebuild also drops the letters that were there before, so the text does not keep
  // outlines of a font it no longer names.
  EXPECT_EQ(g.Vecs->GetCount(), 0);
}

// A font change must be one undo step that restores the letters as well as the name, checked
// against texts built separately in each font.
TEST_F(TextEngineTest, FontChangeUndoesAndRedoesToTheSameVectors) {
  // The graphic belongs to no editor. A history that exists during the change is enough for the
  // engine's step to arrive in it.
  CActionHistory history;
  CGraphic g;
  ASSERT_EQ(Make(g, "LUMAFORM"), 1);
  CGraphic helv, serif;
  ASSERT_EQ(Make(helv, "LUMAFORM"), 1);
  // Copied by hand so that the font is simply present and this test does not depend on the copying
  // of missing fonts.
  fs::copy_file(root_ / "data" / "Fonts" / "SERIFM.FNT", root_ / "Fonts" / "SERIFM.FNT");
  ASSERT_EQ(Make(serif, "LUMAFORM", "SERIFM.FNT"), 1);
  EXPECT_GT(engine().SetFontName(&g, "SERIFM.FNT", 1, 0), 0);
  ExpectSameVectors(g, serif);
  // One entry also shows that building the three texts recorded nothing.
  ASSERT_EQ(history.GetSize(), 1);
  // The second round shows that undoing and redoing a step leaves it fit to be used again.
  for (int round = 0; round < 2; ++round) {
    history.Undo();
    EXPECT_STREQ(g.FontFileName, "HELVM.FNT");
    ExpectSameVectors(g, helv);
    history.Redo();
    EXPECT_STREQ(g.FontFileName, "SERIFM.FNT");
    ExpectSameVectors(g, serif);
  }
  // Without a rebuild only the name changes.
  const int count = g.Vecs->GetCount();
  // A 0 as third argument leaves out the rebuild: the name is new, while the letters are still
  // those of the old font.
  engine().SetFontName(&g, "HELVM.FNT", 0, 1);
  EXPECT_EQ(g.Vecs->GetCount(), count);
  EXPECT_STREQ(g.FontFileName, "HELVM.FNT");
}

// The bounds of an aligned text must lie correctly around the origin, and a rebuild must neither
// move them nor shift the origin.
TEST_F(TextEngineTest, AlignedTextsStayAlignedOnTheOriginAfterRebuilds) {
  for (int align : {1, 2}) {
    SCOPED_TRACE(align);
    CGraphic g;
    TEXTDEF def;
    std::strcpy(def.Text, "LUMAFORM");
    def.Align = align;
    def.Origin = FPOINT(3, 4);
    ASSERT_EQ(engine().CreateText(&g, def, nullptr, 1), 1);
    for (int round = 0; round < 2; ++round) {
      // Centred is 1 and right-aligned is 2, so one formula serves both. A width of 30 runs from
      // -15 to 15 when centred and from -30 to 0 when right-aligned.
      EXPECT_NEAR(g.Actual.left, -align * g.Size.cx / 2, 1e-3);
      EXPECT_NEAR(g.Actual.right, g.Size.cx - align * g.Size.cx / 2, 1e-3);
      EXPECT_FLOAT_EQ(g.Org.x, 3);
      EXPECT_EQ(g.Align, align);
      // The second round checks the state after a rebuild. An alignment applied a second time on
      // top of the first would show there.
      engine().RecreateText(&g, 1, 0);
    }
  }
}

// Reads one graphic record written by the saver of the version, as the
// layout readers do.
struct RecordVersion {
  // The record version given to the graphics that read the record back.
  int number;
  // The version set on the file object, both for writing and for reading. It need not equal the
  // record version: record 6 goes with 6.5.
  float fileVersion;
  // A pointer to the saving method, so that one loop can run through all record versions. A saver
  // returns 1 on success.
  int (CGraphic::*save)(DBFILE*);
};

// Saves a text in each record version and reads it back. The stored vectors must match at once,
// and a rebuild from the stored string and spacing must give them again. Then the same is done
// through a whole layout file.
TEST_F(TextEngineTest, TextLinesRebuildToTheSameLettersAfterSavingAndReading) {
  CMemoryLayoutEditor editor;
  CGraphic original;
  ASSERT_EQ(Make(original, "Lumaform 26", "HELVM.FNT", 12, 0, true, 0.1f), 1);
  original.Align = 0;
  engine().RecreateText(&original, 1, 0);

  const RecordVersion versions[] = {
      {5, 5.0f, &CGraphic::Save5}, {6, 6.5f, &CGraphic::Save6}, {7, 7.0f, &CGraphic::Save7}};
  for (const RecordVersion& v : versions) {
    SCOPED_TRACE(v.number);
    const std::string path = TempPath("text-record.bin");
    {
      DBFILE file(path, DBFILE::create, nullptr);
      // The record is written without a file header, so the version has to be set by hand, and
      // again in the same way before reading.
      file.Version = v.fileVersion;
      ASSERT_EQ((original.*v.save)(&file), 1);
      // The writing object is closed and goes out of scope before the same file is opened for
      // reading.
      file.CloseNoWrite();
    }
    DBFILE file(path, DBFILE::readExisting, nullptr);
    file.Version = v.fileVersion;
    CBaseGraphic header;
    header.FileVersion = v.number;
    // Reading goes in two steps: the header gives the graphic's settings and a count, and the
    // count tells LoadPartData how much follows. A negative count means that the header could not
    // be read.
    const LONG count = LoadHeader(header, file, 0);
    ASSERT_GE(count, 0);
    CGraphic read;
    read.Create(&header, nullptr, false);
    read.FileVersion = v.number;
    ASSERT_GT(read.LoadPartData(count, file), 0);
    file.CloseNoWrite();
    EXPECT_STREQ(read.Name, original.Name);
    ExpectSameVectors(read, original);
    // Asks for a rebuild, which must arrive at the same letters from the stored text settings and
    // then clear the flag.
    read.Flags |= TE_RECREATE;
    engine().RecreateText(&read, 1, 0);
    EXPECT_FALSE(read.Flags & TE_RECREATE);
    ExpectSameVectors(read, original);
    // "Lumaform 26" has 11 characters, the space included.
    EXPECT_EQ(engine().GetTextLen(&read), 11);
    read.Delete();
  }

  // The version-4 layout: the text comes back flagged for a rebuild and
  // the load's refresh rebuilds it.
  ASSERT_TRUE(editor.parts.AddPart(original, false, false, 0));
  ASSERT_EQ(editor.Graphics().size(), 1u);
  const std::string layout = TempPath("text.lyt");
  {
    CLayoutFile out;
    out.Open(layout, DBFILE::create, &editor);
    ASSERT_TRUE(out.IsOpen());
    // A new file needs its initial structure before graphics can be appended to it.
    out.InitNew();
    for (CGraphic* g : editor.Graphics()) EXPECT_EQ(out.Append(g), 1);
    EXPECT_EQ(out.Close(), 1);
  }
  CMemoryLayoutEditor loaded;
  CLayoutFile in;
  in.Open(layout, DBFILE::readExisting, &loaded);
  ASSERT_TRUE(in.IsOpen());
  // The header is read before the graphics are loaded.
  ASSERT_TRUE(in.DBF_ReadHeader());
  ASSERT_EQ(in.Load(&loaded, layout), 1) << in.LastError;
  in.CloseNoWrite();
  ASSERT_EQ(loaded.Graphics().size(), 1u);
  CGraphic& text = *loaded.Graphics()[0];
  EXPECT_STREQ(text.Name, original.Name);
  // Set by hand so that there is one flagged text for certain, whatever the load has already
  // rebuilt.
  text.Flags |= TE_RECREATE;
  EXPECT_EQ(loaded.RecreateFlaggedTexts(), 1);
  ExpectSameVectors(text, original);
  // The rebuild cleared the flag, so a second call finds nothing to do and returns 0.
  EXPECT_EQ(loaded.RecreateFlaggedTexts(), 0);
}

// Checks the text constructor, the marks on letter starts and the brackets that are put around
// runs of lower-case letters.
TEST_F(TextEngineTest, TextGraphicsMarkLetterStartsAndBracketLowerCaseRuns) {
  CGraphic text("AbC", "HELVM.FNT", 5, CColor6(nullptr, nullptr, 0x0000FF));
  EXPECT_TRUE(text.Type & EO_TEXTLINE);
  EXPECT_STREQ(text.Name, "AbC");
  EXPECT_NEAR(engine().GetTextHeight(&text), 5, kTolerance);
  // The colour value has red in its lowest byte, so 0x0000FF is pure red.
  EXPECT_EQ(text.FillColor.ToCOLORREF(), 0x0000FFu);
  ASSERT_EQ(engine().GetLetterCount(&text), 3);

  // Only the first loop start of each letter carries the mark.
  for (VEC* v = text.Vecs->GetFirst(); v; v = text.Vecs->GetNext(v))
    if (!v->IsNewPart()) v->flags |= VT_NEWLETTER;
  text.MarkLetterStarts();
  int marks = 0;
  for (const Section& s : Sections(text)) {
    bool first = true;
    for (const VEC& e : s.elements) {
      if (e.flags & VT_START) {
        // In a letter with several loops, such as "A" with its hole, the first loop start carries
        // the mark and the later ones must not.
        EXPECT_EQ((e.flags & VT_NEWLETTER) != 0, first);
        first = false;
      } else {
        EXPECT_FALSE(e.flags & VT_NEWLETTER);
      }
      if (e.flags & VT_NEWLETTER) ++marks;
    }
  }
  EXPECT_EQ(marks, 3);

  // The cases cover a run in the middle, runs at both ends of a text, a run that already has its
  // brackets and a text without lower case. The last two must come out unchanged.
  const struct {
    const char* text;
    const char* bracketed;
  } cases[] = {
      {"AbC", "A<b>C"}, {"abc DEF gh", "<abc> DEF <gh>"}, {"<ab>", "<ab>"}, {"ABC", "ABC"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The brackets are characters of the TrueType font.
    CGraphic g;
    ASSERT_EQ(Make(g, c.text, kTrueType), 1);
    g.BracketLowercaseRuns();
    EXPECT_STREQ(g.Name, c.bracketed);
    // The brackets must be built as letters too, not just be written into the name.
    EXPECT_EQ(engine().GetTextLen(&g), static_cast<int>(std::strlen(c.bracketed)));
    EXPECT_TRUE(g.Flags3 & 0x8000);
  }
}

// The setting for flat blends applies to new texts that belong to an editor. Two graphics that
// differ in nothing but the editor are set up under it.
TEST_F(TextEngineTest, FlatBlendsAlwaysGivesANewTextOfAnEditorAFlatBlackBlend) {
  // The setting is stored outside this test, so its value is kept and written back.
  const int kept = RegistryGetInt("Globals.FlatBlendsAlways", 0);
  RegistryWriteInt("Globals.FlatBlendsAlways", 1);
  // Declared before the graphics so that it is destroyed after them; placed holds a pointer to it.
  MappingHost editor(0, 0, 10, 10, 100, 100);
  CGraphic loose, placed;
  loose.Create(nullptr, nullptr, false);
  placed.Create(nullptr, nullptr, false);
  placed.Editor = &editor;
  engine().InitDefaults(&loose);
  engine().InitDefaults(&placed);
  // Written back before the first check, because a failing ASSERT leaves the test and would
  // otherwise keep the changed setting.
  RegistryWriteInt("Globals.FlatBlendsAlways", kept);
  ASSERT_NE(placed.Blender, nullptr);
  EXPECT_EQ(placed.Blender->Kind, BLEND_KIND_COLOR_SLOT);
  EXPECT_TRUE(placed.Blender->GetFirstColor().IsSet());
  // The mask keeps the three colour bytes, and 0 in all of them is black.
  EXPECT_EQ(placed.Blender->GetFirstColor().ToCOLORREF() & 0xFFFFFF, 0u);
  // A text that belongs to no editor keeps its plain fill.
  ASSERT_NE(loose.Blender, nullptr);
  EXPECT_EQ(loose.Blender->Kind, BLEND_KIND_NONE);
}

// Goes through the defaults of a new text, its height, the edits of its string and the lookup of
// characters and letters, ending with the empty text.
TEST_F(TextEngineTest, DefaultsHeightsAndTheTextBuffer) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  engine().InitDefaults(&g);
  EXPECT_EQ(g.Type, EO_PART | EO_TEXTLINE);
  EXPECT_EQ(g.Flags, PF_NEWSPACING);
  EXPECT_STREQ(g.FontFileName, Globals.CurFont);
  EXPECT_FLOAT_EQ(engine().GetTextHeight(&g), Globals.DefTextHeight);
  // The default line spacing is a percentage of the height: at 120 a text of height 10 gets 12.
  // The letter spacing below is a percentage too, here of the average width.
  EXPECT_FLOAT_EQ(g.LineSpacing, Globals.DefTextHeight * Globals.DefLineSpacing / 100);
  EXPECT_FLOAT_EQ(g.CharSpacing, Globals.DefLtrSpacingNew / 100);
  // Line spacing keeps its proportion to the height.
  const float ratio = g.LineSpacing / engine().GetTextHeight(&g);
  engine().SetTextHeight(&g, 80);
  EXPECT_FLOAT_EQ(g.scale, 8);
  EXPECT_FLOAT_EQ(g.LineSpacing / 80, ratio);
  // A height chosen on the text bar is the height of new texts.
  SetChosenTextHeight(2.5f);
  CGraphic chosen;
  chosen.Create(nullptr, nullptr, false);
  engine().InitDefaults(&chosen);
  // The chosen height is shared by all texts. It goes back to 0 before the checks, so that later
  // texts get the default height again.
  SetChosenTextHeight(0);
  EXPECT_FLOAT_EQ(engine().GetTextHeight(&chosen), 2.5f);
  EXPECT_FLOAT_EQ(chosen.LineSpacing, 2.5f * Globals.DefLineSpacing / 100);

  // The buffer edits and the character lookups.
  engine().SetText(&g, "LUMA", 1);
  EXPECT_EQ(engine().GetLetterCount(&g), 4);
  // Character positions count from 0. A negative index and any index from the length on give 0,
  // never a neighbouring byte.
  const struct {
    int index;
    int code;
  } at[] = {{-1, 0}, {0, 'L'}, {3, 'A'}, {4, 0}, {9, 0}};
  for (const auto& c : at) EXPECT_EQ(engine().GetCharAt(&g, c.index), c.code) << c.index;
  // This changes the string alone: "x" goes before the character at index 2, and the rest moves up
  // by one.
  EXPECT_TRUE(engine().InsertCharAt(&g, 2, 'x'));
  EXPECT_STREQ(g.Name, "LUxMA");
  engine().RemoveCharAt(&g, 0);
  EXPECT_STREQ(g.Name, "UxMA");
  // An index beyond the end removes nothing.
  engine().RemoveCharAt(&g, 10);
  EXPECT_STREQ(g.Name, "UxMA");
  // Large enough for the longest text of 299 characters and the terminating zero.
  char copy[300];
  // Nothing was selected in this text, and the copy holds all of it.
  engine().GetSelectedText(&g, copy);
  EXPECT_STREQ(copy, "UxMA");

  // Letters by number, with the right edge of the one before.
  engine().SetText(&g, "LUMA", 1);
  float right = -1;
  // Letters are numbered from 1, unlike the characters above, so 3 is the "M". The last argument
  // receives the right edge of letter 2 and may be null.
  VEC* third = engine().GetLetter(&g, 3, &right);
  ASSERT_TRUE(third);
  VEC* second = engine().GetLetter(&g, 2, nullptr);
  EXPECT_NEAR(right, second->end.x + second->GetWidth(), kTolerance);
  EXPECT_EQ(engine().GetLetter(&g, 5, nullptr), nullptr);
  EXPECT_EQ(engine().GetLetter(&g, 0, nullptr), nullptr);
  g.Org = FPOINT(2, 3);
  FPOINT first;
  ASSERT_TRUE(engine().GetFirstLetterPosition(&g, first));
  // The layout position is the origin plus the letter's local position times the text scale and
  // the horizontal scale. The text is not turned, so y is that of the origin.
  EXPECT_NEAR(first.x, 2 + g.PointList->Points[0].x * g.scale * g.xScale, 1e-3);
  EXPECT_NEAR(first.y, 3, 1e-3);
  engine().SetText(&g, "", 1);
  EXPECT_FALSE(engine().GetFirstLetterPosition(&g, first));
  EXPECT_EQ(engine().GetTextLen(&g), 0);
  // An empty text is 0 wide but keeps a height from 10 to -1.
  EXPECT_FLOAT_EQ(g.Size.cx, 0);
  EXPECT_FLOAT_EQ(g.Actual.top, 10);
  EXPECT_FLOAT_EQ(g.Actual.bottom, -1);
  g.Delete();
}

// A single character graphic takes its outline from the font like a text but gets no part marker,
// so the functions that count letters find none.
TEST_F(TextEngineTest, ACharacterGraphicIsItsOutlineWithoutMarkers) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Type = EO_PART | EO_CHAR;
  std::strcpy(g.FontFileName, "HELVM.FNT");
  std::strcpy(g.Name, "A");
  // The graphic does not go through the engine's defaults here, so the word spacing is set by
  // hand.
  g.WordSpacing = 100;
  EXPECT_GT(engine().RecreateText(&g, 1, 0), 0);
  EXPECT_FALSE(g.Type & EO_TEXTLINE);
  EXPECT_EQ(engine().GetLetterCount(&g), 0);
  EXPECT_EQ(engine().GetTextLen(&g), 0);
  const FONTCHARREC* record = Native().GetCharRecord('A');
  ASSERT_TRUE(record && record->Outline);
  EXPECT_EQ(g.Vecs->GetCount(), record->Outline->GetCount());
  // The bounds are those of the outline's ink, not the letter's cell.
  const FRECT ink = record->Outline->GetBounds();
  // A text's width would run from origin to cell edge. Here the empty margins beside the letter do
  // not count.
  EXPECT_NEAR(g.Size.cx, ink.right - ink.left, 1e-3);
  // The top is at least the capital height of 10, even for a lower outline.
  EXPECT_NEAR(g.Actual.top, std::max(10.0f, record->Bounds.top), 1e-3);
  g.Delete();
}

}  // namespace

// Runs the case operations on graphics that have a name but were never built, so no font manager
// is needed. Each operation must also end small capitals, whose display would hide the new case.
TEST(TextEngineCase, TheCaseOperationsChangeTheTextAndEndSmallCaps) {
  // The texts hold bytes above 127 in the Windows-1252 code page, where E9 is the small form of C9
  // and FF that of 9F. A conversion limited to the letters A to Z would leave them unchanged. In
  // "2go" the word begins with a digit, so its "g" stays small.
  struct Case {
    const char* what;
    void (CTextEngine::*operation)(CGraphic*);
    const char* before;
    const char* after;
  } cases[] = {
      {"lower", &CTextEngine::MakeLowerCase, "OPEN 24 \xC9t\xC9", "open 24 \xE9t\xE9"},
      {"upper", &CTextEngine::MakeUpperCase, "open 24 \xE9t\xE9 \xFF", "OPEN 24 \xC9T\xC9 \x9F"},
      {"capitalised words", &CTextEngine::CapitalizeWords, "hOT  dogs 2go \xE9t\xE9",
       "Hot  Dogs 2go \xC9t\xE9"},
      {"first capital", &CTextEngine::CapitalizeFirst, "hOT DOGS", "Hot dogs"},
      {"first capital of no letter", &CTextEngine::CapitalizeFirst, "-HOT", "-hot"},
  };
  CTextEngine& engine = CTextEngine::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic g;
    g.SetName(c.before);
    g.Flags2 |= PF2_SMALLCAPS;
    (engine.*c.operation)(&g);
    EXPECT_STREQ(g.Name, c.after);
    EXPECT_FALSE(g.Flags2 & PF2_SMALLCAPS);
  }
  CGraphic g;
  g.SetName("Sign");
  // Small capitals are a matter of display: the flag changes and the string stays as typed.
  engine.ToggleSmallCaps(&g);
  EXPECT_TRUE(g.Flags2 & PF2_SMALLCAPS);
  EXPECT_STREQ(g.Name, "Sign");
  engine.ToggleSmallCaps(&g);
  EXPECT_FALSE(g.Flags2 & PF2_SMALLCAPS);
}

// ---- Editing operations of a built text.

namespace {

using EditOperation = void (*)(CTextEngine&, CGraphic&, CFontBase*);

// These wrappers give the operations one signature, so that a table can hold them. DeleteTwoToFive
// is the one that passes the font on.
void Lower(CTextEngine& e, CGraphic& g, CFontBase*) { e.MakeLowerCase(&g); }
void Upper(CTextEngine& e, CGraphic& g, CFontBase*) { e.MakeUpperCase(&g); }
void Words(CTextEngine& e, CGraphic& g, CFontBase*) { e.CapitalizeWords(&g); }
void First(CTextEngine& e, CGraphic& g, CFontBase*) { e.CapitalizeFirst(&g); }
void SmallCaps(CTextEngine& e, CGraphic& g, CFontBase*) { e.ToggleSmallCaps(&g); }
// The range includes its start and excludes its end: from "LUMAFORM" it takes the indices 2, 3 and
// 4, "MAF", and leaves "LUORM".
void DeleteTwoToFive(CTextEngine& e, CGraphic& g, CFontBase* f) { e.DeleteChars(&g, f, 2, 5); }

}  // namespace

// Each operation on a built text, then the rebuild its callers make, gives
// the string and the letters of a text built from the resulting string.
TEST_F(TextEngineTest, EditingOperationsMatchATextBuiltFromTheirResult) {
  const struct {
    const char* what;
    const char* text;
    EditOperation operation;
    // The case operations change just the string and the flags, so the letters need a rebuild
    // afterwards. DeleteChars updates the letters itself, and a rebuild here would hide a mistake
    // in that.
    bool rebuild;
    const char* result;
    DWORD resultFlags2;
  } cases[] = {
      {"lower case", "OPEN Late", &Lower, true, "open late", 0},
      {"upper case", "open late", &Upper, true, "OPEN LATE", 0},
      {"capitalised words", "hOT dogs here", &Words, true, "Hot Dogs Here", 0},
      {"no capital after a hyphen or a tab", "hot-dogs\tto go", &Words, true, "Hot-dogs\tto Go", 0},
      {"first capital", "hOT DOGS", &First, true, "Hot dogs", 0},
      {"small caps on", "Sign", &SmallCaps, true, "Sign", PF2_SMALLCAPS},
      {"a letter outside the font keeps its code", "open\x81 late", &Upper, true, "OPEN\x81 LATE", 0},
      {"empty text", "", &Words, true, "", 0},
      {"delete a range", "LUMAFORM", &DeleteTwoToFive, false, "LUORM", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic edited, built;
    Make(edited, c.text);
    c.operation(engine(), edited, &Native());
    if (c.rebuild) engine().RecreateText(&edited, 0, 0);
    EXPECT_STREQ(edited.Name, c.result);
    ASSERT_EQ(Make(built, c.result, "HELVM.FNT", 10, c.resultFlags2), 1);
    EXPECT_EQ(edited.Flags2 & PF2_SMALLCAPS, built.Flags2 & PF2_SMALLCAPS);
    // An empty result has no letters to compare, so the check of the length is enough.
    if (!c.result[0]) {
      EXPECT_EQ(engine().GetTextLen(&edited), 0);
      continue;
    }
    ExpectSameVectors(edited, built, VT_CW | VT_CCW | VT_TANGENT);
    ASSERT_EQ(engine().GetTextLen(&edited), engine().GetTextLen(&built));
    for (int k = 0; k < engine().GetTextLen(&built); ++k) {
      // The positions are compared too, because they are stored apart from the vectors and could
      // fall behind when an edit updates only those.
      EXPECT_NEAR(edited.PointList->Points[k].x, built.PointList->Points[k].x, 1e-3) << k;
      EXPECT_NEAR(edited.PointList->Points[k].y, built.PointList->Points[k].y, 1e-3) << k;
    }
  }
}

// Checks the steps that the engine uses on letters one at a time, on small inputs whose results
// can be worked out by hand.
TEST_F(TextEngineTest, TurningAlignmentScalingAndTheUnspacedWidth) {
  CTextEngine& e = engine();
  // A letter whose marker is at (0, 0), turned and moved by its top.
  CGraphic turned;
  VECLIST& list = *(turned.Vecs ? turned.Vecs : (turned.Vecs = new VECLIST));
  VEC* marker = list.AddVec(VEC(VT_NEWPART, 0, 0));
  list.AddVec(VEC(VT_START, 0, 0));
  list.AddVec(VEC(VT_LINE, 6, 10));
  FRECT box;
  box.InitLBRT(0, 0, 6, 10);
  // The quarter turn takes the corner (6, 10) to (-10, 6), and the move by the top of 10 puts it
  // at (0, 6). The start (0, 0) ends at (10, 0), so the box that was 6 by 10 becomes 10 by 6 and
  // still begins at (0, 0).
  e.RotateChar(&turned, marker, 10, box);
  EXPECT_NEAR(box.left, 0, kTolerance);
  EXPECT_NEAR(box.bottom, 0, kTolerance);
  EXPECT_NEAR(box.right, 10, kTolerance);
  EXPECT_NEAR(box.top, 6, kTolerance);
  EXPECT_NEAR(marker->GetWidth(), 10, kTolerance);
  EXPECT_NEAR(marker->GetTop(), 6, kTolerance);
  const VEC* corner = list.GetLast();
  EXPECT_NEAR(corner->end.x, 0, kTolerance);
  EXPECT_NEAR(corner->end.y, 6, kTolerance);

  // Standing the letters: on y = 0, centred on y = 5, hanging from y = 10.
  for (int align : {0, 1, 2}) {
    SCOPED_TRACE(align);
    CGraphic g;
    ASSERT_EQ(Make(g, "Ag"), 1);
    // Both alignment bits are cleared first so that at most one of them is set; neither of them
    // means left-aligned.
    g.Type &= ~(EO_CENTERED | EO_RIGHT);
    if (align) g.Type |= align == 1 ? EO_CENTERED : EO_RIGHT;
    e.CenterLettersVertically(&g);
    for (const Section& s : Sections(g)) {
      const FRECT b = ElementBounds(s.elements);
      // The edge that must lie on the line: the lower one for left alignment, the middle for
      // centred and the upper one for right alignment. "A" and "g" differ in height and depth, so
      // both must be moved by their own amounts.
      const float at = align == 0 ? b.bottom : align == 1 ? (b.top + b.bottom) / 2 : b.top;
      EXPECT_NEAR(at, align * 5.0f, 1e-3);
    }
  }

  // Scaling to a height keeps the letters' size on the layout.
  CGraphic g, reference;
  ASSERT_EQ(Make(g, "LUMA", "HELVM.FNT", 10), 1);
  ASSERT_EQ(Make(reference, "LUMA", "HELVM.FNT", 10), 1);
  const float before = e.GetTextHeight(&g);
  // Doubling the height doubles the scale, and the local coordinates are halved in return. A text
  // scaled to twice its height therefore covers the same place as before.
  e.ScaleTextTo(&g, before * 2);
  EXPECT_NEAR(g.scale, reference.scale * 2, kTolerance);
  const VEC* a = g.Vecs->GetLast();
  const VEC* b = reference.Vecs->GetLast();
  EXPECT_NEAR(a->end.x * g.scale, b->end.x * reference.scale, 1e-3);
  EXPECT_NEAR(g.GetWidth(), reference.GetWidth(), 1e-3);
  // The point list holds local positions as well and must shrink along with the vectors.
  EXPECT_NEAR(g.PointList->Points[3].x * g.scale, reference.PointList->Points[3].x * reference.scale,
              1e-3);

  // The width less the letter spacing of the gaps between characters.
  g.FontAvgCharWidth = 6;
  // "LUMA" has three gaps. The two spacings add up to 0.25 of the average width of 6, so 3 * 6 *
  // 0.25 = 4.5 is taken off the width.
  EXPECT_NEAR(e.CalcUnspacedWidth(&g, 0.1f, 0.15f), g.Size.cx - 3 * 6 * 0.25f, 1e-4);
}

// Turning a text into a plain graphic takes out the part markers and the text flag but leaves
// every outline element, as a single undo step.
TEST_F(TextEngineTest, MakingANonTextKeepsTheLoopsAndUndoes) {
  CGraphic g;
  ASSERT_EQ(Make(g, "L A"), 1);
  std::vector<Section> sections = Sections(g);
  ASSERT_EQ(sections.size(), 3u);
  std::size_t loops = 0;
  // Counts the outline elements without the markers, which is what must be left afterwards.
  for (const Section& s : sections) loops += s.elements.size();
  CActionHistory history;
  // The result is the number of markers taken out. The space has one too, so "L A" gives 3.
  EXPECT_EQ(engine().MakeNonText(&g), 3);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_FALSE(g.Type & EO_TEXTLINE);
  EXPECT_EQ(engine().GetTextLen(&g), 0);
  EXPECT_EQ(static_cast<std::size_t>(g.Vecs->GetCount()), loops);
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) EXPECT_FALSE(v->IsNewPart());
  history.Undo();
  EXPECT_TRUE(g.Type & EO_TEXTLINE);
  EXPECT_EQ(engine().GetLetterCount(&g), 3);

  // Clearing the text flag keeps the markers; nothing without a graphic.
  CGraphic h;
  ASSERT_EQ(Make(h, "LA"), 1);
  // The flag and the markers are handled separately: after this the graphic is no text any more
  // but still has its two letter sections.
  engine().ClearTextFlag(&h, 0);
  EXPECT_FALSE(h.Type & EO_TEXTLINE);
  EXPECT_EQ(engine().GetLetterCount(&h), 2);
  EXPECT_EQ(engine().RemoveLetterMarkers(&h), 2);
  // No marker is left for the second call, so it returns 0.
  EXPECT_EQ(engine().RemoveLetterMarkers(&h), 0);
  engine().ClearTextFlag(nullptr, 1);
  EXPECT_EQ(engine().MakeNonText(nullptr), 0);
}

// ---- Live spelling.

namespace {

// A checker that calls every word holding an 'x' misspelled and records
// the words asked.
class RecordingChecker : public CWordChecker {
 public:
  // Notes the word before answering, so that asked keeps the order of the questions. Any answer
  // other than 0 means misspelled.
  int CheckWord(const char* word) override {
    asked.emplace_back(word);
    return std::strchr(word, 'x') ? 1 : 0;
  }
  std::vector<std::string> asked;
};

// The source is a plain function that cannot carry an object, so the checker reaches it through
// this pointer. It must point to a living checker as long as the source is installed.
RecordingChecker* g_recording = nullptr;
CWordChecker* RecordingSource() { return g_recording; }

// Writes the marks as a string with one character for each letter of the name, "M" for marked and
// "." for not, so that a failure shows the places at a glance.
std::string Marks(const CGraphic& g) {
  std::string out;
  for (std::size_t i = 0; i < std::strlen(g.Name); ++i) out += g.SpellMarks[i] ? 'M' : '.';
  return out;
}

}  // namespace

// Checks how a text is split into words and where the marks go. The checker records what it is
// asked, so words are tested even if they get no mark.
TEST(TextSpelling, WordsAreScannedAndMarkedAsTheCheckerAnswers) {
  ScopedGlobal live(Globals.LiveSpellCheck, 1);
  RecordingChecker checker;
  g_recording = &checker;
  SetWordCheckerSource(&RecordingSource);
  const struct {
    const char* text;
    // The words in the order in which they must be asked. In "3xd" the scan begins behind the
    // digit, so "xd" is asked and the mark starts at index 1.
    std::vector<std::string> asked;
    const char* marks;
  } cases[] = {
      {"fox den", {"fox", "den"}, "MMM...."},
      // A contraction is one word; leading digits are no part of a word.
      {"don't 3rd", {"don't", "rd"}, "........."},
      {"3xd", {"xd"}, ".MM"},
      // The last word of the text closes at its last character.
      {"a bax", {"a", "bax"}, "..MMM"},
      // A one-character word at the end is never checked.
      {"cat x", {"cat"}, "....."},
      {"ox-ox", {"ox", "ox"}, "MM.MM"},
  };
  CTextEngine& e = CTextEngine::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The checker serves all cases, so the words of the case before are removed.
    checker.asked.clear();
    CGraphic g;
    g.SetName(c.text);
    e.SpellCheck(&g);
    EXPECT_EQ(checker.asked, c.asked);
    EXPECT_EQ(Marks(g), c.marks);
  }
  // A mark past the end stops at the end; an empty text keeps its marks.
  CGraphic g;
  g.SetName("abc");
  // The range goes beyond the three characters of the text. Only the characters at 1 and 2 are
  // marked, and the call writes nothing past them into the reported marks.
  e.MarkMisspelled(&g, 1, 10);
  EXPECT_EQ(Marks(g), ".MM");
  g.SetName("");
  e.SpellCheck(&g);
  // The check of an empty text returns without clearing, so the mark from "abc" is still there
  // until ClearSpellMarks removes it.
  EXPECT_EQ(g.SpellMarks[1], 'M');
  e.ClearSpellMarks(&g);
  EXPECT_EQ(g.SpellMarks[1], 0);
  // Off, nothing is checked.
  {
    // Turns live checking off within this block and sets it back to 1 at its end.
    ScopedGlobal off(Globals.LiveSpellCheck, 0);
    checker.asked.clear();
    CGraphic h;
    h.SetName("fox");
    e.SpellCheck(&h);
    EXPECT_TRUE(checker.asked.empty());
    EXPECT_EQ(Marks(h), "...");
  }
  // The source is taken out before the pointer is emptied and the checker on the stack ends, so
  // that no later check can reach either.
  SetWordCheckerSource(nullptr);
  g_recording = nullptr;
}

// Uses the real speller instead of the recording one, and finds letters by a point on the layout,
// with and without the limit to marked letters.
TEST_F(TextEngineTest, LiveSpellingMarksTehAndNotTheAndFindsTheMarkedLetter) {
  // The program's speller over the system's English dictionary: a program
  // folder without lexicons of its own.
  const std::string savedProgram = ApplicationFolders::ProgramFolder();
  fs::create_directories(root_ / "program");
  ApplicationFolders::SetProgramFolderFromPath((root_ / "program").string() + "/");
  InstallLiveSpelling();
  ScopedGlobal live(Globals.LiveSpellCheck, 1);
  CGraphic g;
  // Building the text already runs the spelling check, so the marks are there without a further
  // call.
  ASSERT_EQ(Make(g, "Teh The"), 1);
  EXPECT_EQ(Marks(g), "MMM....");
  ASSERT_TRUE(g_Speller);

  // The middle of the second letter finds it among the marked ones; the
  // middle of "The" only among all letters.
  auto middle = [&](int k) {
    // Takes k counted from 0 like the marks, while GetLetter counts from 1.
    const VEC* m = engine().GetLetter(&g, k + 1, nullptr);
    // Half the width and half the top give the middle of the letter's cell in local units, which
    // is then converted to the layout point that HitTestLetter expects.
    return g.LocalToLayoutPoint(m->end.x + g.Actual.left + static_cast<float>(m->GetWidth()) / 2,
                                m->end.y + m->GetTop() / 2);
  };
  int index = -1;
  // With 0 as third argument just the marked letters can be hit; with 1 all of them can. Index 5
  // is the "h" of "The", which is not marked.
  EXPECT_EQ(engine().HitTestLetter(&g, middle(1), 0, &index), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(engine().HitTestLetter(&g, middle(5), 0, &index), 0);
  EXPECT_EQ(engine().HitTestLetter(&g, middle(5), 1, &index), 1);
  EXPECT_EQ(index, 5);
  EXPECT_EQ(engine().HitTestLetter(&g, FPOINT(-100, -100), 1, &index), 0);

  // Deleting the first word checks the text again.
  engine().DeleteChars(&g, &Native(), 0, 4);
  EXPECT_STREQ(g.Name, "The");
  EXPECT_EQ(Marks(g), "...");

  // The source goes first, because it would otherwise lead later checks to the speller deleted on
  // the next line.
  SetWordCheckerSource(nullptr);
  delete g_Speller;
  g_Speller = nullptr;
  ApplicationFolders::SetProgramFolderFromPath(savedProgram + "/");
}
