// Element runs in files: raw and packed layout runs written and read back,
// the empty run and counts the file cannot hold; the runs byte for byte
// against the hand-made images of tests/fixtures/fontruns (see
// make_fixtures.py there); the variable and fixed font runs from files and
// from memory, the bits each keeps, and runs cut short.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "geometry/forms/FontRun.h"
#include "geometry/veclist.h"
#include "tests/support/FileBytes.h"

namespace {

// A start, three lines and an arc with flag bits above the low 16: the list
// that the layout-run fixtures hold.
void FillLoop(VECLIST& list) {
  list.AddVec(VEC(VT_START | VT_NEWCOLOR, 0, 0));
  list.AddVec(VEC(VT_LINE, 2, 0));
  list.AddVec(VEC(VT_LINE, 2, 1));
  list.AddVec(VEC(VT_LINE, 1, 1));
  VEC arc;
  // A half turn would join (1, 1) to (0, 0) about this centre. The sweep of -1.25 can come back
  // only if the run stores the sweep itself instead of working it out from the points.
  arc.SetArc(FPOINT(0, 0), FPOINT(0.5f, 0.5f), -1.25, VT_END | VT_CW);
  list.AddVec(arc);
}

// Walks both lists in step. The count is asserted first because the loop tests only x, and a
// shorter b would leave y null.
void ExpectSameRecords(VECLIST& a, VECLIST& b, bool lowFlagsOnly) {
  ASSERT_EQ(a.GetCount(), b.GetCount());
  for (VEC *x = a.GetFirst(), *y = b.GetFirst(); x; x = a.GetNext(x), y = b.GetNext(y)) {
    // Works on a copy, so masking the flags leaves the source list as it was.
    VEC expected = *x;
    if (lowFlagsOnly) expected.flags &= 0xFFFF;
    BYTE want[VEC::kStoredSize], got[VEC::kStoredSize];
    expected.ToBytes(want);
    y->ToBytes(got);
    EXPECT_EQ(std::memcmp(want, got, sizeof want), 0);
  }
}

TEST(VeclistFiles, RawAndPackedRunsReadBackTheirElements) {
  for (bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "raw");
    const std::string path = TempPath(packed ? "packed.bin" : "raw.bin");
    VECLIST list;
    FillLoop(list);
    {
      std::unique_ptr<CBinFile> out = CBinFile::Open(path, CBinFile::kOpenCreate);
      EXPECT_EQ(packed ? list.WritePackedVecs(*out) : list.WriteVecsL(*out), 5);
      // The run has no header: five raw records take 140 bytes and five packed ones 130. The two
      // bytes saved per record are the upper half of the flags.
      EXPECT_EQ(out->GetLength(), 5 * (packed ? 26 : 28));
      CBinFile::Close(out);
    }
    std::unique_ptr<CBinFile> in = CBinFile::Open(path, 0);
    VECLIST read;
    EXPECT_EQ(packed ? read.ReadPackedVecs(*in, 5) : read.ReadVecs(*in, 5), 5);
    ExpectSameRecords(list, read, packed);
    CBinFile::Close(in);
  }
}

TEST(VeclistFiles, EmptyRunsAndCountsBeyondTheFile) {
  const std::string path = TempPath("short-run.bin");
  VECLIST empty;
  {
    std::unique_ptr<CBinFile> out = CBinFile::Open(path, CBinFile::kOpenCreate);
    // An empty run writes nothing, not even a count, so whoever reads a run must know its length
    // from elsewhere.
    EXPECT_EQ(empty.WriteVecsL(*out), 0);
    EXPECT_EQ(out->GetLength(), 0);
    VECLIST one;
    one.AddVec(VEC(VT_START, 1, 1));
    one.WriteVecsL(*out);
    CBinFile::Close(out);
  }
  // The file holds one 28-byte record. Two records do not fit, -1 is no count at all, and
  // 0x7FFFFFFF times the record size would overflow 32-bit arithmetic, so a bounds check must not
  // be fooled by a wrapped product.
  for (LONG count : {2L, -1L, 0x7FFFFFFFL}) {
    SCOPED_TRACE(count);
    std::unique_ptr<CBinFile> in = CBinFile::Open(path, 0);
    VECLIST read;
    EXPECT_THROW(read.ReadVecs(*in, count), CFileFormatError);
    EXPECT_THROW(read.ReadPackedVecs(*in, count), CFileFormatError);
    EXPECT_EQ(read.GetCount(), 0);
    // The count is refused before anything is read, so the position has not moved after either
    // reader.
    EXPECT_EQ(in->Tell(), 0);
    CBinFile::Close(in);
  }
}

