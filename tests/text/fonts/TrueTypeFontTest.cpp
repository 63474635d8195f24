/*
 * Checks the TrueType font wrapper and its outline parser against FreeType, which reads the same
 * font files independently. A small converter turns FreeType's unhinted outlines into the letter
 * elements the wrapper should build, so the two lists can be compared element by element within a
 * tolerance. A hand-built glyph stream covers the parser without a font. The remaining tests cover
 * reopening at another height, spacing and kerning, cached outlines, snapshots and symbol fonts.
 * Global switches change the results, so a test that depends on one sets it before building
 * letters.
 */
#include "text/fonts/TrueTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "geometry/forms/GlyphOutline.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/support/TestFonts.h"
#include "text/NewLetter.h"
#include "text/fonts/PTTCache.h"

namespace {

// Sets the global loop-direction switch for the length of a scope and puts the old value back in
// the destructor, which also runs when a failed ASSERT returns early. It must be a named variable,
// because an unnamed temporary would restore the switch at the end of its own statement.
class ScopedLoopDirection {
 public:
  explicit ScopedLoopDirection(int on) : old_(Globals.ForceTrueTypeLoopDirection) {
    Globals.ForceTrueTypeLoopDirection = on;
  }
  ~ScopedLoopDirection() { Globals.ForceTrueTypeLoopDirection = old_; }

 private:
  int old_;
};

CPTT Proxy(const char* face, LONG weight = 400, BYTE charset = ANSI_CHARSET) {
  LOGFONT lf{};
  lf.lfWeight = weight;
  lf.lfCharSet = charset;
  // The structure is zeroed above and at most LF_FACESIZE - 1 characters are copied, so the face
  // name stays terminated even when it is cut.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CPTT(MakeProxyFileName(face).c_str(), face, lf);
}

// An element as the tests compare them: kind, end point and, for a Bezier,
// its control points.
struct Element {
  DWORD kind;  // VT_START, VT_LINE or VT_BEZIER, with VT_END
  double x, y, c1x, c1y, c2x, c2y;
};

// FreeType's unhinted outline of the character converted by the letter
// rules: device units of a 4000 cell, points rounded to whole units, one
// cubic per quadratic piece with its control points two thirds of the way
// towards the quadratic one, closed by a line unless the contour ends on
// its start; then scaled by 10 / cap height.
class Reference {
 public:
  // The cap height is a divisor and must not be 0. The caller passes the one measured by the font
  // under test, so both sides share the same final scale.
  Reference(const std::string& file, int capHeight) {
    FT_Init_FreeType(&library_);
    FT_New_Face(library_, file.c_str(), 0, &face_);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    // The cell height is the Windows ascent plus descent in font units. If they add up to 2000,
    // one font unit becomes 2 device units.
    device_ = 4000.0 / (os2->usWinAscent + os2->usWinDescent);
    letter_ = 10.0 / capHeight;
  }
  ~Reference() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  // The top of "X" in device units, truncated.
  int CapHeight() {
    // FT_LOAD_NO_SCALE leaves the coordinates in font units, so device_ is the only scale applied.
    // This measurement does not use letter_, which makes it an independent check of the cap height
    // given to the constructor.
    FT_Load_Char(face_, 'X', FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    FT_BBox box;
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    return static_cast<int>(std::floor(box.yMax * device_ + 0.5));
  }
  // Collects the outline through the FreeType callbacks in device units, then scales the finished
  // list to letter units. Rounding has to come before scaling, since a letter is only 10 units
  // high. The list is cleared first, so one object can serve many characters.
  std::vector<Element> Elements(FT_ULong code) {
    elements_.clear();
    FT_Load_Char(face_, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    // Zeroing leaves shift and delta at 0, so points arrive unchanged. It also leaves cubic_to
    // null, which suits TrueType outlines because their curves are quadratic.
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* self) {
      auto* r = static_cast<Reference*>(self);
      // The previous contour is closed before start_ is overwritten, since Close() compares
      // against the old start.
      r->Close();
      r->start_ = r->current_ = r->Round(to);
      r->elements_.push_back({VT_START, r->start_.x, r->start_.y, 0, 0, 0, 0});
      r->open_ = true;
      return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* self) {
      auto* r = static_cast<Reference*>(self);
      r->current_ = r->Round(to);
      r->elements_.push_back({VT_LINE, r->current_.x, r->current_.y, 0, 0, 0, 0});
      return 0;
    };
    funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* self) {
      auto* r = static_cast<Reference*>(self);
      const P c = r->Round(control);
      const P e = r->Round(to);
      const P p = r->current_;
      // Raises the quadratic to a cubic with the same shape. From (0, 0) over (10, 10) to (20, 0),
      // the control points are (6.67, 6.67) and (13.33, 6.67). They are not rounded; only the
      // points they are derived from are.
      r->elements_.push_back({VT_BEZIER, e.x, e.y, p.x + 2.0 / 3 * (c.x - p.x),
                              p.y + 2.0 / 3 * (c.y - p.y), e.x + 2.0 / 3 * (c.x - e.x),
                              e.y + 2.0 / 3 * (c.y - e.y)});
      // The next curve starts here, so this must follow the element built from the old current
      // point.
      r->current_ = e;
      return 0;
    };
    FT_Outline_Decompose(&face_->glyph->outline, &funcs, this);
    // FreeType has no callback for the end of a contour, so the last one is closed by hand.
    Close();
    for (Element& e : elements_) {
      e.x *= letter_;
      e.y *= letter_;
      e.c1x *= letter_;
      e.c1y *= letter_;
      e.c2x *= letter_;
      e.c2y *= letter_;
    }
    return elements_;
  }

