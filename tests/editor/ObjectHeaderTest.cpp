/*
 * Checks that object headers of file versions 4 to 7, and their archive forms, load into a
 * CBaseGraphic and are written back as the same bytes. Tables of cases name a fixture and the
 * values it holds; a test loads the fixture, compares the fields, writes the header again and
 * compares the bytes. Damaged headers are made by patching or cutting fixture bytes in memory and
 * putting them on disk through BytesFile. Message boxes are scripted, so a test can choose the
 * answer to a question and also prove that none was asked.
 */
#include "graphics/records/ObjectHeader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "document/dbfile.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/records/ObjectHeaderArchive.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "tests/support/TestPaths.h"

namespace {

// LUMAFORM_DATA must be set, because the result of getenv goes into the path unchecked.
std::string TempPath(const std::string& name) {
  return (std::filesystem::path(std::getenv("LUMAFORM_DATA")) / name).string();
}

std::string FixturePath(const std::string& name) {
  return FixturesFolder() + "/" + name;
}

// Binary mode keeps line-end bytes as they are, which the byte comparisons depend on. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before a
// caller opens the file.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file holding the bytes, opened for reading at position 0.
struct BytesFile {
  // The bytes are written before the file is opened, since readExisting needs it to exist. Objects
  // with the same name reuse one path, each replacing the earlier contents.
  explicit BytesFile(const std::string& bytes, const std::string& name = "header.bin")
      : path(TempPath(name)) {
    WriteBytes(path, bytes);
    file.OpenRecordFile(path, DBFILE::readExisting, nullptr);
  }
  std::string path;
  DBFILE file;
};

// What every fixture holds: x 1.5, y 2.25, w 3, h 4, initrect (0, 4, 3, 0),
// scale 1, xscale 1.25, rotation 0.5, hslant 0.125 (12 little-endian f32).
void ExpectPlacement(const CBaseGraphic& g) {
  // Exact comparison works because each of these values has an exact binary form.
  EXPECT_EQ(g.Org.x, 1.5f);
  EXPECT_EQ(g.Org.y, 2.25f);
  EXPECT_EQ(g.Size.cx, 3);
  EXPECT_EQ(g.Size.cy, 4);
  EXPECT_EQ(g.Actual.left, 0);
  EXPECT_EQ(g.Actual.top, 4);
  EXPECT_EQ(g.Actual.right, 3);
  EXPECT_EQ(g.Actual.bottom, 0);
  EXPECT_EQ(g.scale, 1);
  EXPECT_EQ(g.xScale, 1.25f);
  EXPECT_EQ(g.Rotation, 0.5f);
  EXPECT_EQ(g.Italic, 0.125f);
}

// Where a version does not store a field, the entry gives what the header must hold after loading:
// version 4 has no vslant, so it expects the 0 set beforehand.
struct FileCase {
  const char* fixture;
  LONG fileVersion;
  // LoadHeader returns this count; the header itself does not keep it.
  LONG count;
  const char* name;
  // Compared only up to version 5, as later records have no palette byte.
  BYTE palette;
  DWORD type;
  DWORD type2;
  float vslant;
  // Read as unsigned, so the bytes FF FF give 65535 and not -1.
  DWORD owner;
};

// object-header-v4.bin (156 bytes): i32 count 12; "Letter A" NUL-padded to
// 100 bytes; the 12 placement floats; palette index 3; u16 type 0x8001;
// marker BB.
// object-header-v5.bin (79 bytes): BB; i32 count 7; i32 name length 9;
// "Letter A\0"; the 12 floats; f32 vslant 0.0625; palette index 2; u32 type
// 0x00010001; u32 type2 0x10000000.
// object-header-v6.bin (80 bytes): as version 5 without the palette byte,
// then u16 owner id FF FF.
// object-header-v7.bin (76 bytes): BB; count 9; length 5; "Face\0"; the 12
// floats; vslant -0.25; type 2; type2 0x100; owner id 42.
const FileCase kFileCases[] = {
    {"object-header-v4.bin", 4, 12, "Letter A", 3, 0x8001, 0, 0, 0},
    {"object-header-v5.bin", 5, 7, "Letter A", 2, 0x00010001, 0x10000000, 0.0625f, 0},
    {"object-header-v6.bin", 6, 7, "Letter A", 0, 0x00010001, 0x10000000, 0.0625f, 65535},
    {"object-header-v7.bin", 7, 9, "Face", 0, 2, 0x100, -0.25f, 42},
};

class ObjectHeaderTest : public ::testing::Test {
 protected:
  // Clearing before and after each test keeps unused answers and recorded boxes from reaching the
  // next one.
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
};

TEST_F(ObjectHeaderTest, LayoutFileHeadersReadAndWriteByteForByte) {
  for (const FileCase& c : kFileCases) {
    SCOPED_TRACE(c.fixture);
    DBFILE in(FixturePath(c.fixture), DBFILE::readExisting, nullptr);
    CBaseGraphic header;
    header.FileVersion = c.fileVersion;
    header.Type2 = 0xDEAD;  // the version-4 record clears it
    // Versions without a vslant leave Shear alone, so it needs a known value for the comparison.
    header.Shear = 0;
    EXPECT_EQ(LoadHeader(header, in, 1), c.count);
    // The record must be used up exactly, including the marker that ends version 4.
    EXPECT_TRUE(in.GetFile()->Eof());
    EXPECT_STREQ(header.Name, c.name);
    ExpectPlacement(header);
    if (c.fileVersion <= 5) {
      EXPECT_EQ(header.ObjType, c.palette);
    }
    EXPECT_EQ(header.Type, c.type);
    EXPECT_EQ(header.Type2, c.type2);
    EXPECT_EQ(header.Shear, c.vslant);
    EXPECT_EQ(header.dwOwnerID, c.owner);

    const std::string path = TempPath("written.bin");
    {
      // The inner block closes the output before its bytes are read back. Version 7 goes through
      // WriteHeader6 as well, since both versions share one byte layout.
      DBFILE out(path, DBFILE::create, nullptr);
      bool ok = c.fileVersion == 4   ? WriteHeader4(header, out, c.count)
                : c.fileVersion == 5 ? WriteHeader5(header, out, c.count)
                                     : WriteHeader6(header, out, c.count);
      EXPECT_TRUE(ok);
      out.CloseNoWrite();
    }
    EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath(c.fixture)));
  }
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(ObjectHeaderTest, VersionFourKeepsSixteenTypeBitsAndNinetyNineNameCharacters) {
  CBaseGraphic header;
  // The record has 16 bits for the type, so 0xABCD8001 comes back as 0x8001.
  header.Type = 0xABCD8001;
  // The name field has 100 bytes and the last is kept for the terminator, so 99 of the 150
  // characters survive.
  std::string longName(150, 'n');
  header.SetName(longName.c_str());
  const std::string path = TempPath("v4.bin");
  {
    DBFILE out(path, DBFILE::create, nullptr);
    WriteHeader4(header, out, 1);
    out.CloseNoWrite();
  }
  DBFILE in(path, DBFILE::readExisting, nullptr);
  CBaseGraphic back;
  // A nonzero start shows that loading version 4 clears Type2 and does not merely skip it.
  back.Type2 = 5;
  EXPECT_EQ(LoadHeader(back, in, 0), 1);
  EXPECT_EQ(back.Type, 0x00008001u);
  EXPECT_EQ(back.Type2, 0u);
  EXPECT_EQ(std::string(back.Name), std::string(99, 'n'));
}