std::vector<BYTE> AsBytes(const std::string& text) {
  return std::vector<BYTE>(text.begin(), text.end());
}

std::vector<BYTE> Fixture(const std::string& name) {
  return AsBytes(ReadFixture("fontruns/" + name));
}

std::string WriteTempBytes(const std::string& name, const std::vector<BYTE>& bytes) {
  // Built from iterators and not from a C string, so zero bytes inside the run do not cut it
  // short.
  return WriteTemp(name, std::string(bytes.begin(), bytes.end()));
}

// The font run version for one test.
class ScopedFontRunVersion {
 public:
  explicit ScopedFontRunVersion(int version) : old_(VECLIST::GetFontRunVersion()) {
    VECLIST::SetFontRunVersion(version);
  }
  ~ScopedFontRunVersion() { VECLIST::SetFontRunVersion(old_); }

 private:
  int old_;
};

// The list of the variable font-run fixture.
void FillVariable(VECLIST& list) {
  list.AddVec(VEC(VT_START | VTP_EASYWEEDLINEVERT, 1, 0));
  VEC arc;
  // From (1, 0) to (0, 1) the long way round, clockwise. A counter-clockwise quarter turn joins
  // the same two points, so the direction has to survive in the run.
  arc.SetArc(FPOINT(0, 1), FPOINT(0, 0), -kThreeHalfPi, VT_END | VT_CW);
  list.AddVec(arc);
  VEC bez;
  bez.SetBezier(FPOINT(0.5f, 1.5f), FPOINT(1.5f, 1.5f), FPOINT(2, 1));
  // SetBezier takes no flags, so VT_END is ORed in afterwards, which keeps the type bit.
  bez.flags |= VT_END;
  list.AddVec(bez);
  list.AddVec(VEC(VT_NEWPART, 0, 0));
}

// The list of the fixed font-run fixture.
void FillFixed(VECLIST& list) {
  // In thousandths x is 1234.5, halfway between two storable values, so this point shows how the
  // writer drops the excess digit.
  list.AddVec(VEC(VT_START, 1.2345f, -2.5f));
  list.AddVec(VEC(VT_LINE, 3, -2.5f));
  VEC arc;
  arc.SetArc(FPOINT(3, 0.5f), FPOINT(3, -1), kPi, 0);
  list.AddVec(arc);
  VEC bez;
  // The first control point has y 0.5, the height at which the arc before it ends. The fixed run
  // can return only that height, so any other y would not come back.
  bez.SetBezier(FPOINT(3.25f, 0.5f), FPOINT(3.5f, 1.5f), FPOINT(4, 1.5f));
  bez.flags |= VT_END;
  list.AddVec(bez);
}

// Takes the writer as a member pointer, so one helper serves the raw, packed and font runs. The
// file is closed before it is read back, and every call reuses the same name, so creating it must
// discard the earlier contents.
std::vector<BYTE> Written(VECLIST& list, int (VECLIST::*write)(CBinFile&), int expected) {
  const std::string path = TempPath("written.bin");
  std::unique_ptr<CBinFile> out = CBinFile::Open(path, CBinFile::kOpenCreate);
  EXPECT_EQ((list.*write)(*out), expected);
  CBinFile::Close(out);
  return AsBytes(ReadBytes(path));
}

std::vector<VEC> Elements(VECLIST& list) {
  std::vector<VEC> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(*v);
  return out;
}

