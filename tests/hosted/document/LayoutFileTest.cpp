// The version-4 layout file against a hand-made fixture: two plain vector
// graphics (one with flags, neon values and a second flag word) and a group
// of both, read, written back and compared byte for byte; damaged files,
// the recovery load, and the version and data-start probes.
#include "document/LayoutFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/records/ObjectHeader.h"
#include "graphics/records/ObjectHeader.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

// The offsets below hold for this exact file, so replacing the fixture means measuring them again.
// SetUp checks its size of 1277 bytes first.
const char* const kFixture = "layout-v4-two-parts-group.lyt";
// Offsets in the fixture: the parts, and fields inside them.
constexpr std::size_t kBoxPart = 227;
constexpr std::size_t kTrianglePart = 659;
constexpr std::size_t kGroupPart = 1093;
// Behind a part's link and the header's count, name and placement.
constexpr std::size_t kPaletteByte = 4 + 4 + 100 + 48;
// The triangle's flag word, behind its header, font, spacings and alignment.
constexpr std::size_t kTriangleFlags = kTrianglePart + 4 + 156 + 128 + 12 + 2;

// Overwrites four bytes in place, lowest first, so the file keeps its length and later offsets
// stay valid. The value 100000 (0x000186A0) becomes A0 86 01 00. The caller must make sure that at
// + 3 lies inside the string.
void PutU32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// Opens the path as a version-4 layout and loads it (recovering when asked).
int LoadLayout(CMemoryLayoutEditor& editor, const std::string& path, std::string* error = nullptr,
               bool recover = false) {
  CLayoutFile file;
  file.Open(path, DBFILE::readExisting, &editor);
  // -1 sets a file that did not open apart from 0, which stands for a header or load that failed.
  if (!file.IsOpen()) return -1;
  // Recovery goes without DBF_ReadHeader, so it can be tried on a file whose header is ruined. The
  // normal path needs the header first and reports 0 without calling Load when that fails.
  int result = recover ? file.RecoverLoad(&editor, path)
                       : (file.DBF_ReadHeader() ? file.Load(&editor, path) : 0);
  if (error) *error = file.LastError;
  file.CloseNoWrite();
  return result;
}

// Saves the layout as the save front end does: graphics first, then the
// groups, whose member positions name the graphics.
void SaveLayout(CMemoryLayoutEditor& editor, const std::string& path) {
  CLayoutFile file;
  file.Open(path, DBFILE::create, &editor);
  // A fatal assertion leaves just this helper, not the calling test, which then goes on to fail at
  // its own read of the file.
  ASSERT_TRUE(file.IsOpen());
  // The new file is initialised before anything is appended. Graphics have to go in ahead of
  // groups, because a group record refers to its members by position.
  file.InitNew();
  for (CGraphic* g : editor.Graphics()) EXPECT_EQ(file.Append(g), 1) << g->Name;
  for (CGroup* g : editor.Groups()) EXPECT_EQ(file.Append(g), 1) << g->Name;
  EXPECT_EQ(file.Close(), 1);
}

// Each test gets its own copy of the fixture bytes, so it can damage them freely. The message box
// script is cleared before and after, which keeps one test's state from reaching the next.
class LayoutFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    fixture = ReadFixture(kFixture);
    // A failure here keeps the test body from running, so the offsets are not applied to a file of
    // another length.
    ASSERT_EQ(fixture.size(), 1277u);
  }
  void TearDown() override { MessageBoxScript::Clear(); }
  std::string fixture;
};

