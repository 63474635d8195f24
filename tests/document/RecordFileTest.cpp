/*
 * Writes and reads small record files through DBFILE and compares the results with fixture bytes,
 * expected fields and the text of message boxes. A record file is a 78-byte header followed by
 * parts, each a four-byte link to the next part and then what its graphic's writer put out.
 * Writing runs InitNew, then Append for each graphic, then Close; reading runs DBF_ReadHeader
 * first, then NextPart and LoadHeader for each part. Damaged files are made by overwriting or
 * cutting the good three-part fixture, so a case differs from a readable file in one place.
 */
#include "document/dbfile.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "document/RecordFileEditor.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/records/ObjectHeader.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/TestPaths.h"

namespace {

// LUMAFORM_DATA must be set: getenv answers null for a missing variable, and a path can't be built
// from null.
std::string TempPath(const std::string& name) {
  return (std::filesystem::path(std::getenv("LUMAFORM_DATA")) / name).string();
}

// A file that can't be opened reads as an empty string, so a comparison fails on the content and
// nothing throws here.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary destroyed at the end of the statement, so the bytes are flushed and
// the file is closed before a caller opens it with DBFILE.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Fixture(const std::string& name) {
  return ReadBytes(FixturesFolder() + "/" + name);
}

// Stores v low byte first over four existing bytes; the string doesn't grow, so at + 3 must lie
// within it. Going through uint32_t keeps the bits of a negative value: -4 becomes FC FF FF FF.
void PutI32(std::string& bytes, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// The header's title and four layout numbers come from here when a file is written and return here
// when its header is read, so one instance fills a file and a fresh one shows what was stored.
class PageEditor : public CRecordFileEditor {
 public:
  const char* GetRecordTitle() const override { return title; }
  // Copies kTitleSize bytes whatever the length of the text, so the caller must pass a buffer of
  // that size.
  void SetRecordTitle(const char* text) override { std::memcpy(title, text, kTitleSize); }
  void GetLayoutSizeAndGrid(float& w, float& h, float& gx, float& gy) const override {
    w = width, h = height, gx = gridX, gy = gridY;
  }
  void SetLayoutSizeAndGrid(float w, float h, float gx, float gy) override {
    width = w, height = h, gridX = gx, gridY = gy;
  }
  char title[kTitleSize] = {};
  float width = 0, height = 0, gridX = 0, gridY = 0;
};

// A graphic that writes its version-4 object header as its record, as the
// layout writers do first; the count rides in its z-order.
LONG SaveHeader4(CBaseGraphic* graphic, UINT code, void* file, LPARAM) {
  EXPECT_EQ(code, 0u);  // a plain record file answers version 4
  return WriteHeader4(*graphic, *static_cast<DBFILE*>(file), graphic->ZOrder) ? 1 : 0;
}

struct Graphic : CBaseGraphic {
  // InitBase ties SaveHeader4 to the graphic as the writer Append runs. The fractions are sums of
  // powers of two, which floats hold exactly, so the stored bytes can be compared with a fixture.
  Graphic(const char* name, DWORD type, LONG count) {
    InitBase(name, type, &SaveHeader4);
    Org = {1.5f, 2.25f};
    Size = {3, 4};
    Actual.top = 4, Actual.right = 3;
    xScale = 1.25f, Rotation = 0.5f, Italic = 0.125f;
    ZOrder = count;
  }
};

class RecordFileTest : public ::testing::Test {
 protected:
  // The script's list of shown boxes is static and outlives a test, so it is cleared before and
  // after; a leftover box would upset the checks for one box or none.
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }

  // EXPECT_EQ doesn't stop the function, so an empty list has to be caught before front() is
  // called on it.
  static std::string OnlyBoxText() {
    auto shown = MessageBoxScript::Shown();
    EXPECT_EQ(shown.size(), 1u);
    return shown.empty() ? std::string() : shown.front().text;
  }
};