TEST_F(ObjectHeaderTest, CorruptObjectsAskOrStop) {
  std::string v5 = ReadBytes(FixturePath("object-header-v5.bin"));
  std::string v4 = ReadBytes(FixturePath("object-header-v4.bin"));
  // Takes the bytes by value, so each case damages its own copy and the fixture string stays
  // whole.
  auto withByte = [](std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
  };
  // The name length sits at offset 5, after the marker and the four count bytes, lowest byte
  // first: 301 becomes 2D 01 00 00 and -1 becomes four FF bytes.
  auto withLength = [](std::string bytes, std::int32_t length) {
    for (int i = 0; i < 4; ++i)
      bytes[5 + i] = static_cast<char>(static_cast<std::uint32_t>(length) >> (8 * i));
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    LONG fileVersion;
    std::int64_t positionAfter;  // with ask 0
  };
  // The position shows which check stopped the load. From version 5 on the marker comes first, so
  // a bad one stops at 1; in version 4 it is the last byte, giving 156. A bad name length stops at
  // 9, before any name byte is read. 200 is refused because the file has only 79 bytes.
  const Case cases[] = {
      {"version 5 marker BC", withByte(v5, 0, '\xBC'), 5, 1},
      {"version 4 marker BC", withByte(v4, 155, '\xBC'), 4, 156},
      {"name length 301", withLength(v5, 301), 5, 9},
      {"negative name length", withLength(v5, -1), 6, 9},
      {"name length beyond the file", withLength(v5, 200), 7, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BytesFile f(c.bytes, "corrupt.lyt");
    CBaseGraphic header;
    header.FileVersion = c.fileVersion;
    // With 0 as the last argument, corruption gives -1 without asking.
    EXPECT_EQ(LoadHeader(header, f.file, 0), -1);
    EXPECT_EQ(f.file.GetFile()->Tell(), c.positionAfter);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    for (int answer : {IDYES, IDNO}) {
      MessageBoxScript::Clear();
      MessageBoxScript::Push(answer);
      // The load before this one moved the position, so each answer starts again from the header's
      // first byte.
      f.file.GetFile()->Seek(0, CBinFile::begin);
      // Yes gives 0, which lets the caller go on with the rest of the file; No gives -1, as if
      // nothing had been asked.
      EXPECT_EQ(LoadHeader(header, f.file, 1), answer == IDYES ? 0 : -1);
      auto shown = MessageBoxScript::Shown();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, "Sorry, an object in the file '" + f.path +
                                   "' is corrupt. Do you want to continue loading the rest of "
                                   "the file?");
      EXPECT_EQ(shown[0].buttons, (std::vector<int>{IDYES, IDNO}));
    }
    // The next case begins by expecting that no box was shown.
    MessageBoxScript::Clear();
  }
}