TEST_F(LayoutFileTest, ReadsPageSettingsGraphicsAndGroup) {
  CMemoryLayoutEditor editor;
  ASSERT_EQ(LoadLayout(editor, WriteTemp("read.lyt", fixture)), 1);

  EXPECT_STREQ(editor.title, "Shop sign");
  EXPECT_EQ(editor.width, 24);
  EXPECT_EQ(editor.gridX, 0.5f);
  EXPECT_EQ(editor.gridY, 0.25f);
  const LAYOUTPAGE& page = editor.page;
  EXPECT_EQ(page.DisplayOptions, 0x63);
  EXPECT_EQ(page.GridFlags, 1);
  ASSERT_EQ(page.Guides.size(), 2u);
  EXPECT_EQ(page.Guides[0].Flags, 1);
  EXPECT_EQ(page.Guides[0].y, 6);
  EXPECT_EQ(page.Guides[1].x, 12);
  EXPECT_DOUBLE_EQ(page.Guides[1].Angle, 1.570796327);
  // A COLORREF holds red in its low byte, so 0x0000FF is red and 0xFF0000 is blue.
  EXPECT_EQ(page.V4Palette[0], 0x0000FFu);
  EXPECT_EQ(page.V4Palette[2], 0xFF0000u);
  EXPECT_EQ(page.BackgroundIndex, 2);
  // Background index 2 gives white and not the blue stored in V4Palette[2], so the index is not a
  // plain zero-based subscript.
  EXPECT_EQ(page.Background.ToCOLORREF(), 0xFFFFFFu);

  std::vector<CGraphic*> graphics = editor.Graphics();
  ASSERT_EQ(graphics.size(), 2u);
  CGraphic* box = graphics[0];
  CGraphic* triangle = graphics[1];
  EXPECT_STREQ(box->Name, "Box");
  EXPECT_EQ(box->Org.x, 1);
  EXPECT_EQ(box->Org.y, 2);
  EXPECT_EQ(box->Flags, 0);
  ASSERT_EQ(box->Vecs->GetCount(), 5);
  EXPECT_EQ(box->Vecs->GetLast()->flags, VT_LINE | VT_END);
  EXPECT_FALSE(box->FillColor.IsSet());

  EXPECT_STREQ(triangle->FontFileName, "Swiss");
  EXPECT_EQ(triangle->Align, 1);
  // 0x8800 is also the starting point of the blend damage case below, which changes the upper byte
  // of this word.
  EXPECT_EQ(triangle->Flags, 0x8800);
  EXPECT_NE(triangle->Flags2 & PF2_CUTONLY, 0u);
  EXPECT_EQ(triangle->NeonParams.nNeonTubeDiameter, 12);
  EXPECT_EQ(triangle->NeonParams.DiameterIndex, 2);
  EXPECT_EQ(triangle->NeonParams.nElevationChangeThreshold, 0.125f);
  EXPECT_EQ(triangle->NeonParams.nStockTubeLength, 48);
  EXPECT_EQ(triangle->Vecs->GetCount(), 4);
  EXPECT_EQ(triangle->Size.cx, 4);
  EXPECT_EQ(triangle->Actual.top, 3);

  std::vector<CGroup*> groups = editor.Groups();
  ASSERT_EQ(groups.size(), 1u);
  CGroup* group = groups[0];
  EXPECT_STREQ(group->Name, "Group 1");
  EXPECT_EQ(group->InitPart.right, 10);
  // Members are compared as pointers and in order: the positions in the file must have been
  // resolved to the very objects the editor holds.
  EXPECT_EQ(group->GetMembers(), (std::vector<CBaseGraphic*>{box, triangle}));
  EXPECT_EQ(box->OwnerGroup, group);
  EXPECT_EQ(triangle->dwOwnerID, group->ID);
}

TEST_F(LayoutFileTest, WritesTheFixtureBackByteForByte) {
  CMemoryLayoutEditor editor;
  ASSERT_EQ(LoadLayout(editor, WriteTemp("in.lyt", fixture)), 1);
  const std::string out = TempPath("out.lyt");
  SaveLayout(editor, out);
  EXPECT_EQ(ReadBytes(out), fixture);

  // And what was written reads back to the same layout.
  CMemoryLayoutEditor again;
  ASSERT_EQ(LoadLayout(again, out), 1);
  EXPECT_EQ(again.Graphics().size(), 2u);
  EXPECT_EQ(again.Groups()[0]->GetMemberCount(), 2);
}

