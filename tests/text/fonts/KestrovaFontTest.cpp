/*
 * Checks a font file class against small binary fonts: reading the header, tables and chained
 * character parts, handing letters to graphics and letter records, and writing fonts back. A font
 * can be used in two ways, with the parts preloaded into memory by LoadMasterSpacingTable or with
 * each part sought and read from the file when needed, and many tests compare the two. The header
 * has to be read before either. Tests that write work on a temporary copy or a new file and then
 * compare raw bytes, so the file layout itself is pinned down. Message boxes and a few global
 * settings are shared state, which the fixture class, a scoped helper or the test itself resets.
 */
#include "text/fonts/KestrovaFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/files/FileFormatError.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestPaths.h"
#include "text/NewLetter.h"
#include "text/fonts/GlyphPath.h"

namespace {

std::string FixturePath(const std::string& name) {
  return FixturesFolder() + "/fonts/" + name;
}

// A copy of a fixture in the test's data folder, for tests that write.
std::string CopyFixture(const std::string& name, const std::string& as) {
  return WriteTemp(as, ReadFixture("fonts/" + name));
}

// The result is not null even when opening fails: the caller gets a font that is not open and has
// to test IsOpen. Reading the header can close the font again, as it does for version 14, so
// IsOpen is tested a second time before the preload.
std::unique_ptr<CKestrovaFont> OpenFont(const std::string& path, bool preload) {
  auto font = std::make_unique<CKestrovaFont>();
  if (!font->OpenReadOnly(path)) return font;
  font->ReadHeaderAndRecord();
  if (preload && font->IsOpen()) font->LoadMasterSpacingTable(true);
  return font;
}

// Writes the low 16 bits of the value, low byte first, over two existing bytes. The string is not
// extended, so at + 1 must lie inside it.
void PutI16(std::string& bytes, std::size_t at, int v) {
  bytes[at] = static_cast<char>(v & 0xFF);
  bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Overwrites four existing bytes, low byte first. The value is shifted as unsigned so that
// negative numbers have a defined bit pattern: -3 becomes FD FF FF FF.
void PutI32(std::string& bytes, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Builds the value from the highest byte down. The cast to unsigned char keeps bytes above 0x7F
// from being sign-extended into the upper bits. The bytes 4E 05 00 00 give 0x054E, which is 1358.
std::int32_t GetI32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<std::int32_t>(v);
}

// A global setting changed for one test.
class ScopedSharedGlyphs {
 public:
  // The old value is saved in the initializer, before the body overwrites the setting.
  explicit ScopedSharedGlyphs(int value) : old_(Globals.SharedPTGlyphs) {
    Globals.SharedPTGlyphs = value;
  }
  // Restoring in the destructor also covers a test that returns early from a failed ASSERT.
  ~ScopedSharedGlyphs() { Globals.SharedPTGlyphs = old_; }

 private:
  int old_;
};

// Clears the recorded message boxes on both sides of a test, so that a count of shown boxes holds
// none from an earlier test.
class KestrovaFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
};

// Offsets of the v12-three.fnt fixture (make_fonts.py).
constexpr std::size_t kFirstPart = 1358;

TEST_F(KestrovaFontTest, FixturesOpenPreloadAndServeTheirCharacters) {
  struct Case {
    const char* file;
    int parts;
    int version;
    int code;  // a character each font holds
    // The number of elements stored in the part, which can be higher than the number drawn.
    LONG count;
    float width;
    // Zero means that the average is not compared for this font. For the fonts holding A and B it
    // is (8 + 6) / 2 = 7, taken over the letters' own widths and not over Size.cx, which is 10 for
    // the A of v12-three.fnt.
    float avgCapWidth;
  };
  const Case cases[] = {
      {"v12-three.fnt", 3, 12, 'A', 5, 10.0f, 7.0f},   // capitals A (8 wide) and B (6)
      {"v10-noflags.fnt", 2, 10, 'x', 4, 5.0f, 6.0f},  // no capitals
      {"v13-double.fnt", 3, 13, 'B', 5, 7.0f, 7.0f},   // A (8) and B (6)
      {"v12-101.fnt", 101, 12, 0x85, 5, 6.0f, 0.0f},   // many capitals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto font = OpenFont(FixturePath(c.file), true);
    ASSERT_TRUE(font->IsOpen());
    EXPECT_EQ(font->PartCount, c.parts);
    EXPECT_EQ(font->VersionWord, c.version);
    EXPECT_EQ(font->HasExtendedVersion(), c.version == 13);
    EXPECT_TRUE(font->HasChar(c.code));
    EXPECT_TRUE(font->HasCharOutline(c.code));
    if (c.avgCapWidth > 0) {
      EXPECT_FLOAT_EQ(font->GetAvgCapWidth(), c.avgCapWidth);
    }

    // From memory and from the file the letter is the same.
    CGraphic fromMemory, fromFile;
    // The last argument picks the source: 1 takes the preloaded part, 0 reads the part from the
    // file again. Both must work on the same open font, in either order.
    EXPECT_EQ(font->LoadCharGraphic(c.code, fromMemory, 1), c.count);
    EXPECT_EQ(font->LoadCharGraphic(c.code, fromFile, 0), c.count);
    EXPECT_FLOAT_EQ(fromMemory.Size.cx, c.width);
    EXPECT_FLOAT_EQ(fromFile.Size.cx, c.width);
    EXPECT_FLOAT_EQ(fromFile.Actual.right, fromMemory.Actual.right);
    // Tables are 100 or 224 bytes long depending on the number of characters, so the comparison
    // covers the shorter length.
    EXPECT_EQ(std::memcmp(fromFile.CharTable, fromMemory.CharTable, 100), 0);

    CNewLetter letter;
    EXPECT_EQ(font->LoadCharRecord(c.code, letter, 1), c.count);
    EXPECT_EQ(font->BuildCharOutline(letter, c.code), c.count);
    EXPECT_FLOAT_EQ(letter.SizeW, c.width);
    font->Close();
  }
}

TEST_F(KestrovaFontTest, ArcsBeziersAndHandleRecordsReachTheLetters) {
  auto font = OpenFont(FixturePath("v12-three.fnt"), true);
  ASSERT_TRUE(font->IsPreloaded());

  // With false as its second argument, LoadGraphicOutline finds the preloaded character through
  // the graphic's Name. Both bytes are therefore set first, the second to 0 for a single-byte
  // character.
  CGraphic a;
  a.Name[0] = 'A';
  a.Name[1] = 0;
  ASSERT_EQ(font->LoadGraphicOutline(a, false), 5);
  VEC* v = a.Vecs->GetFirst();
  // The elements are copied out of the list so that they can be checked by index.
  std::vector<VEC> elements;
  for (; v; v = a.Vecs->GetNext(v)) elements.push_back(*v);
  ASSERT_EQ(elements.size(), 5u);
  EXPECT_TRUE(elements[3].flags & VT_ARC);
  EXPECT_LT(elements[3].GetSweep(), 0);  // stored turning clockwise
  // The magnitude is a half turn. The tolerance allows for rounding in the stored floats.
  EXPECT_NEAR(std::fabs(elements[3].GetSweep()), M_PI, 1e-5);
  EXPECT_TRUE(elements[4].IsBezier());
  EXPECT_TRUE(elements[4].IsEnd());
  EXPECT_FLOAT_EQ(elements[4].GetCP1().x, 6);
  EXPECT_FLOAT_EQ(elements[4].GetCP2().x, 3);

  // "B" holds two handle records and a line with the handle bit: the letter
  // gets the five drawn elements with the bit cleared.
  CGraphic b;
  // The load reports the 7 stored elements and the outline gives 7 - 2 = 5, because the two handle
  // records are not drawn. Code that uses the first number as the size of the outline would be
  // wrong for this letter.
  ASSERT_EQ(font->LoadCharGraphic('B', b, 1), 7);
  EXPECT_EQ(font->LoadGraphicOutline(b, false), 5);
  EXPECT_EQ(b.LetterVecCount, 5);
  for (VEC* e = b.Vecs->GetFirst(); e; e = b.Vecs->GetNext(e)) EXPECT_EQ(e->flags & VT_NEWPART, 0u);

  // Appended to a text line, the letter's first element marks it.
  CGraphic text;
  text.Type = EO_TEXTLINE;
  // The count passed in is the stored one, 7 for B, while the result is the number of elements
  // appended. Two letters of 5 drawn elements make the 10 expected below.
  EXPECT_EQ(font->BuildCharGraphic(&text, 'B', 7, b), 5);
  EXPECT_EQ(font->BuildCharGraphic(&text, 'A', 5, a), 5);
  EXPECT_EQ(text.Vecs->GetCount(), 10);
  // The flag removed from the letter's own elements has a second use here: in a text line it marks
  // where a letter begins. It can serve that purpose because no handle bit is left in the outline.
  EXPECT_EQ(text.Vecs->GetFirst()->flags, VT_START | VT_NEWPART);
  // An impossible element count is refused with 0 appended.
  EXPECT_EQ(font->BuildCharGraphic(&text, 'A', 100000, a), 0);
}

// The SharedPTGlyphs setting decides between two forms of a letter record: pointers to point and
// path caches held in common, or a private point array.
TEST_F(KestrovaFontTest, LetterRecordsShareTheFontsCachesOrGetTheirOwnPoints) {
  auto font = OpenFont(FixturePath("v12-three.fnt"), true);
  CNewLetter first, second;
  {
    ScopedSharedGlyphs on(1);
    EXPECT_EQ(font->CopyOutlineToRecord(first, 'B'), 5);
    EXPECT_EQ(font->CopyOutlineToRecord(second, 'B'), 5);
    ASSERT_TRUE(first.SharedPoints);
    // Equal pointers show that the second letter reuses the first one's cache and does not hold an
    // equal copy.
    EXPECT_EQ(first.SharedPoints, second.SharedPoints);
    ASSERT_TRUE(first.SharedPath);
    // The rectangle of "B" is one closed loop drawn clockwise.
    const GLYPHPATH& path = *first.SharedPath;
    // Four corners give five points, because the closing point repeats the start. The first mark
    // carries the direction and closed flags, the last one ends the loop.
    ASSERT_EQ(path.Points.size(), 5u);
    EXPECT_EQ(path.Marks.front(), GP_CW | GP_CLOSED);
    EXPECT_EQ(path.Marks.back(), GP_LOOPEND);
  }
  // The letters outlive the font that built their caches.
  font.reset();
  // The points are still there after the font is destroyed, so the records must hold a share in
  // the cache and not a bare pointer into the font.
  EXPECT_EQ(first.GetPointCount(), 5);

  font = OpenFont(FixturePath("v12-three.fnt"), true);
  // Stays in force to the end of the test, since the choice is made while the outline is being
  // built.
  ScopedSharedGlyphs off(0);
  CNewLetter own;
  EXPECT_EQ(font->BuildCharOutline(own, 'B'), 5);
  EXPECT_FALSE(own.SharedPoints);
  EXPECT_EQ(own.Points.GetCount(), 5);
  for (int i = 0; i < own.Points.GetCount(); ++i) EXPECT_EQ(own.Points[i].flags & VT_NEWPART, 0u);
}

TEST_F(KestrovaFontTest, OutlinesLoadPartByPartWithoutThePreload) {
  auto font = OpenFont(FixturePath("v12-three.fnt"), false);
  // Without the preload an outline counts as present once it has been read; the check after the
  // load shows that the font keeps what it read.
  EXPECT_FALSE(font->HasCharOutline('A'));
  CGraphic letter;
  // With true as its second argument, LoadGraphicOutline reads at the current file position, so
  // the part has to be sought first. BuildCharOutline further down needs no such call and finds
  // the part itself.
  font->SeekPart(font->GetCharPart('B'));
  EXPECT_EQ(font->LoadGraphicOutline(letter, true), 5);
  EXPECT_TRUE(font->HasCharOutline('B'));
  CNewLetter record;
  EXPECT_EQ(font->BuildCharOutline(record, 'A'), 5);
  EXPECT_TRUE(font->HasCharOutline('A'));
}

TEST_F(KestrovaFontTest, OlderAndExtendedPartLayouts) {
  // Version 10: no flags byte, so the letter is marked a character part.
  auto old = OpenFont(FixturePath("v10-noflags.fnt"), true);
  CGraphic x;
  // Cleared beforehand so that the flags checked below can only come from the load.
  x.Type = 0;
  EXPECT_EQ(old->LoadCharGraphic('x', x, 0), 4);
  EXPECT_EQ(x.Type, EO_PART | EO_CHAR);
  // The byte for column 1 of x is 125 and the pair adjustment is -0.5, which fits (byte - 150) /
  // 50.
  EXPECT_EQ(x.CharTable[1], 125);
  EXPECT_FLOAT_EQ(old->MeasureCharWidth('1', 'x'), -0.5f);

  // Version 13: a second code byte in every part and no tables.
  auto wide = OpenFont(FixturePath("v13-double.fnt"), true);
  // A double-byte character is found by its first byte alone, with the second kept in Code2. The
  // combined value 0x889F is out of range for the lookups, which answer with 0, false or null.
  const FONTCHARREC* doubleByte = wide->GetCharRecord(0x88);
  ASSERT_NE(doubleByte, nullptr);
  EXPECT_EQ(doubleByte->Code2, 0x9F);
  EXPECT_EQ(doubleByte->Count, 2);
  EXPECT_EQ(wide->GetCharRecord('B')->Count, 5);  // the part after it is read in step
  EXPECT_EQ(wide->GetCharPart(0x889F), 0);
  EXPECT_FALSE(wide->HasChar(0x889F));
  EXPECT_EQ(wide->GetCharRecord(0x889F), nullptr);
  EXPECT_FLOAT_EQ(wide->MeasureCharWidth('A', 0x889F), 0);
  EXPECT_FLOAT_EQ(wide->MeasureCharWidth('A', 0x88), 0);  // a double-byte letter has no pairs
  CGraphic a;
  wide->LoadCharGraphic('A', a, 0);
  // A part without tables leaves the graphic's table filled with the neutral value, so spacing
  // code needs no special case for it.
  EXPECT_EQ(a.CharTable[0], kNoSpacing);
}

TEST_F(KestrovaFontTest, CaseFoldingAndPresence) {
  auto font = OpenFont(FixturePath("v12-three.fnt"), true);
  // The two fold results differ for quotes: FoldCase leaves them alone, while FoldRecordCode
  // replaces one by its next substitute. Presence follows neither quote substitute: 0x93 counts as
  // missing.
  struct Case {
    int code;
    int foldCase;
    int foldRecord;
    bool has;
  };
  const Case cases[] = {
      {'a', 'A', 'A', true},     // only "A" is in the font
      {'c', 'c', 'c', true},     // "c" is, and is found as itself
      {'C', 'C', 'C', false},    // capitals never fold to small letters
      {0x93, 0x93, '<', false},  // one step: never on to the straight quote
      {0x92, 0x92, '\'', false},    {0x94, 0x94, '>', false}, {'<', '<', '"', false},
      {'\t', '\t', '\t', true},     {'\n', '\n', '\n', true}, {' ', ' ', ' ', true},
      {0x141, 0x141, 0x141, false}, {-1, -1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // FoldCase is called just for codes 0 to 255; the other two calls also take -1 and 0x141.
    if (c.code >= 0 && c.code < 256) {
      EXPECT_EQ(font->FoldCase(c.code), c.foldCase);
    }
    EXPECT_EQ(font->FoldRecordCode(c.code), c.foldRecord);
    EXPECT_EQ(font->HasChar(c.code), c.has);
  }
  int code = 'a';
  // The code is passed by reference and comes back folded, so a caller goes on with the character
  // actually found. The index counts from 0, and -1 means there is no column.
  EXPECT_EQ(font->GetCharMapIndex(code), 0);
  EXPECT_EQ(code, 'A');
  code = 0x100;
  EXPECT_EQ(font->GetCharMapIndex(code), -1);
  CGraphic letter;
  EXPECT_EQ(font->LoadCharGraphic('a', letter, 1), 5);
  // The letter is named after the character that was found, A, not the one asked for.
  EXPECT_EQ(letter.Name[0], 'A');
  EXPECT_EQ(font->LoadCharGraphic(0x300, letter, 1), 0);
}

TEST_F(KestrovaFontTest, PairSpacingFromTheTables) {
  auto font = OpenFont(FixturePath("v12-three.fnt"), true);
  // The second character supplies the table and the first one picks the column. The table of c
  // starts with 200 and A has column 0, which gives (200 - 150) / 50 = 1.0.
  EXPECT_FLOAT_EQ(font->MeasureCharWidth('A', 'c'), 1.0f);
  EXPECT_FLOAT_EQ(font->MeasureCharWidth('B', 'c'), -1.0f);
  EXPECT_FLOAT_EQ(font->MeasureCharWidth('a', 'c'), 1.0f);  // "a" takes the column of "A"
  // The reversed pair uses the table of A and has a value of its own, so the order of the
  // arguments matters.
  EXPECT_FLOAT_EQ(font->MeasureCharWidth('c', 'A'), 0.5f);
  EXPECT_FLOAT_EQ(font->MeasureCharWidth('c', 'B'), 0.0f);
  for (int other : {'A', 'c'}) {
    EXPECT_FLOAT_EQ(font->MeasureCharWidth(' ', other), 0);
    EXPECT_FLOAT_EQ(font->MeasureCharWidth(other, ' '), 0);
  }
  EXPECT_FLOAT_EQ(font->MeasureCharWidth('A', 'Q'), 0);  // a character the font lacks
  // Codes outside 0 to 255 must give 0 and not index the tables.
  EXPECT_FLOAT_EQ(font->MeasureCharWidth('A', 256), 0);
  EXPECT_FLOAT_EQ(font->MeasureCharWidth('A', -5), 0);

  CGraphic c;
  font->LoadCharGraphic('c', c, 1);
  c.scale = 2;
  // The arguments run the other way round here: the graphic is the second letter of the pair and
  // the code is the one before it. The pair A, c measures 1.0, and the graphic's scale of 2 makes
  // it 2.0; c, A would give 0.5 x 2 = 1.0.
  EXPECT_FLOAT_EQ(font->GetAdvanceOfGraphic(c, 'A'), 2.0f);
  EXPECT_FLOAT_EQ(font->GetAdvanceOfGraphic(c, ' '), 0);
  EXPECT_FLOAT_EQ(font->GetAdvanceOfGraphic(c, 0), 0);
  c.Name[1] = 0x40;  // a double-byte letter has no pair adjustment
  EXPECT_FLOAT_EQ(font->GetAdvanceOfGraphic(c, 'A'), 0);
  CNewLetter record;
  font->LoadCharRecord('c', record, 1);
  record.Scale = 0.5;
  // The pair B, c measures -1.0, times the scale of 0.5.
  EXPECT_FLOAT_EQ(font->GetAdvanceOfRecord(record, 'B'), -0.5f);
  EXPECT_EQ(font->GetCharExtraByte(record, 0), 200);
  // Index 224 is one past the longest table and reads as 0.
  EXPECT_EQ(font->GetCharExtraByte(record, 224), 0);
  EXPECT_EQ(font->GetCharTableValue(c, 1), 100);
  font->SetCharTableValue(c, 1, 160);
  EXPECT_EQ(c.CharTable[1], 160);
}

// Reads every part of the font with its raw outline and appends it to a new
// font at the path, as the font writers do.
void WriteBack(CKestrovaFont& source, const std::string& path, int expectedChars,
               bool& allWritten) {
  CKestrovaFont target;
  // A failed ASSERT returns from this function but not from the test, and it leaves allWritten as
  // the caller set it. Callers therefore start it with the value that makes their own check fail.
  ASSERT_TRUE(target.Open(path, DBFILE::create));
  target.InitNew();
  target.SetTitle(source.Title);
  // Has to be known before the first part is written, because it sets the table length used in the
  // parts.
  target.SetExpectedCharCount(expectedChars);
  if (source.HasExtendedVersion()) target.SetExtendedVersion();
  allWritten = true;
  // The run reader takes the version from this static setting, so it must match the source font
  // before any outline is read.
  VECLIST::SetFontRunVersion(source.VersionWord);
  LONG offset = source.FirstPart;
  for (LONG i = 0; i < source.PartCount; ++i) {
    source.SeekPart(offset);
    CGraphic letter;
    // Reads the part up to its outline and leaves the file positioned there, so ReadFontRun has to
    // follow directly with the count returned. It also sets NextPartOffset, used at the end of the
    // loop.
    const int count = source.ReadCharPart(letter);
    letter.Vecs = new VECLIST("VEC");
    letter.Vecs->ReadFontRun(*source.GetFile(), count);
    SetFontCharacterHook(letter, false);
    const int code = static_cast<unsigned char>(letter.Name[0]);
    // The &= has no short circuit: later letters are still appended after a failure, and one
    // failure keeps the result false.
    allWritten &= target.Append(&letter) == 1;
    // The map has one entry per single byte, so a letter with a second code byte gets none.
    if (!letter.Name[1]) target.SetCharMapEntry(code, source.GetCharMapEntry(code));
    offset = source.NextPartOffset;
  }
  // A successful Close is part of the result, since it finishes the file.
  allWritten &= target.Close() == 1;
}

TEST_F(KestrovaFontTest, WrittenBackFontsAreByteIdentical) {
  for (const char* name : {"v12-three.fnt", "v12-101.fnt", "v13-double.fnt"}) {
    SCOPED_TRACE(name);
    auto source = OpenFont(FixturePath(name), false);
    const std::string path = TempPath(std::string("back-") + name);
    bool written = false;
    // Passing the real number of parts lets the 101-character font use 224-byte tables from its
    // first part on. A version 10 font could not come back identical this way, because a new font
    // starts as version 12.
    WriteBack(*source, path, static_cast<int>(source->PartCount), written);
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadBytes(path), ReadFixture(std::string("fonts/") + name));
  }
}

TEST_F(KestrovaFontTest, AFailedWriteLeavesTheOldFont) {
  // Without the expected count the 101st character would need 224-byte
  // tables over a hundred parts written with 100: the write fails and the
  // font at the target stays as it was.
  const std::string path = CopyFixture("v12-three.fnt", "kept.fnt");
  auto source = OpenFont(FixturePath("v12-101.fnt"), false);
  // Starts as true so that the check below fails if WriteBack returns before writing anything.
  bool written = true;
  WriteBack(*source, path, 0, written);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(path), ReadFixture("fonts/v12-three.fnt"));