TEST_F(ObjectHeaderTest, TruncatedHeadersThrow) {
  for (const FileCase& c : kFileCases) {
    std::string bytes = ReadBytes(FixturePath(c.fixture));
    // A cut at 3 ends inside the count. Dropping the last byte loses the marker in version 4 and
    // the high byte of the final field in the others. Both must throw, even though asking is
    // allowed.
    for (std::size_t cut : {std::size_t{3}, bytes.size() - 1}) {
      BytesFile f(bytes.substr(0, cut));
      CBaseGraphic header;
      header.FileVersion = c.fileVersion;
      EXPECT_THROW(LoadHeader(header, f.file, 1), CFileFormatError) << c.fixture << " " << cut;
    }
  }
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(ObjectHeaderTest, ProbesTestPlausibilityAndLeaveThePositionAlone) {
  std::string v4 = ReadBytes(FixturePath("object-header-v4.bin"));
  std::string v6 = ReadBytes(FixturePath("object-header-v6.bin"));
  // Writes lowest byte first, so 99999 (0x1869F) becomes 9F 86 01 00.
  auto put32 = [](std::string bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
    return bytes;
  };
  auto putByte = [](std::string bytes, std::size_t at, char v) {
    bytes[at] = v;
    return bytes;
  };
  // Version 4: name at 4, scale at 136, xscale at 140. Version 6: count at
  // 1, name at 9.
  struct Case {
    const char* what;
    std::string bytes;
    bool v6;
    bool found;
  };
  // Pairs of cases mark the limits: name bytes pass up to 0x80 and counts up to 99999. 0xBF800000
  // is -1.0 as a float. A version 4 name that fills all 100 bytes has no terminator and is
  // refused.
  const Case cases[] = {
      {"v4 fixture", v4, false, true},
      {"v4 name byte 0x80", putByte(v4, 5, '\x80'), false, true},
      {"v4 name byte 0x81", putByte(v4, 5, '\x81'), false, false},
      {"v4 count 99999", put32(v4, 0, 99999), false, true},
      {"v4 count 100000", put32(v4, 0, 100000), false, false},
      {"v4 count 0", put32(v4, 0, 0), false, false},
      {"v4 scale 0", put32(v4, 136, 0), false, false},
      {"v4 xscale negative", put32(v4, 140, 0xBF800000), false, false},
      {"v4 name of 100 characters", v4.substr(0, 4) + std::string(100, 'a') + v4.substr(104), false,
       false},
      {"v4 wrong marker", putByte(v4, 155, 0), false, false},
      {"v4 cut short", v4.substr(0, 155), false, false},
      {"v6 fixture", v6, true, true},
      {"v6 name byte 0x81", putByte(v6, 9, '\x81'), true, false},
      {"v6 count 100000", put32(v6, 1, 100000), true, false},
      {"v6 negative count", put32(v6, 1, 0xFFFFFFFF), true, false},
      {"v6 name length 301", put32(v6, 5, 301), true, false},
      {"v6 name length beyond the file", put32(v6, 5, 250), true, false},
      {"v6 wrong marker", putByte(v6, 0, 'x'), true, false},
      {"v6 cut short", v6.substr(0, 8), true, false},
  };
  for (const Case& c : cases) {
    // Three bytes in front make the probe start at 3, so it must work from the current position
    // and return there, not to the start of the file.
    BytesFile f(std::string("pad") + c.bytes);
    f.file.GetFile()->Seek(3, CBinFile::begin);
    CBaseGraphic header;
    bool found = c.v6 ? ProbeHeader6(header, f.file) : ProbeHeader4(header, f.file);
    EXPECT_EQ(found, c.found) << c.what;
    EXPECT_EQ(f.file.GetFile()->Tell(), 3) << c.what;
  }
}

// The stored owner id has 16 bits. Cutting 70000 down would give 4464, which could name a
// different owner, so saving throws instead.
TEST_F(ObjectHeaderTest, OwnerIdsAboveSixteenBitsAreReportedWhenSaving) {
  CBaseGraphic header;
  header.SetName("Letter");
  header.dwOwnerID = 70000;
  const std::string path = TempPath("owner.bin");
  DBFILE out(path, DBFILE::create, nullptr);
  try {
    WriteHeader6(header, out, 1);
    FAIL() << "an owner id of 70000 was written into 16 bits";
  } catch (const CFileFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("70000"), std::string::npos);
  }
  // The range check must come before the first write, or a rejected header would leave a partial
  // record in the file.
  EXPECT_EQ(out.GetFile()->GetLength(), 0);   // nothing of the header was written
  EXPECT_TRUE(WriteHeader5(header, out, 1));  // version 5 has no owner id

  CArchive ar(CArchive::store);
  EXPECT_THROW(SerializeHeader7(header, ar), CFileFormatError);
  // 65535 is the largest id that fits, so it must pass.
  header.dwOwnerID = 65535;
  EXPECT_NO_THROW(SerializeHeader6(header, ar));
}