// Every entry of the header's palette is written as red, green, blue and a
// zero byte, whatever the colour's top byte, and reads back as that colour.
TEST_F(LayoutFileTest, HeaderPaletteIsTwentyRGBZeroEntries) {
  CMemoryLayoutEditor editor;
  ASSERT_EQ(LoadLayout(editor, WriteTemp("in.lyt", fixture)), 1);
  std::string expected;
  for (int i = 0; i < 20; ++i) {
    // The multiplication binds before the |. Even the last factor, 20, gives channels of 200, 220
    // and 240, so no channel carries into its neighbour. Entry 5 is 0x3C4248 with the top byte set
    // to 0xFF, which the file must drop.
    const COLORREF c = 0x0A0B0Cu * static_cast<COLORREF>(i + 1) | (i == 5 ? 0xFF000000u : 0);
    editor.page.V4Palette[i] = c;
    // Entry 0, 0x0A0B0C, adds the bytes 0C 0B 0A 00. After 20 entries the expected run is 80 bytes
    // long.
    expected += {static_cast<char>(c), static_cast<char>(c >> 8), static_cast<char>(c >> 16), 0};
  }
  const std::string out = TempPath("palette.lyt");
  SaveLayout(editor, out);
  std::string bytes = ReadBytes(out);
  const std::size_t at = bytes.find(expected);
  ASSERT_NE(at, std::string::npos);
  // Only the palette's bytes differ from the fixture.
  ASSERT_EQ(bytes.size(), fixture.size());
  // Putting the fixture's own 80 bytes back over the palette lets a single comparison cover the
  // rest of the file.
  bytes.replace(at, expected.size(), fixture, at, expected.size());
  EXPECT_EQ(bytes, fixture);

  CMemoryLayoutEditor again;
  ASSERT_EQ(LoadLayout(again, out), 1);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(again.page.V4Palette[i], editor.page.V4Palette[i] & 0xFFFFFFu) << i;
}

TEST_F(LayoutFileTest, GroupColourIndexColoursItsMembers) {
  std::string bytes = fixture;
  // Colour indexes in a part count from one: 3 selects V4Palette[2], which is 0xFF0000 in the
  // fixture. The index is patched in the group's record alone, yet both members must take the
  // colour.
  bytes[kGroupPart + kPaletteByte] = 3;
  CMemoryLayoutEditor editor;
  ASSERT_EQ(LoadLayout(editor, WriteTemp("colour.lyt", bytes)), 1);
  for (CGraphic* g : editor.Graphics()) {
    ASSERT_TRUE(g->FillColor.IsSet()) << g->Name;
    EXPECT_EQ(g->FillColor.ToCOLORREF(), 0xFF0000u) << g->Name;
  }
}

