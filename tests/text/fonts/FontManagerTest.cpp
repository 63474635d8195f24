/*
 * Tests how the font manager turns a folder of font files into one list, and what it builds on
 * that list: the index file, categories, recent fonts, archive unpacking and the cache of open
 * fonts. The tests put their files in place before the manager loads, because Reload and
 * EnsureListLoaded take native fonts from the folder or from FNTDSC.DAT, add the TrueType fonts
 * and make names unique. Lookups return pointers to list entries, so equal pointers mean the same
 * entry. The cache hands out font objects by file name, one for each.
 */
#include "text/fonts/FontManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFonts.h"
#include "text/fonts/KestrovaFont.h"
#include "text/fonts/TrueTypeFont.h"

namespace {

namespace fs = std::filesystem;

// A native font fixture with another title (the record-file title field
// lies at byte 18).
void WriteFont(const fs::path& folder, const std::string& name, const std::string& title) {
  std::string bytes = ReadFixture("fonts/v12-three.fnt");
  std::memset(&bytes[18], 0, 40);
  std::memcpy(&bytes[18], title.data(), std::min<std::size_t>(title.size(), 40));
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

// Writes the lowest byte first by shifting, whatever the byte order of the machine: 0x01020304
// becomes 04 03 02 01.
void PutLE32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// Builds one index entry of 169 bytes, the title at 0 and the file name at 41. The strings are
// copied without their ending zero, which the zero fill supplies; a title therefore has room for
// 40 characters.
std::string Entry(const std::string& display, const std::string& file) {
  std::string bytes(169, '\0');
  std::memcpy(&bytes[0], display.data(), display.size());
  std::memcpy(&bytes[41], file.data(), file.size());
  return bytes;
}

// The fixture makes the folders but no manager, as the tests first have to write the fonts, index
// or archive it will read.
class FontManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(TempPath(std::string("fm-") + info->name()));
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "Fonts");
  }
  std::string Data() const { return (root_ / "data").string(); }
  std::string Fonts() const { return (root_ / "Fonts").string(); }
  fs::path root_;
};

TEST_F(FontManagerTest, NativeAndTrueTypeFontsAreListedOnceUnderTheirNames) {
  WriteFont(Fonts(), "LIBSANS.FNT", "Liberation Sans");
  WriteFont(Fonts(), "A.FNT", "Twin");
  WriteFont(Fonts(), "B.FNT", "Twin");
  // A leading '_' marks TrueType entries such as "_Liberation Sans.ptt"; a native file named that
  // way is not listed.
  WriteFont(Fonts(), "_HIDDEN.FNT", "Hidden");
  WriteFont(Fonts(), "C.fnt", "Lower Case");
  CFontManager manager(Data(), Fonts());
  const int count = manager.Reload(0);
  // Five native files were written, so a count above ten shows that TrueType fonts were added.
  ASSERT_GT(count, 10);

  const FONTDESC* native = manager.FindEntry("Liberation Sans", nullptr);
  ASSERT_TRUE(native);
  EXPECT_STREQ(native->FileName, "LIBSANS.FNT");
  // The native font keeps the shared title and the TrueType one gets " (TT)". The addresses of the
  // two entries, compared below, stand for their places in the list.
  const FONTDESC* trueType = manager.FindEntry("Liberation Sans (TT)", nullptr);
  ASSERT_TRUE(trueType);
  EXPECT_STREQ(trueType->FileName, "_Liberation Sans.ptt");
  // TrueType entries come first.
  EXPECT_LT(trueType, native);

  const FONTDESC* twin = manager.FindEntry("Twin", nullptr);
  ASSERT_TRUE(twin);
  EXPECT_STREQ(twin->FileName, "A.FNT");
  EXPECT_FALSE(manager.FindByFileName("B.FNT"));  // the rebuild keeps the first
  EXPECT_FALSE(manager.FindEntry("Hidden", nullptr));
  EXPECT_TRUE(manager.FindEntry("Lower Case", nullptr));

  // Display names match exactly, file names without regard to case.
  EXPECT_FALSE(manager.FindEntry("twin", nullptr));
  EXPECT_EQ(manager.FindByFileName("/somewhere/else/a.fnt"), twin);
  // With a null display name, FindEntry goes by the file name.
  EXPECT_EQ(manager.FindEntry(nullptr, "libsans.fnt"), native);
  EXPECT_STREQ(manager.GetFileName("Twin"), "A.FNT");
  // An unknown name gives null, not an empty string.
  EXPECT_EQ(manager.GetFileName("No Such Font"), nullptr);

  // The index holds the three native fonts listed, 169 bytes each.
  EXPECT_EQ(ReadBytes(Data() + "/FNTDSC.DAT").size(), 3 * 169u);

  // The walk ends with null and meets as many entries as Reload reported.
  int listed = 0;
  for (const FONTDESC* d = manager.GetFirstEntry(); d; d = manager.GetNextEntry(d)) ++listed;
  EXPECT_EQ(listed, count);
}