  // A letter beyond what a part may hold is refused too.
  CKestrovaFont font;
  ASSERT_TRUE(font.Open(TempPath("big.fnt"), DBFILE::create));
  font.InitNew();
  CGraphic letter;
  letter.Name[0] = 'Z';
  letter.Name[1] = 0;
  letter.Vecs = new VECLIST("VEC");
  for (int i = 0; i < 100000; ++i) letter.Vecs->AddVec(VEC(i ? VT_LINE : VT_START, 0, 0));
  SetFontCharacterHook(letter, true);
  EXPECT_EQ(font.Append(&letter), 0);
  // Gives up the new font without leaving a file at the target path.
  font.CloseNoWrite();
  EXPECT_FALSE(std::filesystem::exists(TempPath("big.fnt")));
}

TEST_F(KestrovaFontTest, AScaledLetterIsWrittenWithItsScaleApplied) {
  const std::string path = TempPath("scaled.fnt");
  {
    CKestrovaFont font;
    ASSERT_TRUE(font.Open(path, DBFILE::create));
    font.InitNew();
    CGraphic letter;
    letter.Name[0] = 'Q';
    letter.Name[1] = 0;
    letter.scale = 2;
    // A unit square of five elements, its last line closing on the start. With the scale of 2
    // applied on writing it must come back 2 wide and 2 high.
    letter.Vecs = new VECLIST("VEC");
    letter.Vecs->AddVec(VEC(VT_START, 0, 0));
    letter.Vecs->AddVec(VEC(VT_LINE, 0, 1));
    letter.Vecs->AddVec(VEC(VT_LINE, 1, 1));
    letter.Vecs->AddVec(VEC(VT_LINE, 1, 0));
    letter.Vecs->AddVec(VEC(VT_LINE | VT_END, 0, 0));
    SetFontCharacterHook(letter, true);
    ASSERT_EQ(font.Append(&letter), 1);
    font.SetCharMapEntry('Q', 1);
    // The font is closed and its block ends before the same path is opened for reading.
    ASSERT_EQ(font.Close(), 1);
  }
  auto font = OpenFont(path, true);
  CGraphic back;
  ASSERT_EQ(font->LoadCharGraphic('Q', back, 1), 5);
  ASSERT_EQ(font->LoadGraphicOutline(back, false), 5);
  const FRECT bounds = back.Vecs->GetBounds();
  EXPECT_FLOAT_EQ(bounds.right - bounds.left, 2);
  EXPECT_FLOAT_EQ(bounds.top - bounds.bottom, 2);
  // No spacing was set for the letter, so its table comes back neutral.
  EXPECT_EQ(back.CharTable[0], kNoSpacing);
}