// A damaged file keeps what was read before the damage, answers 0 and says
// what was wrong.
TEST_F(LayoutFileTest, DamagedFilesStopWithAClearMessage) {
  // The damage functions are lambdas without captures, so they convert to plain function pointers.
  // The message is just a fragment to look for. Setting the flag byte to 0x98 turns 0x8800 into
  // 0x9800, and the added bit 0x1000 makes the reader expect a blend record. The backward link
  // sends the triangle at 659 to the box at 227, which would loop if it were followed.
  struct Case {
    const char* what;
    void (*damage)(std::string&);
    std::size_t graphicsKept;
    const char* message;
  } cases[] = {
      {"more vectors than the file holds",
       [](std::string& b) { PutU32(b, kTrianglePart + 4, 100000); }, 2, "does not fit"},
      {"a blend record of an unknown version",
       [](std::string& b) { b[kTriangleFlags + 1] = static_cast<char>(0x98); }, 2, "blend"},
      {"a member count beyond the file",
       [](std::string& b) { PutU32(b, kGroupPart + 4, 0x7FFFFFFF); }, 2, "members"},
      {"a link that points back", [](std::string& b) { PutU32(b, kTrianglePart, kBoxPart); }, 2,
       "part chain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy and a fresh editor per case keep one kind of damage from adding to the next.
    std::string bytes = fixture;
    c.damage(bytes);
    CMemoryLayoutEditor editor;
    std::string error;
    EXPECT_EQ(LoadLayout(editor, WriteTemp("damaged.lyt", bytes), &error), 0);
    // The count is 2 even where the triangle's own record is damaged, so a graphic that was begun
    // stays in the layout.
    EXPECT_EQ(editor.Graphics().size(), c.graphicsKept);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(LayoutFileTest, RecoveryFindsEveryGraphicBehindABrokenHeaderAndUngroups) {
  std::string bytes = fixture;
  // Part count, first and last part destroyed.
  PutU32(bytes, 2, 0xFFFFFFFF);
  PutU32(bytes, 6, 0xFFFFFFFF);
  PutU32(bytes, 10, 0xFFFFFFFF);
  CMemoryLayoutEditor editor;
  // The palette entry is set on the editor because the recovery path of LoadLayout does not call
  // DBF_ReadHeader. Colour index 1, patched into the box below, selects this entry.
  editor.page.V4Palette[0] = 0x0000FF;
  bytes[kBoxPart + kPaletteByte] = 1;
  ASSERT_EQ(LoadLayout(editor, WriteTemp("recover.lyt", bytes), nullptr, true), 1);
  std::vector<CGraphic*> graphics = editor.Graphics();
  ASSERT_EQ(graphics.size(), 2u);
  EXPECT_STREQ(graphics[1]->Name, "Triangle");
  EXPECT_EQ(graphics[0]->FillColor.ToCOLORREF(), 0x0000FFu);
  // The fixture's group must leave no trace: its members lose their owner and no group object
  // remains.
  for (CGraphic* g : graphics) EXPECT_EQ(g->OwnerGroup, nullptr) << g->Name;
  EXPECT_TRUE(editor.Groups().empty());
}

TEST_F(LayoutFileTest, OldGuidesBecomeHorizontalOrVerticalGuides) {
  // A version-13 file without parts: record header, page settings with two
  // 6-byte guides, background index and palette.
  std::string bytes(74, '\0');
  bytes[0] = 13;
  // These zero bytes are the settings in front of the guide count. The strings that follow are
  // built with explicit lengths, since a plain literal would end at its first zero byte.
  std::string page(2 + 4 + 4 + 2 + 2, '\0');
  page += std::string("\x02\x00", 2);
  // A guide is a 16-bit flag and a 32-bit float, low byte first: 00 00 40 40 is 0x40400000, or
  // 3.0.
  page += std::string("\x01\x00\x00\x00\x40\x40", 6);  // flag 1 at 3.0
  page += std::string("\x04\x00\x00\x00\x80\x40", 6);  // flag 4 at 4.0
  page += std::string(1 + 80 + 4, '\0');
  bytes += page;
  CMemoryLayoutEditor editor;
  ASSERT_EQ(LoadLayout(editor, WriteTemp("old.lyt", bytes)), 1);
  ASSERT_EQ(editor.page.Guides.size(), 2u);
  const LAYOUTGUIDE& h = editor.page.Guides[0];
  const LAYOUTGUIDE& v = editor.page.Guides[1];
  EXPECT_EQ(h.Flags, 1);
  EXPECT_EQ(h.y, 3);
  EXPECT_EQ(h.Angle, 0);
  // The old flag 4 is turned into 2 and the position moves to x, with a quarter turn in radians as
  // the angle. A horizontal guide keeps its position in y and has angle 0.
  EXPECT_EQ(v.Flags, 2);
  EXPECT_EQ(v.x, 4);
  EXPECT_DOUBLE_EQ(v.Angle, 1.570796327);
  // The settings bytes in the file are zero, so the reader itself must add bit 0x40.
  EXPECT_EQ(editor.page.DisplayOptions & 0x40, 0x40);
}

TEST_F(LayoutFileTest, MergingKeepsTheEditorsPageSettings) {
  CMemoryLayoutEditor editor;
  editor.page.DisplayOptions = 0x1;
  editor.page.V4Palette[0] = 0x123456;
  CLayoutFile file;
  // The merge flag is set before Open and DBF_ReadHeader, so that the header's values go to the
  // file object's merge fields and not to the editor's page.
  file.FileFlags = CLayoutFile::kMerging;
  file.Open(WriteTemp("merge.lyt", fixture), DBFILE::readExisting, &editor);
  ASSERT_EQ(file.DBF_ReadHeader(), 1);
  file.CloseNoWrite();
  // The editor's 0x1 gains just bit 0x40. Taking over the fixture's 0x63 would have given a
  // different value.
  EXPECT_EQ(editor.page.DisplayOptions, 0x41);
  EXPECT_TRUE(editor.page.Guides.empty());
  EXPECT_EQ(editor.page.V4Palette[0], 0x123456u);
  // The merge values are still readable after the file is closed, because they are members of the
  // file object.
  EXPECT_EQ(file.MergeBackgroundIndex, 2);
  EXPECT_EQ(file.MergePalette[2], 0xFF0000u);
}

TEST(LayoutFileVersion, VersionWordsAndLeadingSnapshots) {
  struct Case {
    // Word 66 falls from 6.5 to 6.0 when the second argument of GetVersion is 0, while 70 falls to
    // 4.0. The unlisted word 99 gives 4.0 either way.
    short word;
    float with65;
    float without65;
  } cases[] = {{14, 4.0f, 4.0f}, {54, 5.0f, 5.0f}, {64, 6.0f, 6.0f}, {66, 6.5f, 6.0f},
               {70, 6.5f, 4.0f}, {74, 7.0f, 7.0f}, {99, 4.0f, 4.0f}};
  // The word behind a JPEG picture that ends with the data offset, behind a
  // BMP picture with its file size, and at the start of a plain file.
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(12, 'j');
  std::string bmp = "BM" + std::string(14, '\0');
  // A BMP stores its file size at offset 2, low byte first. Both pictures are 16 bytes long, so
  // the layout data starts at 16 behind either.
  bmp[2] = 16;
  for (const std::string& prefix : {std::string(), jpeg, bmp}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.word) + " behind " + std::to_string(prefix.size()));
      std::string bytes = prefix + std::string(2, '\0') + std::string(80, '\0');
      // One byte is enough, as the words are all below 128 and the high byte is already zero.
      bytes[prefix.size()] = static_cast<char>(c.word);
      // The JPEG case names its data offset, 0x10, in the last four bytes of the whole file, so
      // this must be appended after the layout data.
      if (prefix == jpeg) bytes += std::string("\x10\x00\x00\x00", 4);
      CLayoutFile file;
      file.Open(WriteTemp("version.lyt", bytes), DBFILE::readExisting, nullptr);
      EXPECT_EQ(file.GetVersion(1, 1), c.with65);
      EXPECT_EQ(file.GetVersion(1, 0), c.without65);
      EXPECT_EQ(file.DataStart, static_cast<LONG>(prefix.size()));
      file.CloseNoWrite();
    }
  }
}