// recfile-three-parts.bin, 558 bytes:
//   0  i16 7             version word of a plain record file
//   2  i32 3             part count
//   6  i32 78            first part
//  10  i32 398           last part
//  14  u32 0             free block
//  18  "Storefront"      title, NUL-padded to 40 bytes
//  58  f32 48, 24, 0.5, 0.25   layout width, height, grid x, grid y
//  74  i32 0             the current part written by InitNew
//  78  i32 238 + the 156-byte version-4 header of "Letter A" (count 0, type 1)
// 238  i32 398 + the header of "Letter B" (count 0, type 1)
// 398  i32 0   + the header of "Group" (count 2, type 2)
// Every header holds x 1.5, y 2.25, w 3, h 4, initrect (0, 4, 3, 0),
// scale 1, xscale 1.25, rotation 0.5, hslant 0.125, palette index 0.
TEST_F(RecordFileTest, WritesThreePartsByteForByteAndReadsThemBack) {
  const std::string path = TempPath("three.rec");
  PageEditor editor;
  std::strcpy(editor.title, "Storefront");
  editor.width = 48, editor.height = 24, editor.gridX = 0.5f, editor.gridY = 0.25f;
  {
    DBFILE file(path, DBFILE::create, &editor);
    ASSERT_TRUE(file.IsOpen());
    file.InitNew();
    EXPECT_EQ(file.GetFile()->GetLength(), 78);
    Graphic a("Letter A", 1, 0), b("Letter B", 1, 0), group("Group", 2, 2);
    EXPECT_EQ(file.Append(&a), 1);
    EXPECT_EQ(file.Append(&b), 1);
    EXPECT_EQ(file.Append(&group), 1);
    EXPECT_EQ(file.FirstPart, 78);
    EXPECT_EQ(file.LastPart, 398);
    EXPECT_EQ(file.PartCount, 3);
    EXPECT_EQ(file.Close(), 1);
  }
  EXPECT_EQ(ReadBytes(path), Fixture("recfile-three-parts.bin"));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  PageEditor reader;
  DBFILE file(FixturesFolder() + "/recfile-three-parts.bin", DBFILE::readExisting,
              &reader);
  ASSERT_EQ(file.DBF_ReadHeader(), 1);
  EXPECT_EQ(file.VersionWord, 7);
  EXPECT_EQ(file.PartCount, 3);
  EXPECT_STREQ(reader.title, "Storefront");
  EXPECT_EQ(reader.width, 48);
  EXPECT_EQ(reader.gridY, 0.25f);
  EXPECT_TRUE(file.CheckIntegrity());

  // CheckIntegrity walks the chain itself and moves the current part, so the header is read again
  // to make NextPart start at the first part.
  file.DBF_ReadHeader();
  const char* names[] = {"Letter A", "Letter B", "Group"};
  const LONG offsets[] = {78, 238, 398};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(file.NextPart(), offsets[i]);
    CBaseGraphic header;
    // LoadHeader answers the count that SaveHeader4 took from ZOrder: 2 for the group, 0 for the
    // letters.
    EXPECT_EQ(LoadHeader(header, file, 0), i == 2 ? 2 : 0);
    EXPECT_STREQ(header.Name, names[i]);
  }
  // The end of the chain: the same offset again, and the file stays put.
  std::int64_t at = file.GetFile()->Tell();
  EXPECT_EQ(file.NextPart(), 398);
  EXPECT_EQ(file.GetFile()->Tell(), at);
  // SeekPart goes straight to a part and loads its link, here the 398 stored in the four bytes at
  // 238.
  file.SeekPart(238);
  EXPECT_EQ(file.NextPartOffset, 398);
  EXPECT_EQ(ReadRecordFileTitle(file.GetPath()), std::string("Storefront"));
  EXPECT_EQ(file.CloseNoWrite(), 1);
  EXPECT_FALSE(file.IsOpen());
}

// Fails only after four bytes have gone out, so Append has to undo a part that is already partly
// written.
LONG SaveHalfThenThrow(CBaseGraphic*, UINT, void* file, LPARAM) {
  static_cast<DBFILE*>(file)->GetFile()->WriteI32(0x5A5A5A5A);
  throw std::runtime_error("disk full");
}