struct ArchiveCase {
  const char* fixture;
  // One function serves both directions: it loads or stores depending on how the archive was made.
  void (*serialize)(CBaseGraphic&, CArchive&);
  const char* name;
  BYTE palette;
  DWORD type;
  DWORD type2;
  float vslant;
  DWORD owner;
};

// object-header-archive-old.bin (151 bytes): "Letter A" NUL-padded to 100
// bytes; the 12 floats; palette index 3; u16 type 0x8001.
// object-header-archive-v5.bin (361 bytes): "Letter A" padded to 300; the 12
// floats; palette index 2; u32 type 0x00010001; u32 type2 0x10000000; f32
// vslant 0.0625.
// object-header-archive-v6.bin (362 bytes): the name (300); the 12 floats;
// type 0x00010001; type2 0x10000000; vslant 0.0625; u16 owner id FF FF.
// object-header-archive-v7.bin (362 bytes): "Face" padded to 300; the 12
// floats; type 2; type2 0x100; vslant -0.25; owner id 42.
const ArchiveCase kArchiveCases[] = {
    {"object-header-archive-old.bin", &SerializeHeaderOld, "Letter A", 3, 0x8001, 0x77, 0, 0},
    {"object-header-archive-v5.bin", &SerializeHeader5, "Letter A", 2, 0x00010001, 0x10000000,
     0.0625f, 0},
    {"object-header-archive-v6.bin", &SerializeHeader6, "Letter A", 0, 0x00010001, 0x10000000,
     0.0625f, 65535},
    {"object-header-archive-v7.bin", &SerializeHeader7, "Face", 0, 2, 0x100, -0.25f, 42},
};

TEST_F(ObjectHeaderTest, ArchiveFormsReadAndWriteByteForByte) {
  for (const ArchiveCase& c : kArchiveCases) {
    SCOPED_TRACE(c.fixture);
    std::string bytes = ReadBytes(FixturePath(c.fixture));
    CArchive in(bytes.data(), bytes.size());
    CBaseGraphic header;
    // The old form stores no Type2 and must leave this value alone, unlike the version 4 file
    // record, which clears it.
    header.Type2 = 0x77;
    header.Shear = 0;
    c.serialize(header, in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_STREQ(header.Name, c.name);
    ExpectPlacement(header);
    EXPECT_EQ(header.ObjType, c.palette);
    EXPECT_EQ(header.Type, c.type);
    EXPECT_EQ(header.Type2, c.type2);
    EXPECT_EQ(header.Shear, c.vslant);
    EXPECT_EQ(header.dwOwnerID, c.owner);

    // The header just loaded is stored again through the same function, so a field lost on the way
    // in shows up as a byte difference.
    CArchive out(CArchive::store);
    c.serialize(header, out);
    EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), bytes);

    // One byte too few must throw. Here it is the archive's own exception, not the
    // CFileFormatError of the file forms.
    CArchive shortIn(bytes.data(), bytes.size() - 1);
    EXPECT_THROW(c.serialize(header, shortIn), CArchiveException);
  }
}

TEST_F(ObjectHeaderTest, OldArchiveFormAfterItsFirstByte) {
  std::string bytes = ReadBytes(FixturePath("object-header-archive-old.bin"));
  // The archive starts at the second byte, as for a caller that has already read the first and
  // hands it over separately.
  CArchive in(bytes.data() + 1, bytes.size() - 1);
  CBaseGraphic header;
  // 'A' is passed in place of the real 'L', so the name "Aetter A" proves that the byte handed
  // over is used.
  LoadHeaderArchive(header, in, 'A');
  EXPECT_STREQ(header.Name, "Aetter A");
  ExpectPlacement(header);
  EXPECT_EQ(header.Type, 0x8001u);
  // The remaining 150 bytes are used up exactly, so the byte handed over counts towards the 100 of
  // the name field.
  EXPECT_EQ(in.BytesLeft(), 0u);
}

}  // namespace