// Comparing stored bytes is stricter than comparing numbers: 0.0 and -0.0 would count as
// different.
void ExpectSameBytes(const VEC& got, const VEC& want) {
  BYTE a[VEC::kStoredSize], b[VEC::kStoredSize];
  got.ToBytes(a);
  want.ToBytes(b);
  EXPECT_EQ(std::memcmp(a, b, sizeof a), 0) << VEC::Dump(&got, false) << " | "
                                            << VEC::Dump(&want, false);
}

TEST(VeclistFiles, RunsMatchTheirImagesAndPackedFlagsKeepTheLow16Bits) {
  VECLIST list;
  FillLoop(list);
  const std::vector<BYTE> raw = Fixture("raw-loop.bin");
  const std::vector<BYTE> packed = Fixture("packed-loop.bin");
  // Compared with a stored image because a writer and a reader that share the same mistake would
  // still pass a round trip.
  EXPECT_EQ(Written(list, &VECLIST::WriteVecsL, 5), raw);
  EXPECT_EQ(Written(list, &VECLIST::WritePackedVecs, 5), packed);

  std::unique_ptr<CBinFile> in = CBinFile::Open(WriteTempBytes("raw.bin", raw), 0);
  VECLIST fromRaw;
  EXPECT_EQ(fromRaw.ReadVecs(*in, 5), 5);
  CBinFile::Close(in);
  std::vector<VEC> want = Elements(list), got = Elements(fromRaw);
  ASSERT_EQ(got.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) ExpectSameBytes(got[i], want[i]);

  in = CBinFile::Open(WriteTempBytes("packed.bin", packed), 0);
  VECLIST fromPacked;
  EXPECT_EQ(fromPacked.ReadPackedVecs(*in, 5), 5);
  CBinFile::Close(in);
  got = Elements(fromPacked);
  ASSERT_EQ(got.size(), 5u);
  // VT_NEWCOLOR (0x80000) lies above the low 16 bits and is lost; the rest
  // of every record comes back.
  EXPECT_EQ(got[0].flags, VT_START);
  for (std::size_t i = 0; i < 5; ++i) {
    VEC expected = want[i];
    expected.flags &= 0xFFFF;
    ExpectSameBytes(got[i], expected);
  }

  VECLIST empty;
  EXPECT_TRUE(Written(empty, &VECLIST::WriteVecsL, 0).empty());
}

TEST(FontRuns, VariableRunFromFileAndMemory) {
  ScopedFontRunVersion version(kFontRunVariableVersion);
  VECLIST list;
  FillVariable(list);
  const std::vector<BYTE> image = Fixture("fontrun-v10.bin");
  // Elements take only the room their type needs. The start has a flag byte and 8 bytes of
  // payload, the arc 1 + 17, the Bezier 1 + 24 and the part marker just its flag byte: 9 + 18 + 25
  // + 1 = 53.
  ASSERT_EQ(image.size(), 53u);
  EXPECT_EQ(Written(list, &VECLIST::WriteFontRun, 4), image);

  std::unique_ptr<CBinFile> in = CBinFile::Open(WriteTempBytes("v10.bin", image), 0);
  VECLIST fromFile;
  EXPECT_EQ(fromFile.ReadFontRun(*in, 4), 4);
  EXPECT_TRUE(in->Eof());
  CBinFile::Close(in);

  VECLIST fromMemory;
  const BYTE* position = image.data();
  EXPECT_EQ(fromMemory.ReadFontRunFromMemory(&position, image.size(), 4), 4);
  // On success the caller's pointer is moved just past the run, so further data can be read from
  // there.
  EXPECT_EQ(position, image.data() + image.size());

  for (VECLIST* read : {&fromFile, &fromMemory}) {
    SCOPED_TRACE(read == &fromFile ? "file" : "memory");
    std::vector<VEC> got = Elements(*read);
    ASSERT_EQ(got.size(), 4u);
    // Bit 0x8000000 rides on bit 0x8 of the flag byte.
    EXPECT_EQ(got[0].flags, VT_START | VTP_EASYWEEDLINEVERT);
    EXPECT_EQ(got[0].end, FPOINT(1, 0));
    // The 270-degree clockwise arc: its sweep comes back from the direction
    // byte and the two end directions; VT_CW has no room in the byte.
    EXPECT_EQ(got[1].flags, VT_ARC | VT_END);
    EXPECT_EQ(got[1].end, FPOINT(0, 1));
    EXPECT_EQ(got[1].GetCentre(), FPOINT(0, 0));
    EXPECT_NEAR(got[1].GetSweep(), -3 * M_PI / 2, 1e-8);
    EXPECT_EQ(got[2].flags, VT_BEZIER | VT_END);
    EXPECT_EQ(got[2].GetCP1(), FPOINT(0.5f, 1.5f));
    EXPECT_EQ(got[2].GetCP2(), FPOINT(1.5f, 1.5f));
    EXPECT_EQ(got[2].end, FPOINT(2, 1));
    ExpectSameBytes(got[3], VEC(VT_NEWPART, 0, 0));
  }
}

