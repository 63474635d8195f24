/*
 * Builds font cache files byte by byte and checks what the caches load from them and write back.
 * PutLE and Field make up the records, FileOf puts the tag and count before them, and the result
 * goes to disk through WriteTemp, to be opened by a cache or a CFontManager. Each test works in
 * its own folder, named "fcf-" and the test's name. The WriteTemp calls spell that name out, so a
 * renamed test needs its strings changed too. Blocks within a test end a cache's life before its
 * file is looked at or opened again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/fonts/FNSCache.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/MRUFont.h"
#include "text/fonts/PTTCache.h"

namespace {

namespace fs = std::filesystem;

// Appends the low bytes of v, lowest first: 601 in two bytes gives 0x59, 0x02. bytes may be at
// most 4, since a 32-bit value can't be shifted by 32.
void PutLE(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// Pads with zeros and cuts the text to bytes - 1, so the field ends in a zero. bytes must be at
// least 1, or the subtraction wraps round.
std::string Field(const std::string& text, std::size_t bytes) {
  std::string field(bytes, '\0');
  std::memcpy(field.data(), text.data(), std::min(text.size(), bytes - 1));
  return field;
}

// An FNS.DAT record: names, a 1-bit BITMAP header and some bits.
std::string FnsRecord(const std::string& title, const std::string& file, int width, int height) {
  std::string r = Field(title, 41) + Field(file, 128);
  // Rows of one bit per pixel are rounded up to whole 16-bit words: 64 pixels take 8 bytes, 400
  // take 50.
  const int rowBytes = (width + 15) / 16 * 2;
  for (std::uint32_t v : {0u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                          static_cast<std::uint32_t>(rowBytes)})
    PutLE(r, v, 4);
  // One plane and one bit per pixel, then four zero bytes in place of the bits pointer, which has
  // no meaning in a file.
  PutLE(r, 1, 2);
  PutLE(r, 1, 2);
  PutLE(r, 0, 4);
  std::string bits(10000, '\0');
  // The bits area is 10000 bytes whatever the size. A 64 x 50 bitmap fills 400 of them, 400 x 200
  // all of them. As 7 is odd, the pattern repeats only after 256 bytes, so shifted bits would
  // show.
  for (int i = 0; i < rowBytes * height && i < 10000; ++i) bits[i] = static_cast<char>(i * 7);
  return r + bits;
}

// The count comes from the list, so a file with a wrong count has to be patched afterwards, at
// bytes 2 to 5.
std::string FileOf(std::uint16_t tag, const std::vector<std::string>& records) {
  std::string bytes;
  PutLE(bytes, tag, 2);
  PutLE(bytes, static_cast<std::uint32_t>(records.size()), 4);
  for (const std::string& r : records) bytes += r;
  return bytes;
}

// 41 + 128 + 60 = 229 bytes. The LOGFONT is written by hand, low byte first: -16 is F0 FF FF FF
// and 400, or 0x0190, is 90 01.
std::string PttRecord(const std::string& full) {
  std::string r = Field(full, 41) + Field("_" + full + ".ptt", 128);
  std::string logFont(60, '\0');
  logFont[0] = static_cast<char>(0xF0);  // lfHeight -16
  logFont[1] = logFont[2] = logFont[3] = static_cast<char>(0xFF);
  logFont[16] = static_cast<char>(0x90);  // lfWeight 400
  logFont[17] = 0x01;
  // The face name starts at byte 28 and has 32 bytes; copying at most 31 leaves its closing zero.
  std::memcpy(&logFont[28], full.data(), std::min<std::size_t>(full.size(), 31));
  return r + logFont;
}

std::string MruRecord(const std::string& name) { return Field(name, 100); }

class FontCacheFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(TempPath(std::string("fcf-") + info->name()));
    fs::create_directories(root_);
  }
  std::string Path(const char* name) const { return (root_ / name).string(); }
  fs::path root_;
};

// Each of the three files is read and written back unchanged.
TEST_F(FontCacheFilesTest, TheThreeCacheFilesRoundTripByteForByte) {
  const std::string fns = FileOf(601, {FnsRecord("Helvetica Medium", "HELVM.FNT", 64, 50),
                                       FnsRecord("Big", "BIG.FNT", 400, 200)});
  const std::string ptt = FileOf(601, {PttRecord("Liberation Sans"), PttRecord("DejaVu Serif")});
  const std::string mru = FileOf(1, {MruRecord("Helvetica Medium"), MruRecord("Serif")});
  {
    // WriteTemp takes a name below the temporary folder, Path one below root_; both must lead to
    // the same file.
    WriteTemp("fcf-TheThreeCacheFilesRoundTripByteForByte/FNS.DAT", fns);
    FNSCache cache(Path("FNS.DAT").c_str());
    ASSERT_EQ(cache.Count(), 2u);
    FNS record;
    ASSERT_TRUE(cache.Find("HELVM.FNT", record));
    EXPECT_STREQ(record.DisplayName, "Helvetica Medium");
    EXPECT_EQ(record.Bitmap.bmWidth, 64);
    EXPECT_EQ(record.Bitmap.bmWidthBytes, 8);
    EXPECT_TRUE(record.HasBits());
    ASSERT_TRUE(cache.Find("BIG.FNT", record));
    EXPECT_FALSE(record.HasBits());  // 50 x 200 bytes do not fit the record
    EXPECT_FALSE(cache.Find("helvm.fnt", record));
    // Nothing was edited since loading, so the cache is told of a change before it saves.
    cache.MarkChanged();
    ASSERT_TRUE(cache.Save());
    EXPECT_EQ(ReadBytes(Path("FNS.DAT")), fns);
  }
  {
    WriteTemp("fcf-TheThreeCacheFilesRoundTripByteForByte/PTT.DAT", ptt);
    CPTTCache cache(Path("PTT.DAT").c_str());
    ASSERT_EQ(cache.Count(), 2u);
    EXPECT_STREQ(cache[1].FileName, "_DejaVu Serif.ptt");
    ASSERT_TRUE(cache.Save());
    EXPECT_EQ(ReadBytes(Path("PTT.DAT")), ptt);
  }
  {
    WriteTemp("fcf-TheThreeCacheFilesRoundTripByteForByte/MRUFONTS.DAT", mru);
    CRecentFontArray list(Path("MRUFONTS.DAT").c_str());
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_STREQ(list[1].Name, "Serif");
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(ReadBytes(Path("MRUFONTS.DAT")), mru);
  }
}

// A foreign tag, a count the records do not fill, a negative count or
// bytes left over: the whole file counts as absent.
TEST_F(FontCacheFilesTest, AForeignOrShortFileLeavesTheCacheEmpty) {
  const std::string good = FileOf(601, {FnsRecord("A", "A.FNT", 16, 10)});
  std::string negative = good;
  // Bytes 2 to 5 hold the count; all ones read as -1 when signed.
  negative[2] = negative[3] = negative[4] = negative[5] = static_cast<char>(0xFF);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"foreign tag", FileOf(600, {FnsRecord("A", "A.FNT", 16, 10)})},
      {"short record", good.substr(0, good.size() - 1)},
      {"count beyond the records", FileOf(601, {}).replace(2, 4, std::string("\x02\0\0\0", 4)) +
                                       FnsRecord("A", "A.FNT", 16, 10)},
      {"negative count", negative},
      {"bytes left over", good + "x"},
      {"tag only", good.substr(0, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTemp("fcf-AForeignOrShortFileLeavesTheCacheEmpty/FNS.DAT", c.bytes);
    // Created without a file name so that Load can be called by hand and its result checked; the
    // constructor that takes a path loads by itself.
    FNSCache cache;
    cache.SetFileName(Path("FNS.DAT").c_str());
    EXPECT_FALSE(cache.Load());
    EXPECT_EQ(cache.Count(), 0u);
  }
  // The undamaged file loads its one record, so the cases above fail through their damage and not
  // through the record itself.
  WriteTemp("fcf-AForeignOrShortFileLeavesTheCacheEmpty/FNS.DAT", good);
  FNSCache cache(Path("FNS.DAT").c_str());
  EXPECT_EQ(cache.Count(), 1u);
}

// A short proxy list counts as absent: the installed fonts are enumerated
// again and the list written whole.
TEST_F(FontCacheFilesTest, AShortProxyListMakesTheFontListRescan) {
  ASSERT_TRUE(UseTestFontConfiguration());
  fs::create_directories(root_ / "data");
  fs::create_directories(root_ / "Fonts");
  const std::string ptt = FileOf(601, {PttRecord("Gone Sans"), PttRecord("Gone Serif")});
  // The count still says two, but the second record has 220 of its 229 bytes.
  WriteTemp("fcf-AShortProxyListMakesTheFontListRescan/data/PTT.DAT",
            ptt.substr(0, ptt.size() - 9));
  // With the scan at startup off, the rescan can be put down to the damaged list.
  ScopedGlobal scan(Globals.ScanTrueTypesOnStartup, 0);
  CFontManager manager((root_ / "data").string(), (root_ / "Fonts").string());
  manager.Reload(CFontManager::kReadCaches);
  ASSERT_GT(manager.GetTrueTypeCache().Count(), 0u);
  // This record was whole in the cut file; its absence shows that nothing is kept from a file that
  // fails.
  EXPECT_FALSE(manager.GetTrueTypeCache().FindByFileName("_Gone Sans.ptt"));
  const std::string written = ReadBytes((root_ / "data" / "PTT.DAT").string());
  EXPECT_EQ(written.size(), 6 + manager.GetTrueTypeCache().Count() * CPTT::kSize);
}

TEST_F(FontCacheFilesTest, PutReplacesByFileNameAndADeletedLastRecordStaysDeleted) {
  {
    FNSCache cache(Path("FNS.DAT").c_str());
    FNS a;
    std::strcpy(a.FileName, "A.FNT");
    std::strcpy(a.DisplayName, "First");
    cache.Put(a);
    std::strcpy(a.DisplayName, "Second");
    // The same file name with another display name takes the first record's place, so the count
    // stays at one.
    cache.Put(a);
    EXPECT_EQ(cache.Count(), 1u);
    FNS b;  // no file name: dropped on saving
    cache.Put(b);
  }  // saved on destruction
  {
    FNSCache cache(Path("FNS.DAT").c_str());
    ASSERT_EQ(cache.Count(), 1u);
    EXPECT_STREQ(cache[0].DisplayName, "Second");
    EXPECT_FALSE(cache.Remove("B.FNT"));
    EXPECT_TRUE(cache.Remove("A.FNT"));
  }
  // The emptied list is still written, as six bytes of tag and zero count. If saving skipped an
  // empty list, A.FNT would be back at the next load.
  EXPECT_EQ(ReadBytes(Path("FNS.DAT")), FileOf(601, {}));
  FNSCache cache(Path("FNS.DAT").c_str());
  EXPECT_EQ(cache.Count(), 0u);
}

// The recent list is written at each change and read back by another
// manager's reload; a foreign MRUFONTS.DAT gives an empty list.
TEST_F(FontCacheFilesTest, TheRecentFontsAreKeptInTheirFile) {
  ASSERT_TRUE(UseTestFontConfiguration());
  fs::create_directories(root_ / "data");
  fs::create_directories(root_ / "Fonts");
  fs::copy_file(DefaultDataFolder() + "/Fonts/HELVM.FNT",
                root_ / "Fonts" / "HELVM.FNT");
  const std::string data = (root_ / "data").string(), fonts = (root_ / "Fonts").string();
  {
    CFontManager manager(data, fonts);
    manager.Reload(0);
    manager.AddRecentFont("HELVM.FNT");
    ASSERT_EQ(manager.GetRecentFonts().size(), 1u);
  }
  const std::string file = ReadBytes((root_ / "data" / "MRUFONTS.DAT").string());
  // Tag, count and a single name field of 100 bytes.
  ASSERT_EQ(file.size(), 2u + 4u + 100u);
  {
    CFontManager manager(data, fonts);
    manager.Reload(0);
    ASSERT_EQ(manager.GetRecentFonts().size(), 1u);
    // The name begins after the six header bytes, and the string stops at its first zero, leaving
    // out the padding.
    EXPECT_EQ(manager.GetRecentFonts()[0], std::string(&file[6]));
  }
  // Fifty bytes keep the tag and the count of one but just 44 bytes of the 100-byte record.
  WriteTemp("fcf-TheRecentFontsAreKeptInTheirFile/data/MRUFONTS.DAT", file.substr(0, 50));
  CFontManager manager(data, fonts);
  manager.Reload(0);
  EXPECT_TRUE(manager.GetRecentFonts().empty());
}

}  // namespace