TEST_F(KestrovaFontTest, HeadersOnClose) {
  const std::string fixture = ReadFixture("fonts/v12-three.fnt");
  // A read-only font never rewrites its header, whatever changed in memory.
  const std::string readOnly = CopyFixture("v12-three.fnt", "ro.fnt");
  // Both changes below are made in memory and Close still reports success; the bytes of the file
  // must not move.
  auto font = OpenFont(readOnly, true);
  font->SetTitle("Changed");
  font->SetCharPart('Q', 9999);
  EXPECT_EQ(font->Close(), 1);
  EXPECT_EQ(ReadBytes(readOnly), fixture);

  // A font opened for writing writes it: the version follows the extended
  // mark, the title is cut at 39 characters.
  const std::string path = CopyFixture("v12-three.fnt", "rw.fnt");
  CKestrovaFont writable;
  ASSERT_TRUE(writable.Open(path, DBFILE::openOrCreate));
  writable.ReadHeaderAndRecord();
  // The title field runs from byte 18 to 57: 39 characters and a closing zero. The other 11
  // characters must not spill into the tables that start at byte 58.
  writable.SetTitle(std::string(50, 'T'));
  writable.SetExtendedVersion();
  EXPECT_EQ(writable.Close(), 1);
  const std::string after = ReadBytes(path);
  EXPECT_EQ(after[0], 13);
  EXPECT_EQ(after.substr(18, 40), std::string(39, 'T') + '\0');
  EXPECT_EQ(after.substr(58), fixture.substr(58));

  // A version-13 font stays 13 when rewritten.
  const std::string wide = CopyFixture("v13-double.fnt", "rw13.fnt");
  CKestrovaFont extended;
  ASSERT_TRUE(extended.Open(wide, DBFILE::openOrCreate));
  extended.ReadHeaderAndRecord();
  EXPECT_EQ(extended.Close(), 1);
  EXPECT_EQ(ReadBytes(wide), ReadFixture("fonts/v13-double.fnt"));

  // A version-10 font keeps its version: its parts have no flags bytes.
  const std::string old = CopyFixture("v10-noflags.fnt", "rw10.fnt");
  CKestrovaFont older;
  ASSERT_TRUE(older.Open(old, DBFILE::openOrCreate));
  older.ReadHeaderAndRecord();
  EXPECT_EQ(older.Close(), 1);
  EXPECT_EQ(ReadBytes(old), ReadFixture("fonts/v10-noflags.fnt"));
}