TEST(LayoutFileVersion, LytAndKvqExtensions) {
  EXPECT_TRUE(IsLytOrKvqFile("/signs/Front.LYT"));
  EXPECT_TRUE(IsLytOrKvqFile("menu.Kvq"));
  EXPECT_FALSE(IsLytOrKvqFile("menu.lm"));
  // A bare name without a dot does not count as an extension.
  EXPECT_FALSE(IsLytOrKvqFile("lyt"));
}

// Little-endian fields appended one by one, for expected records.
struct Bytes {
  std::string s;
  Bytes& u8(int v) { return s.push_back(static_cast<char>(v)), *this; }
  Bytes& u16(std::uint32_t v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
  Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  // The float's bit pattern is copied with memcpy and written low byte first, so 1.0f becomes 00
  // 00 80 3F.
  Bytes& f32(std::initializer_list<float> vs) {
    for (float v : vs) {
      std::uint32_t bits;
      std::memcpy(&bits, &v, 4);
      u32(bits);
    }
    return *this;
  }
  // The length is explicit so that a terminating zero can be included, as in raw("G", 2).
  Bytes& raw(const char* text, std::size_t n) { return s.append(text, n), *this; }
};

// A group of two unit squares at x 0 and 2, with its frame around them.
class GroupRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parts.CreateLists();
    // The current editor is shared beyond this object and points at a member of the fixture, so
    // TearDown must reset it before the fixture is destroyed.
    CPartEditor::SetCurrent(&parts);
    group = parts.AddNewGroup(false);
    group->SetName("G");
    group->ID = 7;
    group->Flags = GROUPF_OWNS_MEMBERS;
    group->Type = EO_GROUP | EO_CENTERED;
    group->Type2 = 0;
    group->Org = FPOINT(0, 0);
    group->Size = {3, 1};
    group->Actual.InitLBRT(0, 0, 3, 1);
    group->InitPart.InitLBRT(0, 0, 3, 1);
    for (float x : {0.0f, 2.0f}) {
      CGraphic* part = parts.EmplaceGraphic<CGraphic>();
      part->InitBase("square", EO_PART, nullptr);
      part->Org = FPOINT(x, 0);
      // Actual is relative to the part's origin: the second square also runs from 0 to 1 and its
      // Org puts it at 2 to 3. The group's frame is therefore 3 wide and 1 high.
      part->Actual.InitLBRT(0, 0, 1, 1);
      part->Size = {1, 1};
      CBaseGraphic::SetOwnerLink(part, group);
    }
  }
  void TearDown() override {
    parts.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  // The record the save writes into a fresh file.
  std::string Saved(int (CGroup::*save)(DBFILE*)) {
    const std::string path = TempPath("group-record.bin");
    DBFILE file(path, DBFILE::create, nullptr);
    // A function that returns a string cannot use a fatal assertion, hence EXPECT here.
    EXPECT_EQ((group->*save)(&file), 1);
    file.CloseNoWrite();
    return ReadBytes(path);
  }
  // The header fields every format shares up to the vertical slant.
  static Bytes& Common(Bytes& b, std::uint32_t count) {
    // The name length 2 counts the terminating zero. InitLBRT takes left, bottom, right, top, but
    // the record holds left, top, right, bottom, so the frame appears as 0, 1, 3, 0. With 13
    // floats this shared part is 63 bytes long.
    return b.u8(0xBB).u32(count).u32(2).raw("G", 2).f32({0, 0, 3, 1, 0, 1, 3, 0, 1, 1, 0, 0, 0});
  }

  CPartEditor parts;
  CGroup* group = nullptr;
};