TEST_F(FontManagerTest, AnIndexWithDuplicatesNumbersThem) {
  WriteFont(Fonts(), "A.FNT", "Twin");
  // 37 letters and the three characters of " #2" make 40, too long for a numbered name.
  const std::string longName(37, 'L');
  // Of the five files named here only A.FNT exists. The others can be found as long as the index
  // is read and not rebuilt from the folder.
  std::string index = Entry("Twin", "A.FNT") + Entry("Twin", "B.FNT") + Entry("Twin", "C.FNT") +
                      Entry(longName, "D.FNT") + Entry(longName, "E.FNT");
  std::ofstream(Data() + "/FNTDSC.DAT", std::ios::binary) << index;
  const int rebuild = Globals.RebuildFontIndexOnStartup;
  // Set before the list is loaded, since a rebuild would replace the prepared index; the old value
  // is put back after the load.
  Globals.RebuildFontIndexOnStartup = 0;
  CFontManager manager(Data(), Fonts());
  EXPECT_TRUE(manager.EnsureListLoaded());
  // The first call loaded the list; the second finds it loaded, does nothing and says so with
  // false.
  EXPECT_FALSE(manager.EnsureListLoaded());
  Globals.RebuildFontIndexOnStartup = rebuild;
  EXPECT_STREQ(manager.FindEntry(nullptr, "B.FNT")->DisplayName, "Twin #2");
  EXPECT_STREQ(manager.FindEntry(nullptr, "C.FNT")->DisplayName, "Twin #3");
  // A numbered name would reach 39 characters: the duplicate stays.
  EXPECT_EQ(manager.FindEntry(nullptr, "E.FNT")->DisplayName, longName);

  // A short file is rebuilt from the font folder.
  std::ofstream(Data() + "/FNTDSC.DAT", std::ios::binary) << index.substr(0, 200);
  // The index now has 200 bytes, one whole entry of 169 and 31 of the next. A new manager is
  // needed because the first one already has its list.
  CFontManager again(Data(), Fonts());
  Globals.RebuildFontIndexOnStartup = 0;
  again.EnsureListLoaded();
  Globals.RebuildFontIndexOnStartup = rebuild;
  EXPECT_FALSE(again.FindByFileName("B.FNT"));
  EXPECT_TRUE(again.FindByFileName("A.FNT"));
  // One entry is left, A.FNT, and the rebuilt index has been written back to the file.
  EXPECT_EQ(ReadBytes(Data() + "/FNTDSC.DAT").size(), 169u);
}

TEST_F(FontManagerTest, CategoriesAndRecentFonts) {
  for (char c = 'A'; c <= 'G'; ++c)
    WriteFont(Fonts(), std::string(1, c) + ".FNT", std::string("Font ") + c);
  // "Signs" has one member, A.FNT; the 0 keeps B.FNT out. C.FNT is a native font entered by hand
  // under "(TrueType)".
  std::ofstream(Data() + "/FONTCAT.INI") << "[General]\nFontCatagories=Signs|\n[FontCat-Signs]\n"
                                            "A.FNT=1\nB.FNT=0\n[FontCat-(TrueType)]\nC.FNT=1\n";
  CFontManager manager(Data(), Fonts());
  const int count = manager.Reload(0);
  // Counts a category by walking it: null asks for the first member, and null comes back after the
  // last.
  auto listed = [&](const char* category) {
    int n = 0;
    for (const FONTDESC* d = manager.GetNextInCategory(nullptr, category); d;
         d = manager.GetNextInCategory(d, category))
      ++n;
    return n;
  };
  EXPECT_EQ(listed("(All Fonts)"), count);
  EXPECT_EQ(listed(""), count);
  EXPECT_EQ(listed("Signs"), 1);
  // All fonts but the seven native ones, and C.FNT again because of its 1.
  EXPECT_EQ(listed("(TrueType)"), count - 7 + 1);
  EXPECT_TRUE(manager.IsInCategory("A.FNT", "signs"));  // sections ignore case
  EXPECT_FALSE(manager.IsInCategory("B.FNT", "Signs"));

  for (char c = 'A'; c <= 'F'; ++c) manager.AddRecentFont((std::string(1, c) + ".FNT").c_str());
  // Six fonts were added and five are kept, the oldest in front: B, C, D, E, F.
  ASSERT_EQ(manager.GetRecentFonts().size(), 5u);
  EXPECT_EQ(manager.GetRecentFonts().front(), "Font B");  // the oldest went
  // A font already in the list moves to the end and is not entered twice, which gives B, D, E, F,
  // C. Fonts are added by file name and kept by display name.
  manager.AddRecentFont("c.fnt");
  ASSERT_EQ(manager.GetRecentFonts().size(), 5u);
  EXPECT_EQ(manager.GetRecentFonts().back(), "Font C");
  EXPECT_EQ(manager.GetRecentFonts()[1], "Font D");
  // A file the font list does not know leaves the recent fonts unchanged.
  manager.AddRecentFont("NOSUCH.FNT");
  EXPECT_EQ(manager.GetRecentFonts().back(), "Font C");
}