TEST_F(KestrovaFontTest, ANewFontHasItsHeaderTablesAndFourZeroBytes) {
  const std::string path = TempPath("new.fnt");
  CKestrovaFont font;
  ASSERT_TRUE(font.Open(path, DBFILE::create));
  font.InitNew();
  EXPECT_EQ(font.Close(), 1);
  const std::string bytes = ReadBytes(path);
  // The header takes 58 bytes and the tables with the four zero bytes take 1300, together 1358.
  // This is also where the first part of the three-character font starts.
  ASSERT_EQ(bytes.size(), 1358u);
  EXPECT_EQ(bytes[0], 12);
  // The length is given because a string built from the literal alone would stop before the zero
  // byte that is to be compared.
  EXPECT_EQ(bytes.substr(18, 9), std::string("Untitled\0", 9));
  EXPECT_EQ(bytes.substr(58), std::string(1300, '\0'));
}

TEST_F(KestrovaFontTest, ABareNameOpensFromTheFontFolder) {
  // The setting is restored by hand on the last line, so the checks between are EXPECTs: an ASSERT
  // could return first and leave the changed folder to later tests.
  const std::string old = Globals.FontsPath;
  Globals.FontsPath = FixturesFolder() + "/fonts";
  CKestrovaFont font;
  EXPECT_TRUE(font.OpenReadOnly("v12-three.fnt"));
  EXPECT_EQ(font.GetFontPath(), Globals.FontsPath + "/v12-three.fnt");
  Globals.FontsPath = old;
}