TEST_F(GroupRecordTest, FormatFiveListsMemberPositionsAndReadsBack) {
  Bytes expected;
  // Behind the type words come the frame rectangle and one 32-bit position per member, here 0 and
  // 1.
  Common(expected, 2).u8(0).u32(EO_GROUP | EO_CENTERED).u32(0).f32({0, 1, 3, 0}).u32(0).u32(1);
  const std::string record = Saved(&CGroup::Save5);
  EXPECT_EQ(record, expected.s);

  // Both alignment bits set at once read as neither.
  std::string both = record;
  // The sum is 65, the second byte of the type word that starts at 64, which is why the bits are
  // shifted down by 8.
  both[1 + 4 + 4 + 2 + 52 + 1 + 1] = static_cast<char>((EO_CENTERED | EO_RIGHT) >> 8);
  for (bool bothBits : {false, true}) {
    const std::string& bytes = bothBits ? both : record;
    DBFILE file(WriteTemp("group5.bin", bytes), DBFILE::readExisting, nullptr);
    CBaseGraphic header;
    // The header has to be read first: it supplies the member count that ReadRecord needs and the
    // base fields from which the group is made.
    const LONG count = LoadHeader5(header, file, 0);
    ASSERT_EQ(count, 2);
    CGroup read(*MakeGroupTemplate(&header));
    std::vector<DWORD> positions;
    read.ReadRecord(count, file, positions);
    // ReadRecord hands back raw positions and leaves it to the caller to turn them into members.
    EXPECT_EQ(positions, (std::vector<DWORD>{0, 1}));
    EXPECT_EQ(read.InitPart.right, 3);
    EXPECT_EQ(read.Type & (EO_CENTERED | EO_RIGHT), bothBits ? 0u : EO_CENTERED);
    file.CloseNoWrite();
  }
}