TEST_F(FontManagerTest, TheFontArchiveUnpacksOnlyIntoTheFontFolder) {
  // Packs an archive as the manager reads it: the number of entries in 4 bytes, then for each
  // entry its data size in 4 bytes, a name field of 30 bytes filled up with zeros, and the data.
  auto archive = [](const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string bytes;
    PutLE32(bytes, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [name, data] : entries) {
      PutLE32(bytes, static_cast<std::uint32_t>(data.size()));
      std::string field(30, '\0');
      std::memcpy(&field[0], name.data(), name.size());
      bytes += field + data;
    }
    return bytes;
  };
  const std::string font = ReadFixture("fonts/v12-three.fnt");
  const std::string kvz = Fonts() + "/FONTS.KVZ";
  // Each name points away from the font folder itself: to its parent, to an absolute path, into a
  // subfolder, and to the parent with a backslash.
  for (const char* bad : {"../x", "/tmp/x.fnt", "sub/x.FNT", "..\\x.FNT"}) {
    SCOPED_TRACE(bad);
    std::ofstream(kvz, std::ios::binary) << archive({{bad, font}});
    CFontManager manager(Data(), Fonts());
    EXPECT_FALSE(manager.UnpackFontArchive());
    EXPECT_TRUE(fs::exists(kvz));  // kept
    EXPECT_FALSE(fs::exists(root_ / "x"));
    EXPECT_FALSE(fs::exists(root_ / "x.FNT"));
  }
  // A size beyond the archive writes nothing either.
  std::string cut = archive({{"CUT.FNT", font}});
  // Ten bytes of font data are missing, while the size field still gives the full length.
  cut.resize(cut.size() - 10);
  std::ofstream(kvz, std::ios::binary) << cut;
  CFontManager cutManager(Data(), Fonts());
  EXPECT_FALSE(cutManager.UnpackFontArchive());
  EXPECT_FALSE(fs::exists(Fonts() + "/CUT.FNT"));

  std::ofstream(kvz, std::ios::binary) << archive({{"ONE.FNT", font}, {"TWO.FNT", font}});
  CFontManager manager(Data(), Fonts());
  manager.Reload(0);  // no native font yet: the archive is unpacked
  // Once all entries are written, the archive is deleted.
  EXPECT_FALSE(fs::exists(kvz));
  EXPECT_EQ(ReadBytes(Fonts() + "/TWO.FNT"), font);
  EXPECT_TRUE(manager.FindByFileName("ONE.FNT"));
}

TEST_F(FontManagerTest, TheCacheKeepsOneObjectPerFileName) {
  WriteFont(Fonts(), "A.FNT", "Upper");
  // Two files whose names differ in case alone, so this test needs a file system that keeps them
  // apart.
  WriteFont(Fonts(), "a.FNT", "Lower");
  CFontManager manager(Data(), Fonts());
  CFontCache& cache = manager.GetCache();
  CFontBase* font = manager.GetFont("A.FNT", false);
  ASSERT_TRUE(font);
  EXPECT_FALSE(font->IsTrueType());
  // The folder in the request is dropped and the bare file name is the key, so the object opened
  // through the manager comes back.
  EXPECT_EQ(cache.GetFont("/other/folder/A.FNT", true, false), font);
  EXPECT_EQ(cache.GetFontPath("/other/folder/A.FNT"), Fonts() + "/A.FNT");
  CFontBase* lower = cache.GetFont("a.FNT", true, false);
  ASSERT_TRUE(lower);
  // The cache tells upper from lower case, unlike the file name search in the font list.
  EXPECT_NE(lower, font);
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_EQ(cache.GetFont("A.FNT", false, true), nullptr);  // native, TrueType asked
  EXPECT_EQ(cache.GetFont("MISSING.FNT", true, false), nullptr);
  // Neither the refused type nor the missing file has left an entry in the cache.
  EXPECT_EQ(cache.Count(), 2u);

  // The cast is good because IsTrueType returned false for this font above.
  EXPECT_FALSE(static_cast<CKestrovaFont*>(font)->IsPreloaded());
  EXPECT_TRUE(manager.ReleaseFont("A.FNT"));
  // The first call took the font out of the cache, so there is nothing left to release. From here
  // on the test uses the pointer ReopenFont returns.
  EXPECT_FALSE(manager.ReleaseFont("A.FNT"));
  CFontBase* reopened = manager.ReopenFont("A.FNT");
  ASSERT_TRUE(reopened);
  // Opening the font through GetFont did not preload it; reopening it does.
  EXPECT_TRUE(static_cast<CKestrovaFont*>(reopened)->IsPreloaded());

  // A TrueType proxy name is a TrueType font, even with a file of that name.
  std::ofstream(Fonts() + "/_Liberation Sans.ptt") << "not a font";
  // The file just written holds no font data, so a usable font can only come from the name.
  CFontBase* trueType = cache.GetFont("_Liberation Sans.ptt", true, false);
  ASSERT_TRUE(trueType);
  EXPECT_TRUE(trueType->IsTrueType());
  EXPECT_EQ(cache.GetFont("_Liberation Sans.ptt", true, true), trueType);
  // A glyph lookup shows that a real font stands behind the object.
  EXPECT_TRUE(trueType->HasChar('A'));
}

}  // namespace