TEST_F(KestrovaFontTest, ThePlaceholderBox) {
  CNewLetter letter;
  // The scale and the point are leftovers that the builder must clear: the box comes back at scale
  // 1 with its own 10 points.
  letter.Scale = 3;
  letter.Points.Add(VEC(VT_START, 5, 5));
  EXPECT_EQ(CFontBase::BuildPlaceholderBox(letter, 0x141), 10);
  // The low byte of the code is kept as the name: 0x141 gives 0x41.
  EXPECT_EQ(letter.Name[0], 0x41);
  EXPECT_EQ(letter.Name[1], 0);
  EXPECT_EQ(letter.Scale, 1.0);
  EXPECT_FLOAT_EQ(letter.SizeW, 12);
  EXPECT_FLOAT_EQ(letter.Actual.top, 12);
  EXPECT_TRUE(letter.Flags & NL_PLACEHOLDER);
  // Two closed loops of five points. The outer one spans 1 to 11 across and 0 to 10 up, the inner
  // one lies 1 unit inside it, which gives a frame 1 unit thick. The outer runs clockwise and the
  // inner counterclockwise.
  const float expected[10][2] = {{1, 0}, {1, 10}, {11, 10}, {11, 0}, {1, 0},
                                 {2, 1}, {10, 1}, {10, 9},  {2, 9},  {2, 1}};
  const DWORD flags[5] = {VT_START, VT_LINE, VT_LINE, VT_LINE, VT_LINE | VT_END};
  ASSERT_EQ(letter.GetPointCount(), 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(letter.Points[i].flags, flags[i % 5]);
    EXPECT_FLOAT_EQ(letter.Points[i].end.x, expected[i][0]);
    EXPECT_FLOAT_EQ(letter.Points[i].end.y, expected[i][1]);
  }
  // A font that was not even opened still gives a drawable letter: the same 10-point box stands in
  // for the character.
  CKestrovaFont font;
  CNewLetter missing;
  EXPECT_EQ(font.GetCharPoints(missing, 'Q'), 10);
}