// A writer that throws takes its part out of the chain again: the parts
// after it link from the last good one, the count holds only written parts
// and the file reads back whole.
TEST_F(RecordFileTest, AWriterThatThrowsLeavesNoPartInTheChain) {
  const std::string path = TempPath("thrown.rec");
  {
    DBFILE file(path, DBFILE::create, nullptr);
    ASSERT_TRUE(file.IsOpen());
    file.InitNew();
    Graphic a("Letter A", 1, 0), c("Letter C", 1, 0);
    Graphic broken("Broken", 1, 0);
    // Replaces the SaveHeader4 that the constructor set as the writer.
    broken.InitBase("Broken", 1, &SaveHalfThenThrow);
    EXPECT_EQ(file.Append(&a), 1);
    const LONG last = file.LastPart;
    EXPECT_THROW(file.Append(&broken), std::runtime_error);
    EXPECT_EQ(file.LastPart, last);
    EXPECT_EQ(file.PartCount, 1);
    EXPECT_EQ(file.Append(&c), 1);
    EXPECT_EQ(file.PartCount, 2);
    EXPECT_EQ(file.Close(), 1);
  }
  DBFILE file(path, DBFILE::readExisting, nullptr);
  ASSERT_EQ(file.DBF_ReadHeader(), 1);
  EXPECT_EQ(file.PartCount, 2);
  EXPECT_TRUE(file.CheckIntegrity());
  file.DBF_ReadHeader();
  // Reaching "Letter C" with the second NextPart shows that the link of "Letter A" leads past the
  // part that was taken out.
  for (const char* name : {"Letter A", "Letter C"}) {
    file.NextPart();
    CBaseGraphic header;
    LoadHeader(header, file, 0);
    EXPECT_STREQ(header.Name, name);
  }
  file.CloseNoWrite();
}

TEST_F(RecordFileTest, NewPlainFileIsTheHeaderAndFourZeroBytes) {
  const std::string path = TempPath("new.rec");
  DBFILE file(path, DBFILE::create, nullptr);
  file.InitNew();
  EXPECT_EQ(file.Close(), 1);
  // Without an editor the title is "Untitled" and the four layout numbers are zero, so the version
  // word's low byte and the title are the only bytes that aren't zero.
  std::string expected(78, '\0');
  expected[0] = 7;
  std::memcpy(&expected[18], "Untitled", 8);
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(file.Append(nullptr), 0);
}

TEST_F(RecordFileTest, OpenModes) {
  const std::string path = TempPath("modes.rec");
  EXPECT_FALSE(DBFILE(path, DBFILE::readExisting, nullptr).IsOpen());
  EXPECT_FALSE(std::filesystem::exists(path));
  {
    DBFILE file(path, DBFILE::openOrCreate, nullptr);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.PartCount, 0);  // created
  }
  WriteBytes(path, "content");
  {
    // Opening doesn't look at the content: seven bytes that are no record file open as well. Until
    // DBF_ReadHeader runs, PartCount only tells a file that was found (1) from one just created
    // (0).
    DBFILE file(path, DBFILE::openOrCreate, nullptr);
    EXPECT_EQ(file.PartCount, 1);  // opened
    EXPECT_EQ(file.GetFile()->GetLength(), 7);
  }
  DBFILE file(path, DBFILE::create, nullptr);
  EXPECT_EQ(file.GetFile()->GetLength(), 0);
}

