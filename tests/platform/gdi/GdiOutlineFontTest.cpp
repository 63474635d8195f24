// The outline-font services against FreeType's own reading of the fonts.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "tests/support/TestFonts.h"

namespace {

// A memory context with a font selected, released at the end.
class FontDc {
 public:
  // A negative height asks for an em height and a positive one for a cell height; the tests rely
  // on both.
  FontDc(const char* face, LONG height, LONG weight = 400, BYTE charset = ANSI_CHARSET) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = charset;
    // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so the name stays
    // terminated even when it is cut.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    dc_ = CreateCompatibleDC(nullptr);
    font_ = CreateFontIndirect(&lf);
    previous_ = SelectObject(dc_, font_);
  }
  // The font has to leave the DC before it can be deleted, so the previous one is selected back
  // first.
  ~FontDc() {
    SelectObject(dc_, previous_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ previous_;
};

// FreeType's face of a file, unscaled.
class RefFace {
 public:
  explicit RefFace(const std::string& file) {
    FT_Init_FreeType(&library_);
    FT_New_Face(library_, file.c_str(), 0, &face_);
  }
  // The face belongs to the library, so it is released before the library is shut down.
  ~RefFace() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FT_Face face() const { return face_; }
  FT_UInt Glyph(FT_ULong c) const { return FT_Get_Char_Index(face_, c); }
  // The reference points into the face's single glyph slot, so the next Load overwrites it.
  // Callers also read the advance of the loaded glyph from that slot. FT_LOAD_NO_SCALE keeps the
  // points in font units.
  FT_Outline& Load(FT_ULong c) {
    FT_Load_Glyph(face_, Glyph(c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    return face_->glyph->outline;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// Entry i of both vectors comes from the same callback.
struct Enumerated {
  std::vector<ENUMLOGFONTEX> fonts;
  std::vector<DWORD> types;
};

// The LPARAM carries the address of the caller's Enumerated, which must outlive the enumeration.
// Each record is copied, and the non-zero result asks for the next one; returning 0 would stop the
// listing.
int Collect(const ENUMLOGFONTEX* font, const NEWTEXTMETRICEX*, DWORD type, LPARAM data) {
  auto* e = reinterpret_cast<Enumerated*>(data);
  e->fonts.push_back(*font);
  e->types.push_back(type);
  return 1;
}

class GdiOutlineFontTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs against fonts other than
  // the configured ones.
  void SetUp() override { ASSERT_TRUE(UseTestFontConfiguration()); }
};

TEST_F(GdiOutlineFontTest, FamiliesAndStylesOfTheCharacterSets) {
  HDC dc = CreateCompatibleDC(nullptr);
  Enumerated families;
  LOGFONT ansi{};
  ansi.lfCharSet = ANSI_CHARSET;
  // With an empty face name the call lists families; with a name, as further down, it lists the
  // styles of that family.
  EnumFontFamiliesEx(dc, &ansi, Collect, reinterpret_cast<LPARAM>(&families), 0);
  std::set<std::string> names;
  for (std::size_t i = 0; i < families.fonts.size(); ++i) {
    names.insert(families.fonts[i].elfLogFont.lfFaceName);
    EXPECT_EQ(families.fonts[i].elfLogFont.lfCharSet, ANSI_CHARSET);
  }
  EXPECT_EQ(families.fonts.size(), names.size());  // one callback per family
  for (const char* family :
       {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "Lumaform Smallcap"})
    EXPECT_TRUE(names.count(family)) << family;
  EXPECT_FALSE(names.count("Lumaform Symbol"));

  Enumerated styles;
  LOGFONT sans{};
  sans.lfCharSet = ANSI_CHARSET;
  // The name is in lower case while the expected full names are capitalised, so the lookup has to
  // ignore case.
  std::strcpy(sans.lfFaceName, "liberation sans");
  EnumFontFamiliesEx(dc, &sans, Collect, reinterpret_cast<LPARAM>(&styles), 0);
  std::set<std::string> full;
  for (std::size_t i = 0; i < styles.fonts.size(); ++i) {
    full.insert(styles.fonts[i].elfFullName);
    EXPECT_EQ(styles.types[i], TRUETYPE_FONTTYPE);
  }
  // Comparing whole sets fails on a missing style as well as on an unexpected one.
  EXPECT_EQ(full, (std::set<std::string>{"Liberation Sans", "Liberation Sans Bold",
                                         "Liberation Sans Italic", "Liberation Sans Bold Italic"}));

  Enumerated symbols;
  LOGFONT symbol{};
  symbol.lfCharSet = SYMBOL_CHARSET;
  EnumFontFamiliesEx(dc, &symbol, Collect, reinterpret_cast<LPARAM>(&symbols), 0);
  ASSERT_EQ(symbols.fonts.size(), 1u);
  EXPECT_STREQ(symbols.fonts[0].elfLogFont.lfFaceName, "Lumaform Symbol");
  EXPECT_EQ(symbols.fonts[0].elfLogFont.lfCharSet, SYMBOL_CHARSET);
  DeleteDC(dc);
}

// At an em height of the font's units per em, device units are font units,
// so the stream's points and the metrics can be compared with FreeType's
// unscaled values exactly.
TEST_F(GdiOutlineFontTest, OutlineStreamHoldsTheFontsPointsAndMetrics) {
  struct Case {
    const char* face;
    std::string file;
  };
  const Case cases[] = {{"Liberation Sans", LiberationFont("LiberationSans-Regular.ttf")},
                        {"DejaVu Sans", DejaVuFont("DejaVuSans.ttf")}};
  for (const Case& c : cases) {
    RefFace ref(c.file);
    // The em height is taken from the font itself: with 2048 units per em, the height is -2048 and
    // one device unit equals one font unit.
    FontDc font(c.face, -static_cast<LONG>(ref.face()->units_per_EM));
    for (unsigned char code : std::string("AOgs&8@i")) {
      SCOPED_TRACE(std::string(c.face) + " " + static_cast<char>(code));
      GLYPHMETRICS gm{};
      // A null buffer of size 0 only asks for the number of bytes needed. The next call fills a
      // buffer of exactly that size, and one that claims a byte less must fail instead of
      // returning part of the outline.
      const DWORD size =
          GetGlyphOutline(font.dc(), code, GGO_NATIVE | GGO_UNHINTED, &gm, 0, nullptr, nullptr);
      ASSERT_NE(size, GDI_ERROR);
      std::vector<BYTE> stream(size);
      ASSERT_EQ(GetGlyphOutline(font.dc(), code, GGO_NATIVE, &gm, size, stream.data(), nullptr),
                size);
      EXPECT_EQ(GetGlyphOutline(font.dc(), code, GGO_NATIVE, &gm, size - 1, stream.data(), nullptr),
                GDI_ERROR);

      // Every point of the stream is a point of the glyph; every on-curve
      // point of the glyph is in the stream; the polygons are the contours.
      const FT_Outline& outline = ref.Load(code);
      // Sets compare positions only: order, and a point that is repeated, have no effect. Control
      // points go into points but not into onCurve, since the stream is only required to contain
      // the on-curve ones.
      std::set<std::pair<long, long>> points, onCurve;
      for (int i = 0; i < outline.n_points; ++i) {
        points.insert({outline.points[i].x, outline.points[i].y});
        if (FT_CURVE_TAG(outline.tags[i]) == FT_CURVE_TAG_ON)
          onCurve.insert({outline.points[i].x, outline.points[i].y});
      }
      std::set<std::pair<long, long>> seen;
      int polygons = 0;
      // Coordinates are 16.16 fixed-point numbers, so the shift drops the fraction: 0x00050000
      // becomes 5. The copy through memcpy avoids reading a 32-bit value through a byte pointer.
      auto fixedAt = [&](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, &stream[at], 4);
        return static_cast<long>(v >> 16);
      };
      // Each polygon starts with a 16-byte header: its total size cb, a type, then the start point
      // at offsets 8 and 12. The curve records fill the rest up to cb, which includes the header,
      // so adding cb lands on the next polygon.
      for (std::size_t at = 0; at < stream.size();) {
        std::uint32_t cb;
        std::memcpy(&cb, &stream[at], 4);
        ++polygons;
        seen.insert({fixedAt(at + 8), fixedAt(at + 12)});
        // A curve record is a 2-byte type, a 2-byte point count and 8 bytes per point. With 3
        // points it takes 4 + 24 = 28 bytes. The type is ignored because only the positions matter
        // here.
        for (std::size_t p = at + 16; p < at + cb;) {
          WORD count;
          std::memcpy(&count, &stream[p + 2], 2);
          for (WORD k = 0; k < count; ++k)
            seen.insert({fixedAt(p + 4 + 8 * k), fixedAt(p + 8 + 8 * k)});
          p += 4 + 8 * count;
        }
        at += cb;
      }
      EXPECT_EQ(polygons, outline.n_contours);
      for (const auto& p : seen) EXPECT_TRUE(points.count(p)) << p.first << "," << p.second;
      for (const auto& p : onCurve) EXPECT_TRUE(seen.count(p)) << p.first << "," << p.second;

      FT_BBox box;
      // The control box spans all points, including off-curve ones. With y pointing up, the glyph
      // origin is its upper left corner, hence xMin and yMax.
      FT_Outline_Get_CBox(&outline, &box);
      EXPECT_EQ(gm.gmptGlyphOrigin.x, box.xMin);
      EXPECT_EQ(gm.gmptGlyphOrigin.y, box.yMax);
      EXPECT_EQ(gm.gmBlackBoxX, static_cast<UINT>(box.xMax - box.xMin));
      EXPECT_EQ(gm.gmCellIncX, ref.face()->glyph->metrics.horiAdvance);
      ABC abc{};
      ASSERT_TRUE(GetCharABCWidths(font.dc(), code, code, &abc));
      // The left bearing, the black width and the right bearing add up to the advance. The
      // bearings can be negative and abcB is unsigned, so the cast keeps the sum signed.
      EXPECT_EQ(abc.abcA + static_cast<int>(abc.abcB) + abc.abcC, gm.gmCellIncX);
    }
  }
}

TEST_F(GdiOutlineFontTest, KerningPairsAndMetricsOfTheKerningTable) {
  RefFace ref(LiberationFont("LiberationSans-Regular.ttf"));
  FontDc font("Liberation Sans", -2048);
  // With no buffer the call returns the number of pairs, which sizes the vector for the second
  // call.
  const DWORD count = GetKerningPairs(font.dc(), 0, nullptr);
  ASSERT_GT(count, 100u);
  std::vector<KERNINGPAIR> pairs(count);
  ASSERT_EQ(GetKerningPairs(font.dc(), count, pairs.data()), count);
  for (const char* pair : {"AV", "To"}) {
    FT_Vector kern{};
    FT_Get_Kerning(ref.face(), ref.Glyph(pair[0]), ref.Glyph(pair[1]), FT_KERNING_UNSCALED, &kern);
    ASSERT_NE(kern.x, 0) << pair;
    // The amount stays 0 when the pair is not listed. As kern.x was just checked to be non-zero, a
    // missing pair fails the comparison below.
    int amount = 0;
    for (const KERNINGPAIR& k : pairs)
      if (k.wFirst == static_cast<WORD>(pair[0]) && k.wSecond == static_cast<WORD>(pair[1]))
        amount = k.iKernAmount;
    EXPECT_EQ(amount, kern.x) << pair;
  }
  // A buffer smaller than the table receives as many pairs as it has room for, and that number is
  // returned.
  EXPECT_EQ(GetKerningPairs(font.dc(), 3, pairs.data()), 3u);

  // A positive height is the cell: Windows ascent plus descent.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ref.face(), FT_SFNT_OS2));
  // A cell of this height corresponds to the same em as the -2048 font, so both must report the
  // same otmAscent.
  FontDc cell("Liberation Sans", os2->usWinAscent + os2->usWinDescent);
  OUTLINETEXTMETRIC em{}, byCell{};
  ASSERT_GT(GetOutlineTextMetrics(font.dc(), sizeof em, &em), 0u);
  ASSERT_GT(GetOutlineTextMetrics(cell.dc(), sizeof byCell, &byCell), 0u);
  EXPECT_EQ(em.otmAscent, os2->sTypoAscender);
  EXPECT_EQ(em.otmDescent, os2->sTypoDescender);
  EXPECT_EQ(em.otmsXHeight, static_cast<UINT>(os2->sxHeight));
  EXPECT_EQ(byCell.otmAscent, em.otmAscent);
  EXPECT_EQ(byCell.otmTextMetrics.tmHeight, os2->usWinAscent + os2->usWinDescent);
  // Without a buffer the call returns the size it needs.
  EXPECT_EQ(GetOutlineTextMetrics(font.dc(), 0, nullptr), sizeof(OUTLINETEXTMETRIC));
}

TEST_F(GdiOutlineFontTest, MissingCharactersSymbolFontsAndUnknownFaces) {
  FontDc sans("Liberation Sans", -2048);
  WORD glyphs[3] = {};
  // 0x81 has no character in Windows-1252; 0x80 is the euro sign.
  ASSERT_EQ(GetGlyphIndices(sans.dc(), "A\x81\x80", 3, glyphs, GGI_MARK_NONEXISTING_GLYPHS), 3u);
  // With GGI_MARK_NONEXISTING_GLYPHS, 0xFFFF marks a character the font lacks. The call still
  // returns 3, so the entries themselves have to be inspected.
  EXPECT_NE(glyphs[0], 0xFFFF);
  EXPECT_EQ(glyphs[1], 0xFFFF);
  EXPECT_NE(glyphs[2], 0xFFFF);

  // The symbol map answers the plain codes.
  FontDc symbol("Lumaform Symbol", -1000, 400, SYMBOL_CHARSET);
  ASSERT_EQ(GetGlyphIndices(symbol.dc(), "AXB", 3, glyphs, GGI_MARK_NONEXISTING_GLYPHS), 3u);
  EXPECT_NE(glyphs[0], 0xFFFF);
  EXPECT_NE(glyphs[1], 0xFFFF);
  EXPECT_EQ(glyphs[2], 0xFFFF);
  GLYPHMETRICS gm{};
  // GGO_METRICS fills gm without needing an outline buffer, so only GDI_ERROR counts as failure.
  ASSERT_NE(GetGlyphOutline(symbol.dc(), 'X', GGO_METRICS, &gm, 0, nullptr, nullptr), GDI_ERROR);
  EXPECT_EQ(gm.gmptGlyphOrigin.y, 755);

  // An unknown face falls back to a face of the configuration.
  FontDc unknown("No Such Face", -1000);
  EXPECT_NE(GetGlyphOutline(unknown.dc(), 'A', GGO_NATIVE, &gm, 0, nullptr, nullptr), GDI_ERROR);
  // The same face and character have just succeeded with GGO_NATIVE, so this failure comes from
  // the requested bitmap format and not from the fallback.
  EXPECT_EQ(GetGlyphOutline(unknown.dc(), 'A', GGO_BITMAP, &gm, 0, nullptr, nullptr), GDI_ERROR);
}

}  // namespace