 private:
  struct P {
    double x, y;
  };
  P Round(const FT_Vector* v) const {
    return {std::floor(v->x * device_ + 0.5), std::floor(v->y * device_ + 0.5)};
  }
  // FreeType closes every contour with a line to its start; a line of no
  // length means the contour already ended there.
  void Close() {
    // Skips the first move_to, and a glyph without contours such as a space, where elements_ is
    // empty and back() would not be allowed.
    if (!open_) return;
    open_ = false;
    Element& last = elements_.back();
    // Only a closing line whose predecessor already ends on the start is dropped. Comparing
    // doubles exactly works because both points went through the same rounding to whole units and
    // are not scaled yet.
    if (last.kind == VT_LINE && elements_.size() >= 2 && last.x == start_.x && last.y == start_.y &&
        elements_[elements_.size() - 2].x == start_.x &&
        elements_[elements_.size() - 2].y == start_.y) {
      elements_.pop_back();
    }
    // Fetches the last element again, because pop_back() leaves the reference above invalid. The
    // end flag thus lands on whichever element now closes the loop.
    elements_.back().kind |= VT_END;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  double device_ = 1;
  double letter_ = 1;
  std::vector<Element> elements_;
  P start_{0, 0}, current_{0, 0};
  bool open_ = false;
};

class TrueTypeFontTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test measures a substitute font.
  void SetUp() override { ASSERT_TRUE(UseTestFontConfiguration()); }
};

TEST_F(TrueTypeFontTest, LetterOutlinesAreTheFontsOutlinesAtCapHeightTen) {
  // With ordering on, loop starts also carry VT_CW or VT_CCW, and the exact comparison of flags
  // below would fail.
  ScopedLoopDirection unordered(0);
  struct Case {
    const char* face;
    std::string file;
  };
  const Case cases[] = {{"Liberation Sans", LiberationFont("LiberationSans-Regular.ttf")},
                        {"DejaVu Sans", DejaVuFont("DejaVuSans.ttf")}};
  for (const Case& c : cases) {
    CTrueTypeFont font(Proxy(c.face));
    ASSERT_TRUE(font.IsOpen());
    Reference ref(c.file, font.GetCapHeight());
    EXPECT_EQ(font.GetCapHeight(), ref.CapHeight()) << c.face;
    for (unsigned char code : std::string("AOQgs&%8@Xi")) {
      SCOPED_TRACE(std::string(c.face) + " " + static_cast<char>(code));
      CGraphic letter;
      ASSERT_EQ(BuildGlyphGraphic(letter, code, font.GetDC(), 0, font.GetCapHeight()), 1);
      const std::vector<Element> expected = ref.Elements(code);
      std::vector<VEC> got;
      for (VEC* v = letter.Vecs->GetFirst(); v; v = letter.Vecs->GetNext(v)) got.push_back(*v);
      // Must be fatal, because the loop below indexes both lists with the same i.
      ASSERT_EQ(got.size(), expected.size());
      // Implied midpoints are taken between rounded points here, and in
      // whole font units there, then rounded: up to two device units apart.
      const double tolerance = 2.0 * 10.0 / font.GetCapHeight();
      for (std::size_t i = 0; i < got.size(); ++i) {
        const Element& e = expected[i];
        EXPECT_EQ(got[i].flags, e.kind) << i;
        EXPECT_NEAR(got[i].end.x, e.x, tolerance) << i;
        EXPECT_NEAR(got[i].end.y, e.y, tolerance) << i;
        // Tests the bit rather than equality, since a curve that closes its loop also carries
        // VT_END. Lines and starts have no control points to compare.
        if (e.kind & VT_BEZIER) {
          EXPECT_NEAR(got[i].GetCP1().x, e.c1x, tolerance) << i;
          EXPECT_NEAR(got[i].GetCP1().y, e.c1y, tolerance) << i;
          EXPECT_NEAR(got[i].GetCP2().x, e.c2x, tolerance) << i;
          EXPECT_NEAR(got[i].GetCP2().y, e.c2y, tolerance) << i;
        }
      }
      EXPECT_FLOAT_EQ(letter.Size.cy, 10);
      EXPECT_FLOAT_EQ(letter.Actual.right, letter.Size.cx);
    }
    CGraphic x;
    ASSERT_EQ(BuildGlyphGraphic(x, 'X', font.GetDC(), 0, font.GetCapHeight()), 1);
    EXPECT_NEAR(x.Vecs->GetBounds().top, 10, 1e-4);
  }
}

TEST_F(TrueTypeFontTest, LoopsGetTheirNestingDirections) {
  ScopedLoopDirection ordered(1);
  CTrueTypeFont font(Proxy("DejaVu Sans"));
  CGraphic o;
  ASSERT_EQ(BuildGlyphGraphic(o, 'O', font.GetDC(), 0, font.GetCapHeight()), 1);
  int cw = 0, ccw = 0;
  for (VEC* v = o.Vecs->GetFirst(); v; v = o.Vecs->GetNext(v)) {
    // The direction is read from the start element of each loop, so each loop is counted once.
    if (!(v->flags & VT_START)) continue;
    cw += (v->flags & VT_CW) != 0;
    ccw += (v->flags & VT_CCW) != 0;
  }
  EXPECT_EQ(cw, 1);   // the outer loop
  EXPECT_EQ(ccw, 1);  // the hole
}

TEST_F(TrueTypeFontTest, StreamRecordsBecomeLoops) {
  // Makes a 16.16 fixed-point number: 1.5 becomes 0x18000. The step through a signed integer keeps
  // negative values defined, as converting a negative double straight to unsigned is not.
  auto fixed = [](double v) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(v * 65536));
  };
  // Appends the low byte first, so 2 written in two bytes becomes 02 00.
  auto put = [](std::vector<BYTE>& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  // One polygon from (0, 0): a two-point spline to (20, 0) over (10, 10),
  // a three-point spline over (20, 10) and (10, 20) to (0, 20), and a line
  // back to the start: the loop ends on its start.
  std::vector<BYTE> body;
  auto point = [&](double x, double y) {
    put(body, fixed(x), 4);
    put(body, fixed(y), 4);
  };
  put(body, TT_PRIM_QSPLINE, 2);
  put(body, 2, 2);
  point(10, 10);
  point(20, 0);
  put(body, TT_PRIM_QSPLINE, 2);
  put(body, 3, 2);
  point(20, 10);
  point(10, 20);
  point(0, 20);
  put(body, TT_PRIM_LINE, 2);
  put(body, 1, 2);
  point(0, 0);
  std::vector<BYTE> stream;
  // The size counts the 16 header bytes too. The records take 20, 28 and 12 bytes, so the body is
  // 60 and the stream 76. The body has to be complete before this is written.
  put(stream, static_cast<std::uint32_t>(16 + body.size()), 4);
  put(stream, TT_POLYGON_TYPE, 4);
  put(stream, 0, 4);
  put(stream, 0, 4);
  stream.insert(stream.end(), body.begin(), body.end());

  VECLIST list("VEC");
  ASSERT_TRUE(ParseGlyphOutline(stream.data(), stream.size(), list));
  std::vector<VEC> e;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) e.push_back(*v);
  // One start, one curve from the two-point spline, two from the three-point spline, and the line.
  // A spline of n points gives n - 1 curves, joined at the midpoints of neighbouring controls.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].flags, VT_START);
  EXPECT_EQ(e[1].flags, VT_BEZIER);
  EXPECT_EQ(e[1].end, FPOINT(20, 0));
  EXPECT_NEAR(e[1].GetCP1().x, 20.0 / 3, 1e-5);
  EXPECT_NEAR(e[1].GetCP2().x, 20 - 20.0 / 3, 1e-5);
  EXPECT_EQ(e[2].end, FPOINT(15, 15));  // the midpoint of the two controls
  EXPECT_EQ(e[3].end, FPOINT(0, 20));
  EXPECT_EQ(e[4].flags, VT_LINE | VT_END);  // the last point is the start
  EXPECT_EQ(e[4].end, FPOINT(0, 0));

  // Without the closing line a line to the start is added.
  std::vector<BYTE> open(stream.begin(), stream.end() - 12);
  // The 12 bytes cut off are the whole line record: type, count and one point. The new size is 64,
  // which fits in the low byte, so the other three stay 0.
  open[0] = static_cast<BYTE>(open.size());
  VECLIST closed("VEC");
  ASSERT_TRUE(ParseGlyphOutline(open.data(), open.size(), closed));
  EXPECT_EQ(closed.GetCount(), 5);
  EXPECT_EQ(closed.GetLast()->flags, VT_LINE | VT_END);

  // Another record type, or a record past the end, fails.
  std::vector<BYTE> foreign = stream;
  // Byte 4 is the low byte of the type field, right after the four bytes of size.
  foreign[4] = 25;
  VECLIST none("VEC");
  EXPECT_FALSE(ParseGlyphOutline(foreign.data(), foreign.size(), none));
  EXPECT_FALSE(ParseGlyphOutline(stream.data(), stream.size() - 4, none));

  struct Round {
    std::int32_t fixed;
    int whole;
  };
  // Halves round upwards, not away from zero: 1.5 gives 2, but -1.5 gives -1 and -0.5 gives 0. One
  // step below -0.5 gives -1.
  for (const Round& r : {Round{0x18000, 2}, Round{0x17FFF, 1}, Round{-0x18000, -1},
                         Round{-0x8000, 0}, Round{-0x8001, -1}})
    EXPECT_EQ(FixedToInt(r.fixed), r.whole) << r.fixed;
}