// A refused version word also closes the file, while corrupt header data leaves it open; both
// answer 0 and show one box.
TEST_F(RecordFileTest, HeadersTheFileCannotHoldAreRefused) {
  const std::string good = Fixture("recfile-three-parts.bin");
  struct Case {
    const char* what;
    std::size_t at;  // where the 32-bit value goes; SIZE_MAX: cut the file
    std::int32_t value;
    unsigned message;
    bool staysOpen;
  };
  // The version word has only two bytes, so its cases put 3 in the upper half to keep the part
  // count that follows it. A last part at 556 leaves two of the 558 bytes, too few for a link. 200
  // parts would need 800 bytes for links alone, and 480 follow the header.
  const Case cases[] = {
      {"version word 8", 0, 8 | (3 << 16), 7014, false},
      {"negative version word", 0, 0xFFFF | (3 << 16), 7014, false},
      {"first part beyond the end", 6, 5000, 7015, true},
      {"last part beyond the end", 10, 556, 7015, true},
      {"negative first part", 6, -4, 7015, true},
      {"part count beyond what the file holds", 2, 200, 7015, true},
      {"negative part count", 2, -1, 7015, true},
      {"file shorter than the header", SIZE_MAX, 40, 7015, true},
  };
  for (const Case& c : cases) {
    MessageBoxScript::Clear();
    std::string bytes = good;
    if (c.at == SIZE_MAX)
      bytes.resize(c.value);
    else
      PutI32(bytes, c.at, c.value);
    const std::string path = TempPath("bad.rec");
    WriteBytes(path, bytes);
    DBFILE file(path, DBFILE::readExisting, nullptr);
    EXPECT_EQ(file.DBF_ReadHeader(), 0) << c.what;
    EXPECT_EQ(file.IsOpen(), c.staysOpen) << c.what;
    std::string text = OnlyBoxText();
    // The version text goes on after these words, so only its start is compared.
    if (c.message == 7014)
      EXPECT_EQ(text.rfind("File version ", 0), 0u) << c.what << ": " << text;
    else
      EXPECT_EQ(text, "This file's header data is corrupt, so it can't be loaded.") << c.what;
  }
  auto shown = MessageBoxScript::Shown();
  EXPECT_EQ(shown.back().caption, "Lumaform 7");
}

TEST_F(RecordFileTest, VersionWordZeroIsReadButFailsTheIntegrityCheck) {
  std::string bytes = Fixture("recfile-three-parts.bin");
  bytes[0] = 0;
  const std::string path = TempPath("zero.rec");
  WriteBytes(path, bytes);
  DBFILE file(path, DBFILE::readExisting, nullptr);
  EXPECT_EQ(file.DBF_ReadHeader(), 1);
  EXPECT_FALSE(file.CheckIntegrity());
  // Reaching the last part shows that the links were good and the version word alone failed the
  // check.
  EXPECT_EQ(file.CurPart, 398);  // the walk went through the chain
  EXPECT_EQ(file.GetFile()->Tell(), 0);
}

TEST_F(RecordFileTest, DataStartBeyondTheEndFallsBack) {
  // 3442 bytes of picture in front of the record file make 4000 bytes.
  std::string bytes = std::string(3442, 'P') + Fixture("recfile-three-parts.bin");
  const std::string path = TempPath("snap.rec");
  WriteBytes(path, bytes);
  DBFILE file(path, DBFILE::readExisting, nullptr);
  file.DataStart = 5000;
  file.FallbackDataStart = 3442;
  ASSERT_EQ(file.DBF_ReadHeader(), 1);
  EXPECT_EQ(file.DataStart, 3442);
  EXPECT_EQ(file.PartCount, 3);
  // Part offsets count from DataStart: 78 here is byte 3520 of the file.
  EXPECT_EQ(file.NextPart(), 78);
  CBaseGraphic header;
  EXPECT_EQ(LoadHeader(header, file, 0), 0);
  EXPECT_STREQ(header.Name, "Letter A");
}