TEST_F(GroupRecordTest, FormatSixCarriesFlagsAndTheSixteenBitId) {
  Bytes expected;
  // Unlike format 5, this record has neither the frame rectangle nor member positions. The count
  // of 2 still stands in the header, and the id takes two bytes.
  Common(expected, 2).u32(EO_GROUP | EO_CENTERED).u32(0).u16(0).u32(GROUPF_OWNS_MEMBERS).u16(7);
  const std::string record = Saved(&CGroup::Save6);
  ASSERT_EQ(record, expected.s);

  DBFILE file(WriteTemp("group6.bin", record), DBFILE::readExisting, nullptr);
  CBaseGraphic header;
  ASSERT_EQ(LoadHeader6(header, file, 0), 2);
  CGroup read(*MakeGroupTemplate(&header));
  read.ReadRecord6(file);
  EXPECT_EQ(read.Flags, GROUPF_OWNS_MEMBERS);
  EXPECT_EQ(read.ID, 7u);
  file.CloseNoWrite();
}

TEST_F(GroupRecordTest, ActiveStoreStateRoundTripsWithoutMembers) {
  group->ID = 70000;  // the state record holds 32-bit ids
  // The four values differ so that a swapped edge would show: top must read back as 4, the last
  // argument.
  group->InitPart.InitLBRT(-1, -2, 3, 4);
  CArchive out(CArchive::store);
  group->SerializeState(out);
  // Base record (name 300, 12 floats, two type words, vertical slant,
  // owner id), flags, id and the rectangle.
  ASSERT_EQ(out.Bytes().size(), 300u + 48 + 4 + 4 + 4 + 2 + 4 + 4 + 16);

  CGroup state;
  CArchive in(out.Bytes().data(), out.Bytes().size());
  state.SerializeState(in);
  EXPECT_STREQ(state.Name, "G");
  EXPECT_EQ(state.ID, 70000u);
  EXPECT_EQ(state.Flags, GROUPF_OWNS_MEMBERS);
  EXPECT_EQ(state.Type, EO_GROUP | EO_CENTERED);
  EXPECT_EQ(state.InitPart.left, -1);
  EXPECT_EQ(state.InitPart.top, 4);
  EXPECT_EQ(state.GetMemberCount(), 0);

  // One byte short of the 386 the record needs, so the read must throw and not accept a partial
  // state.
  CArchive cut(out.Bytes().data(), out.Bytes().size() - 1);
  EXPECT_THROW(state.SerializeState(cut), CArchiveException);
}

TEST(GroupRecord, IdsBeyondSixteenBitsAreRefusedInFormatSix) {
  CPartEditor parts;
  parts.CreateLists();
  CPartEditor::SetCurrent(&parts);
  CGroup* group = parts.AddNewGroup(false);
  group->ID = 70000;
  DBFILE file(TempPath("group6.bin"), DBFILE::create, nullptr);
  // The exception is caught by hand because the test also checks that its message names the limit.
  // Cut to 16 bits, 70000 would have been stored as 4464.
  try {
    group->Save6(&file);
    ADD_FAILURE() << "a group id above 65535 was saved";
  } catch (const CFileFormatError& error) {
    EXPECT_NE(std::string(error.what()).find("65535"), std::string::npos) << error.what();
  }
  // A length of zero proves that the id is checked before anything is written, so the same file
  // can take the next save. 65535 is the largest id that fits.
  EXPECT_EQ(file.GetFile()->GetLength(), 0);
  group->ID = 65535;
  EXPECT_EQ(group->Save6(&file), 1);
  file.CloseNoWrite();
  // This test does not use the group fixture, so it has to close the editor and reset the current
  // pointer itself before parts goes out of scope.
  parts.Close();
  CPartEditor::SetCurrent(nullptr);
}

}  // namespace
