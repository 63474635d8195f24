// Element runs in files: raw and packed runs written and read back, the
// empty run, and counts the file cannot hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "exchange/BinFile.h"
#include "exchange/FileFormatError.h"
#include "geometry/veclist.h"

namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::path(std::getenv("LUMAFORM_DATA")) / name).string();
}

// A start, three lines and an arc with flag bits above the low 16.
void FillLoop(VECLIST& list) {
  list.AddVec(VEC(VT_START | VT_NEWCOLOR, 0, 0));
  list.AddVec(VEC(VT_LINE, 2, 0));
  list.AddVec(VEC(VT_LINE, 2, 1));
  list.AddVec(VEC(VT_LINE, 1, 1));
  VEC arc;
  arc.SetArc(FPOINT(0, 0), FPOINT(0.5f, 0.5f), -1.25, VT_END | VT_CW);
  list.AddVec(arc);
}

void ExpectSameRecords(VECLIST& a, VECLIST& b, bool lowFlagsOnly) {
  ASSERT_EQ(a.GetCount(), b.GetCount());
  for (VEC *x = a.GetFirst(), *y = b.GetFirst(); x; x = a.GetNext(x), y = b.GetNext(y)) {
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
    EXPECT_EQ(empty.WriteVecsL(*out), 0);
    EXPECT_EQ(out->GetLength(), 0);
    VECLIST one;
    one.AddVec(VEC(VT_START, 1, 1));
    one.WriteVecsL(*out);
    CBinFile::Close(out);
  }
  for (LONG count : {2L, -1L, 0x7FFFFFFFL}) {
    SCOPED_TRACE(count);
    std::unique_ptr<CBinFile> in = CBinFile::Open(path, 0);
    VECLIST read;
    EXPECT_THROW(read.ReadVecs(*in, count), CFileFormatError);
    EXPECT_THROW(read.ReadPackedVecs(*in, count), CFileFormatError);
    EXPECT_EQ(read.GetCount(), 0);
    EXPECT_EQ(in->Tell(), 0);
    CBinFile::Close(in);
  }
}

}  // namespace