TEST_F(TrueTypeFontTest, SmallCappedFacesAreMeasuredAgainAt53) {
  CTrueTypeFont font(Proxy("Lumaform Smallcap"));
  // At 4000 the "X" is 755 / 2000 of the cell.
  EXPECT_EQ(font.GetCapHeight(), 1510);
  font.Reopen(CTrueTypeFont::kRetryHeight);
  // 20 device units at 53: reopened once at 30 / 24 x 53 = 66.
  EXPECT_EQ(font.GetOpenHeight(), 66);
  // 755 x 66 / 2000 is 24.9, which rounds to 25, so the enlarged font passes the limit of 24.
  EXPECT_EQ(font.GetCapHeight(), static_cast<int>(std::floor(755 * 66 / 2000.0 + 0.5)));
  EXPECT_EQ(font.GetOpenCount(), 1);
  font.Reopen(CTrueTypeFont::kOpenHeight);
  EXPECT_EQ(font.GetOpenHeight(), 4000);

  CTrueTypeFont large(Proxy("Liberation Sans"));
  large.Reopen(CTrueTypeFont::kRetryHeight);
  EXPECT_EQ(large.GetOpenHeight(), 53);  // its capitals are tall enough
}

TEST_F(TrueTypeFontTest, PairSpacingSideBearingsAndKerning) {
  FT_Library library;
  FT_Init_FreeType(&library);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(library, LiberationFont("LiberationSans-Regular.ttf").c_str(), 0, &face),
            0);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const double s = 4000.0 / (os2->usWinAscent + os2->usWinDescent);
  CTrueTypeFont font(Proxy("Liberation Sans"));
  for (const char* pair : {"AV", "To"}) {
    FT_Load_Char(face, pair[0], FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    FT_BBox first;
    FT_Outline_Get_CBox(&face->glyph->outline, &first);
    // FreeType loads each character into the same glyph slot, so the advance and box of the first
    // must be taken before the second is loaded.
    const double advance = face->glyph->metrics.horiAdvance;
    FT_Load_Char(face, pair[1], FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    FT_BBox second;
    FT_Outline_Get_CBox(&face->glyph->outline, &second);
    FT_Vector kern{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, pair[0]), FT_Get_Char_Index(face, pair[1]),
                   FT_KERNING_UNSCALED, &kern);
    // Adds the first letter's right bearing, the second's left bearing and the kerning. With an
    // advance of 100, ink up to 90, the next ink from 5 and kerning of -8, that is 10 + 5 - 8 = 7
    // font units.
    const double expected = (advance - first.xMax + second.xMin + kern.x) * s;
    // Whole device units of three rounded terms.
    EXPECT_NEAR(font.GetPairSpacing(pair[0], pair[1]), expected, 3) << pair;
    // Stays false when the pair is absent from the list, so a missing pair fails just like a wrong
    // amount.
    bool found = false;
    for (const KERNINGPAIR& k : font.GetKerningPairs())
      if (k.wFirst == static_cast<WORD>(pair[0]) && k.wSecond == static_cast<WORD>(pair[1]))
        found = k.iKernAmount == static_cast<int>(std::lround(kern.x * s));
    EXPECT_TRUE(found) << pair;
    // The low byte counts; the letter units follow the cap height.
    EXPECT_EQ(font.GetPairSpacing(0x100 | pair[0], pair[1]), font.GetPairSpacing(pair[0], pair[1]));
    EXPECT_NEAR(font.MeasureCharWidth(pair[0], pair[1]),
                font.GetPairSpacing(pair[0], pair[1]) * 10.0 / font.GetCapHeight(), 1e-5);
  }
  EXPECT_EQ(font.GetPairSpacing(0, 'A'), 0);
  EXPECT_EQ(font.MeasureCharWidth(' ', 'A'), 0);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

TEST_F(TrueTypeFontTest, CharactersRecordsAndTheGlyphCache) {
  CTrueTypeFont font(Proxy("Liberation Sans"));
  EXPECT_TRUE(font.IsTrueType());
  EXPECT_TRUE(font.HasChar(' '));
  EXPECT_TRUE(font.HasChar('\n'));
  EXPECT_FALSE(font.HasChar('\t'));
  // 0x81 has no character in the Windows Latin code page, whereas 0x80 does.
  EXPECT_FALSE(font.HasChar(0x81));
  EXPECT_TRUE(font.HasChar(0x80));  // the euro sign
  int code = 'A';
  EXPECT_EQ(font.GetCharMapIndex(code), 250);

  CGraphic letter;
  ASSERT_EQ(font.LoadCharGraphic('g', letter, 1), 1);
  EXPECT_EQ(letter.Name[0], 'g');
  CGraphic text;
  text.Type = EO_TEXTLINE;
  ASSERT_EQ(font.BuildCharGraphic(&text, 'g', 0, letter), 1);
  ASSERT_TRUE(text.Vecs);
  EXPECT_EQ(text.Vecs->GetCount(), letter.Vecs->GetCount());
  EXPECT_TRUE(text.Vecs->GetFirst()->flags & VT_NEWPART);
  CGraphic space;
  // A graphic's name is not cleared by its constructor: the name is the
  // one-byte code and its end.
  space.Name[0] = ' ';
  space.Name[1] = 0;
  EXPECT_EQ(font.BuildCharGraphic(&text, ' ', 0, space), 0);  // no vectors: missing

  // Kept so that the switch can be put back once both the shared and the unshared case have been
  // checked.
  const int old = Globals.SharedPTGlyphs;
  Globals.SharedPTGlyphs = 1;
  CNewLetter first, second;
  ASSERT_EQ(font.LoadCharRecord('B', first, 1), 1);
  ASSERT_EQ(font.BuildCharOutline(first, 'B'), 1);
  ASSERT_EQ(font.BuildCharOutline(second, 'B'), 1);
  // The first outline fills the cache and the second is served from it: two requests, one hit. The
  // graphics built earlier in this test do not count as outline requests.
  EXPECT_EQ(font.GetCacheHits(), 1);
  EXPECT_EQ(font.GetOutlineRequests(), 2);
  ASSERT_TRUE(second.SharedPoints);
  EXPECT_EQ(second.GetPointCount(), first.GetPointCount());
  EXPECT_NEAR(first.Actual.left, 0, 1e-5);  // moved to start at 0
  EXPECT_FLOAT_EQ(first.SizeW, second.SizeW);
  Globals.SharedPTGlyphs = 0;
  CNewLetter own;
  ASSERT_EQ(font.BuildCharOutline(own, 'B'), 1);
  EXPECT_FALSE(own.SharedPoints);
  EXPECT_EQ(own.Points.GetCount(), first.GetPointCount());
  Globals.SharedPTGlyphs = old;

  // Ratios of a font with an x-height; base values on the editor's bit.
  EXPECT_EQ(font.GetStyleMetric1(), 0);
  EXPECT_LT(font.GetStyleMetric2(), 0);
  CTrueTypeFont::BaseRatios = true;
  EXPECT_FLOAT_EQ(font.GetStyleMetric2(), 0.3f);
  // The flag belongs to the class, not to one font, so it must be off again before the next font's
  // ratios are read.
  CTrueTypeFont::BaseRatios = false;
  CTrueTypeFont dejavu(Proxy("DejaVu Sans"));  // no x-height in its metrics
  EXPECT_EQ(dejavu.GetStyleMetric2(), 0);
  EXPECT_EQ(dejavu.GetStyleMetric3(), 0);

  // The order of these checks matters: asking for pair spacing on a closed font gives 0 and does
  // not open it, while HasChar does.
  font.Close();
  EXPECT_FALSE(font.IsOpen());
  EXPECT_EQ(font.GetPairSpacing('A', 'V'), 0);
  EXPECT_TRUE(font.HasChar('A'));  // opens again
  EXPECT_TRUE(font.IsOpen());
}

TEST_F(TrueTypeFontTest, SnapshotsAreMonochromeBitmapsOfTheText) {
  CTrueTypeFont font(Proxy("Liberation Sans"));
  HDC dc = CreateCompatibleDC(nullptr);
  DWORD bytes = 0;
  HBITMAP previous = nullptr;
  // The bitmap comes back selected into dc, which is why GetPixel can read it there. The object it
  // replaced is handed over in previous for the caller to restore.
  HBITMAP bitmap = font.DrawSnapshot("Sample", dc, 0, &bytes, &previous);
  ASSERT_TRUE(bitmap);
  EXPECT_TRUE(previous);
  BITMAP info{};
  ASSERT_GT(GetObject(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmHeight, 60);
  EXPECT_GT(info.bmWidth, 60);
  // Rows of a monochrome bitmap are padded to 16 bits. A width of 100 needs 7 words, or 14 bytes a
  // row, and 840 bytes for 60 rows.
  EXPECT_EQ(bytes, static_cast<DWORD>((info.bmWidth + 15) / 16 * 2 * 60));
  int black = 0, white = 0;
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x) (GetPixel(dc, x, y) == 0 ? black : white)++;
  EXPECT_GT(black, 100);
  EXPECT_GT(white, black);
  // Drawing the small snapshot must leave the font at its full height, or later measurements would
  // be taken at the wrong scale.
  EXPECT_EQ(font.GetOpenHeight(), CTrueTypeFont::kOpenHeight);
  EXPECT_EQ(font.GetOpenCount(), 1);
  // A bitmap cannot be deleted while it is selected into a device context, so the previous one
  // goes back first.
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(TrueTypeFontTest, SymbolFonts) {
  // The symbol charset has to be passed explicitly, since the helper defaults to ANSI_CHARSET.
  CTrueTypeFont font(Proxy("Lumaform Symbol", 400, SYMBOL_CHARSET));
  EXPECT_TRUE(font.IsSymbolFont());
  EXPECT_TRUE(font.HasChar('X'));
  EXPECT_FALSE(font.HasChar('B'));
  EXPECT_EQ(font.GetCapHeight(), 1510);
}

}  // namespace