TEST(FontRuns, VariableRunSweepsFollowTheStoredDirection) {
  ScopedFontRunVersion version(kFontRunVariableVersion);
  // The same quarter of a circle both ways round.
  for (double sweep : {kHalfPi, -kThreeHalfPi}) {
    SCOPED_TRACE(sweep);
    VECLIST list;
    list.AddVec(VEC(VT_START, 1, 0));
    VEC arc;
    arc.SetArc(FPOINT(0, 1), FPOINT(0, 0), sweep, VT_END);
    list.AddVec(arc);
    std::vector<BYTE> bytes = Written(list, &VECLIST::WriteFontRun, 2);
    VECLIST back;
    const BYTE* position = bytes.data();
    back.ReadFontRunFromMemory(&position, bytes.size(), 2);
    EXPECT_NEAR(back.GetLast()->GetSweep(), sweep, 1e-8);
  }
}

TEST(FontRuns, FixedRunStoresThousandthsAndKeepsTheCurves) {
  // Version 9 selects the fixed format, in which every element takes 17 bytes whatever its type.
  ScopedFontRunVersion version(9);
  VECLIST list;
  FillFixed(list);
  const std::vector<BYTE> image = Fixture("fontrun-v9.bin");
  ASSERT_EQ(image.size(), 4 * kFixedFontRecordSize);
  EXPECT_EQ(Written(list, &VECLIST::WriteFontRun, 4), image);
  // (1.2345, -2.5) is stored as 1234 and -2500.
  EXPECT_EQ(image[1] | image[2] << 8, 1234);
  // The two bytes combine to 63036 as a plain int; the cast to SHORT turns that into 63036 - 65536
  // = -2500.
  EXPECT_EQ(static_cast<SHORT>(image[3] | image[4] << 8), -2500);

  std::unique_ptr<CBinFile> in = CBinFile::Open(WriteTempBytes("v9.bin", image), 0);
  VECLIST read;
  EXPECT_EQ(read.ReadFontRun(*in, 4), 4);
  CBinFile::Close(in);
  std::vector<VEC> got = Elements(read);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].flags, VT_START);
  // The fourth decimal is gone for good: 1.2345 comes back as 1.234.
  EXPECT_EQ(got[0].end, FPOINT(1.234f, -2.5f));
  EXPECT_EQ(got[2].flags, VT_ARC);
  EXPECT_EQ(got[2].end, FPOINT(3, 0.5f));
  EXPECT_EQ(got[2].GetCentre(), FPOINT(3, -1));
  // The sweep keeps full float precision; in thousandths it would have come back as 3.142.
  EXPECT_EQ(got[2].GetSweep(), static_cast<float>(kPi));
  EXPECT_EQ(got[3].flags, VT_BEZIER | VT_END);
  EXPECT_EQ(got[3].end, FPOINT(4, 1.5f));
  EXPECT_EQ(got[3].GetCP2(), FPOINT(3.5f, 1.5f));
  // The first control point's y has no field: it is put level with the
  // curve's start.
  EXPECT_EQ(got[3].GetCP1(), FPOINT(3.25f, 0.5f));

  // The memory reader reads the same.
  VECLIST fromMemory;
  const BYTE* position = image.data();
  fromMemory.ReadFontRunFromMemory(&position, image.size(), 4);
  std::vector<VEC> again = Elements(fromMemory);
  ASSERT_EQ(again.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) ExpectSameBytes(again[i], got[i]);

  // A coordinate beyond 32.767 has no 16-bit field: the writer refuses.
  VECLIST far;
  // In thousandths 40 becomes 40000, above the 16-bit limit of 32767.
  far.AddVec(VEC(VT_START, 40, 0));
  const std::string path = TempPath("far.bin");
  std::unique_ptr<CBinFile> out = CBinFile::Open(path, CBinFile::kOpenCreate);
  // A try block instead of EXPECT_THROW, so that the message can be checked too; ADD_FAILURE
  // catches the case where nothing is thrown.
  try {
    far.WriteFontRun(*out);
    ADD_FAILURE() << "no error";
  } catch (const CFileFormatError& error) {
    EXPECT_NE(std::string(error.what()).find("end x 40 does not fit a font run"),
              std::string::npos)
        << error.what();
  }
  CBinFile::Close(out);
}

