// The default native fonts of data/Fonts, the converter that makes them and
// the TrueType proxy list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/fonts/FontImport.h"
#include "text/fonts/KestrovaFont.h"
#include "text/fonts/PTTCache.h"

namespace {

// Single quotes keep the shell from splitting a path or title at its spaces; s must hold no single
// quote itself.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Gives the status of std::system, which the tests only compare with 0. Standard output is
// dropped, error output is not.
int Convert(const std::string& source, const std::string& target, const char* title) {
  const std::string command = Quote(BuiltFontConverter()) + " " + Quote(source) + " " + Quote(target) +
                              " " + Quote(title) + " >/dev/null";
  return std::system(command.c_str());
}

TEST(DefaultFontsTest, TheFallbackFontSetsEveryDefaultCharacterWithXAtTen) {
  CKestrovaFont font;
  ASSERT_TRUE(font.OpenReadOnly(DefaultDataFolder() + "/Fonts/HELVM.FNT"));
  font.ReadHeaderAndRecord();
  ASSERT_EQ(font.LoadMasterSpacingTable(true), 1);
  // strnlen bounds the read at 40, so a title that fills its field needs no closing zero.
  EXPECT_STREQ(std::string(font.Title, strnlen(font.Title, 40)).c_str(), "Luma Sans");
  int count = 0;
  for (const char* c = kDefaultCharsToImport; *c; ++c) {
    // Without the cast, a character above 127 would turn negative where char is signed: 0xE9 would
    // be -23, not 233.
    const int code = static_cast<unsigned char>(*c);
    if (code == '\r' || code == '\n') continue;
    EXPECT_TRUE(font.HasChar(code)) << code;
    EXPECT_TRUE(font.HasCharOutline(code)) << code;
    ++count;
  }
  // The loop finds each listed character in the font; equal counts add that the font has no parts
  // beyond the list.
  EXPECT_EQ(font.PartCount, count);
  CGraphic x;
  x.Name[0] = 'X';
  x.Name[1] = 0;
  ASSERT_GT(font.LoadCharGraphic('X', x, 1), 0);
  // This call gets no character code, so LoadCharGraphic must have set up x before it.
  ASSERT_GT(font.LoadGraphicOutline(x, false), 0);
  EXPECT_NEAR(x.Vecs->GetBounds().top, 10, 1e-4);
  EXPECT_NEAR(x.Vecs->GetBounds().bottom, 0, 1e-4);
  EXPECT_GT(font.GetAvgCapWidth(), 5);
  EXPECT_LT(font.GetAvgCapWidth(), 10);
  font.Close();
}

TEST(DefaultFontsTest, TheConverterGivesTheSameBytesEveryTime) {
  const std::string source = LiberationFont("LiberationSans-Regular.ttf");
  const std::string first = TempPath("first.fnt");
  const std::string second = TempPath("second.fnt");
  ASSERT_EQ(Convert(source, first, "Luma Sans"), 0);
  ASSERT_EQ(Convert(source, second, "Luma Sans"), 0);
  const std::string bytes = ReadBytes(first);
  // The size floor keeps two empty or stunted files from passing as equal.
  EXPECT_GT(bytes.size(), 10000u);
  EXPECT_EQ(bytes, ReadBytes(second));
  EXPECT_NE(Convert(TempPath("no-such.ttf"), TempPath("third.fnt"), "x"), 0);
}

TEST(DefaultFontsTest, ProxyListEnumeratesSavesAndLoads) {
  ASSERT_TRUE(UseTestFontConfiguration());
  const std::string path = TempPath("PTT.DAT");
  CPTTCache cache;
  cache.SetFileName(path.c_str());
  // The test never calls Save, so the file read below is the one EnumerateFonts writes; the file
  // name must be set first.
  ASSERT_GT(cache.EnumerateFonts(), 10);
  const CPTT* bold = cache.FindByFileName("_Liberation Sans Bold.ptt");
  ASSERT_TRUE(bold);
  EXPECT_STREQ(bold->DisplayName, "Liberation Sans Bold");
  EXPECT_STREQ(bold->LogFont.lfFaceName, "Liberation Sans");
  EXPECT_EQ(bold->LogFont.lfWeight, 700);
  EXPECT_TRUE(cache.FindByFileName("_Lumaform Symbol.ptt"));
  EXPECT_FALSE(cache.FindByFileName("_liberation sans bold.ptt"));  // letter case counts

  const std::string bytes = ReadBytes(path);
  // Six header bytes are a 2-byte tag and a 4-byte count; 229 is 41 + 128 + 60, the two names and
  // the LOGFONT.
  ASSERT_EQ(bytes.size(), 6 + 229 * cache.Count());
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8),
            601);

  CPTTCache loaded(path.c_str());
  ASSERT_EQ(loaded.Count(), cache.Count());
  const CPTT* again = loaded.FindByFileName("_Liberation Sans Bold.ptt");
  ASSERT_TRUE(again);
  EXPECT_EQ(std::memcmp(&again->LogFont, &bold->LogFont, sizeof(LOGFONT)), 0);

  // A foreign tag reads as no list; a record without names is dropped.
  std::string foreign = bytes;
  // The tag 601 is 0x0259, low byte first, so this makes it 602.
  foreign[0] = 0x5A;
  CPTTCache none(WriteTemp("foreign.dat", foreign).c_str());
  EXPECT_EQ(none.Count(), 0u);
  std::string blank = bytes;
  // Offset 6 starts the first record; its 41-byte display name is cleared while the file name
  // after it stays.
  std::memset(&blank[6], 0, 41);
  CPTTCache fewer(WriteTemp("blank.dat", blank).c_str());
  EXPECT_EQ(fewer.Count(), cache.Count() - 1);
}

}  // namespace