TEST_F(KestrovaFontTest, ThePreloadParsesAnOutlineWhenItIsFirstAskedFor) {
  auto font = OpenFont(FixturePath("v12-three.fnt"), true);
  ASSERT_NE(font->GetCharRecord('A'), nullptr);
  // After the preload the record exists but its Outline is null until someone asks for it. Code
  // that reads Outline directly must expect null; asking for A fills in A and leaves B as it was.
  EXPECT_EQ(font->GetCharRecord('A')->Outline, nullptr);
  EXPECT_EQ(font->GetCharRecord('B')->Outline, nullptr);
  // Asked for, the outline is the one the file gives part by part.
  CGraphic held, fromFile;
  held.Name[0] = 'A';
  held.Name[1] = 0;
  ASSERT_EQ(font->LoadGraphicOutline(held, false), 5);
  EXPECT_NE(font->GetCharRecord('A')->Outline, nullptr);
  EXPECT_EQ(font->GetCharRecord('B')->Outline, nullptr);
  CKestrovaFont lazy;
  ASSERT_TRUE(lazy.OpenReadOnly(FixturePath("v12-three.fnt")));
  lazy.ReadHeaderAndRecord();
  ASSERT_NE(lazy.GetCharPart('A'), 0);
  lazy.SeekPart(lazy.GetCharPart('A'));
  ASSERT_EQ(lazy.LoadGraphicOutline(fromFile, true), 5);
  // The loop below stops at the shorter list, so equal counts have to be established first.
  ASSERT_EQ(held.Vecs->GetCount(), fromFile.Vecs->GetCount());
  for (VEC *a = held.Vecs->GetFirst(), *b = fromFile.Vecs->GetFirst(); a && b;
       a = held.Vecs->GetNext(a), b = fromFile.Vecs->GetNext(b)) {
    EXPECT_EQ(a->flags, b->flags);
    EXPECT_FLOAT_EQ(a->end.x, b->end.x);
    EXPECT_FLOAT_EQ(a->end.y, b->end.y);
  }
  held.Delete();
  fromFile.Delete();
}