TEST(FontRuns, RunsCutShortFailWithAClearMessageAndAppendNothing) {
  struct Case {
    const char* fixture;
    int version;
    // How many bytes of the fixture remain, while count is the number of elements asked for.
    std::size_t keep;
    LONG count;
    const char* message;
  };
  // The variable run's elements end at bytes 9, 27, 52 and 53. Cut to 30, the third has its flag
  // byte and 2 of its 24 payload bytes. Cut to 3, the run is refused at once, since four elements
  // need at least four flag bytes. Fixed runs are checked as a whole: 4 x 17 = 68 and 5 x 17 = 85.
  const Case cases[] = {
      {"fontrun-v10.bin", 10, 52, 4, "the flag byte of element 4 needs 1 bytes, only 0 are left"},
      {"fontrun-v10.bin", 10, 30, 4, "the payload of element 3 needs 24 bytes, only 2 are left"},
      {"fontrun-v10.bin", 10, 9, 2, "the flag byte of element 2 needs 1 bytes, only 0 are left"},
      {"fontrun-v10.bin", 10, 3, 4, "a font run of 4 vector elements does not fit the 3 bytes left"},
      {"fontrun-v10.bin", 10, 53, -1, "a font run of -1 vector elements does not fit"},
      {"fontrun-v9.bin", 9, 67, 4, "a font run of 4 vector elements does not fit the 67 bytes left"},
      {"fontrun-v9.bin", 9, 68, 5, "a font run of 5 vector elements does not fit the 68 bytes left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " cut to " + std::to_string(c.keep));
    ScopedFontRunVersion version(c.version);
    std::vector<BYTE> bytes = Fixture(c.fixture);
    bytes.resize(c.keep);

    std::unique_ptr<CBinFile> in = CBinFile::Open(WriteTempBytes("short.bin", bytes), 0);
    VECLIST fromFile;
    try {
      fromFile.ReadFontRun(*in, c.count);
      ADD_FAILURE() << "no error";
    } catch (const CFileFormatError& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
      EXPECT_NE(text.find("short.bin"), std::string::npos) << text;
    }
    // All or nothing: in the first case three complete elements come before the failure, and none
    // of them may reach the list.
    EXPECT_EQ(fromFile.GetCount(), 0);
    CBinFile::Close(in);

    VECLIST fromMemory;
    const BYTE* position = bytes.data();
    try {
      fromMemory.ReadFontRunFromMemory(&position, bytes.size(), c.count);
      ADD_FAILURE() << "no error";
    } catch (const CFileFormatError& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
      EXPECT_NE(text.find("font data in memory"), std::string::npos) << text;
    }
    EXPECT_EQ(fromMemory.GetCount(), 0);
    // A failed read leaves the caller's pointer at the start of the run.
    EXPECT_EQ(position, bytes.data());
  }
}

}  // namespace