// A link must lead to a later part that fits in the file, or be below the header size to end the
// chain. With -100 the chain ends after two parts although the count says 3, and CheckIntegrity
// still accepts it.
TEST_F(RecordFileTest, DamagedLinksThrowInsteadOfWalkingInCircles) {
  struct Case {
    const char* what;
    std::size_t at;
    std::int32_t link;
    bool damaged;
  };
  const Case cases[] = {
      {"link back to the first part", 238, 78, true},
      {"part linked to itself", 238, 238, true},
      {"link beyond the end", 238, 556, true},
      {"negative link", 238, -100, false},
  };
  for (const Case& c : cases) {
    std::string bytes = Fixture("recfile-three-parts.bin");
    PutI32(bytes, c.at, c.link);
    const std::string path = TempPath("links.rec");
    WriteBytes(path, bytes);
    DBFILE file(path, DBFILE::readExisting, nullptr);
    ASSERT_EQ(file.DBF_ReadHeader(), 1);
    EXPECT_EQ(file.CheckIntegrity(), !c.damaged) << c.what;
    // The integrity check has moved along the chain, so the walk is started over.
    file.DBF_ReadHeader();
    EXPECT_EQ(file.NextPart(), 78);
    EXPECT_EQ(file.NextPart(), 238);
    if (!c.damaged) {
      // Below the header size: the end of the chain.
      EXPECT_EQ(file.NextPart(), 238) << c.what;
    } else {
      EXPECT_THROW(file.NextPart(), CFileFormatError) << c.what;
    }
    EXPECT_THROW(file.SeekPart(5000), CFileFormatError);
  }
}

TEST_F(RecordFileTest, TitleOfFortyCharactersHasNoTerminatorInTheFile) {
  const std::string path = TempPath("title.rec");
  PageEditor editor;
  std::string forty(40, 'T');
  std::strcpy(editor.title, forty.c_str());
  {
    DBFILE file(path, DBFILE::create, &editor);
    file.InitNew();
    file.Close();
  }
  // The title fills bytes 18 to 57; the zero at 58 is the first byte of the width, which the
  // editor left at 0.
  EXPECT_EQ(ReadBytes(path).substr(18, 41), forty + std::string(1, '\0'));  // then the width
  PageEditor reader;
  // Filled with 'x' so that the terminator has to come from reading the header; a zeroed array
  // would hide a missing one.
  std::memset(reader.title, 'x', sizeof reader.title);
  DBFILE file(path, DBFILE::readExisting, &reader);
  ASSERT_EQ(file.DBF_ReadHeader(), 1);
  EXPECT_EQ(std::string(reader.title), forty);
  EXPECT_EQ(ReadRecordFileTitle(path), forty);
  EXPECT_EQ(ReadRecordFileTitle(TempPath("missing.rec")), std::string());
}

TEST_F(RecordFileTest, SelfLinkWarnsAndFreeBlockRefusesToAppend) {
  const std::string path = TempPath("warn.rec");
  DBFILE file(path, DBFILE::create, nullptr);
  file.InitNew();
  // Writes the link at offset 74 with the value 74, so it points at itself.
  file.SetPtr(74, 74);
  EXPECT_EQ(OnlyBoxText(), "Internal Error! Circular object linking when writing file.");
  EXPECT_EQ(MessageBoxScript::Shown().front().style & MB_ICONMASK, MB_ICONWARNING);

  Graphic a("A", 1, 0);
  // A free block other than 0 makes Append answer 0 before it changes the file's length or the
  // count.
  file.FreeBlock = 1;
  std::int64_t length = file.GetFile()->GetLength();
  EXPECT_EQ(file.Append(&a), 0);
  EXPECT_EQ(file.GetFile()->GetLength(), length);
  EXPECT_EQ(file.PartCount, 0);
  file.CloseNoWrite();
}

// Unlike a writer that throws, one that answers 0 keeps its place: the part is counted and linked,
// and the file is the 78-byte header plus a bare four-byte link, 82 bytes.
TEST_F(RecordFileTest, FailedWriterLeavesItsPartInTheChain) {
  const std::string path = TempPath("failed.rec");
  DBFILE file(path, DBFILE::create, nullptr);
  file.InitNew();
  CBaseGraphic silent;  // the base writers write nothing and answer 0
  EXPECT_EQ(file.Append(&silent), 0);
  EXPECT_EQ(file.PartCount, 1);
  EXPECT_EQ(file.FirstPart, 78);
  file.Close();
  EXPECT_EQ(ReadBytes(path).size(), 82u);
}

}  // namespace