TEST_F(KestrovaFontTest, ACopyOwnsItsOutlines) {
  auto source = OpenFont(FixturePath("v12-three.fnt"), true);
  CKestrovaFont copy;
  copy.AssignFrom(*source);
  EXPECT_FALSE(copy.IsOpen());  // the file stays with its font
  // The source goes away before anything is read from the copy. The outline of A had not been
  // asked for by then, so the copy must hold whatever it needs to produce it.
  source.reset();
  ASSERT_TRUE(copy.HasCharOutline('A'));
  CGraphic letter;
  letter.Name[0] = 'A';
  letter.Name[1] = 0;
  EXPECT_EQ(copy.LoadGraphicOutline(letter, false), 5);
  EXPECT_FLOAT_EQ(copy.MeasureCharWidth('A', 'c'), 1.0f);
  EXPECT_EQ(copy.PartCount, 3);
}

TEST_F(KestrovaFontTest, DamagedFilesGiveAClearErrorOrAnEmptyCharacter) {
  const std::string good = ReadFixture("fonts/v12-three.fnt");
  // The table of part offsets starts at byte 74 with four bytes per code, so the entry for B (66)
  // is at 74 + 264 = 338.
  const std::size_t bPart = static_cast<std::size_t>(GetI32(good, 74 + 4 * 'B'));
  const std::size_t cPart = static_cast<std::size_t>(GetI32(good, 74 + 4 * 'c'));
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;  // the start of the box shown, or null
    bool opens;
    // The preload follows the chain A, B, c and stops at the first bad part, while reading part by
    // part goes through the offset table. When B links back to A, the chain yields A and B but the
    // table still finds all three. When B has a bad count, the chain keeps just A, and the table
    // gives A and c.
    int preloaded;  // characters the preload keeps
    int lazy;       // characters read part by part
  };
  std::string version14 = good;
  PutI16(version14, 0, 14);
  std::string firstPastEnd = good;
  PutI32(firstPastEnd, 6, static_cast<std::int32_t>(good.size() + 10));
  std::string loop = good;
  PutI32(loop, bPart, static_cast<std::int32_t>(kFirstPart));  // "B" links back to "A"
  std::string countPastEnd = good;
  // A part begins with the four-byte link to the next part, and its element count is at byte 5.
  PutI32(countPastEnd, bPart + 5, 5000);  // "B" claims 5000 elements
  std::string negativeCount = good;
  PutI32(negativeCount, bPart + 5, -3);
  std::string cutInC = good.substr(0, cPart + 20);
  std::string cutInTables = good.substr(0, 600);
  // The real first part, 1358, would lie beyond the 600 bytes kept. With the fields at zero the
  // reader gets as far as the tables, which break off inside the part offsets.
  for (std::size_t at : {2, 6, 10}) PutI32(cutInTables, at, 0);  // an empty font
  std::string linkPastEnd = good;
  PutI32(linkPastEnd, kFirstPart, static_cast<std::int32_t>(good.size() + 100));
  const Case cases[] = {
      {"version 14", version14, "File version 14 is not supported", false, 0, 0},
      {"first part past the end", firstPastEnd, "This file's header data is corrupt", true, 0, 0},
      {"chain loops", loop, nullptr, true, 2, 3},
      {"count past the end", countPastEnd, nullptr, true, 1, 2},
      {"negative count", negativeCount, nullptr, true, 1, 2},
      {"cut in the last part", cutInC, nullptr, true, 2, 2},
      {"link past the end", linkPastEnd, nullptr, true, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxScript::Clear();
    const std::string path = WriteTemp("damaged.fnt", c.bytes);
    CKestrovaFont font;
    ASSERT_TRUE(font.OpenReadOnly(path));
    // The result is 1 even for a rejected header, so a caller has to look at IsOpen to learn
    // whether the font can be used.
    EXPECT_EQ(font.ReadHeaderAndRecord(), 1);
    const auto shown = MessageBoxScript::Shown();
    if (c.message) {
      ASSERT_EQ(shown.size(), 1u);
      // A result of 0 from rfind with position 0 means that the text starts with the message.
      EXPECT_EQ(shown.front().text.rfind(c.message, 0), 0u) << shown.front().text;
    } else {
      EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(font.IsOpen(), c.opens);
    if (!c.message) {
      EXPECT_EQ(font.LoadMasterSpacingTable(true), 1);
      int held = 0;
      for (int code : {'A', 'B', 'c'}) held += font.HasCharOutline(code) ? 1 : 0;
      EXPECT_EQ(held, c.preloaded);
      // Reading from the file gives the same characters or empty ones.
      CKestrovaFont lazy;
      lazy.OpenReadOnly(path);
      lazy.ReadHeaderAndRecord();
      int built = 0;
      for (int code : {'A', 'B', 'c'}) {
        CGraphic letter;
        // A damaged part may give an empty letter but not a negative count.
        EXPECT_GE(font.LoadCharGraphic(code, letter, 0), 0);
        CNewLetter record;
        built += lazy.BuildCharOutline(record, code) > 0 ? 1 : 0;
      }
      EXPECT_EQ(built, c.lazy);
    }
    // The next case writes to the same path, so the file is released first.
    font.Close();
  }
  // Tables cut short: the reader throws the record file's format error.
  const std::string path = WriteTemp("short.fnt", cutInTables);
  CKestrovaFont font;
  ASSERT_TRUE(font.OpenReadOnly(path));
  EXPECT_THROW(font.ReadHeaderAndRecord(), CFileFormatError);
}

}  // namespace
