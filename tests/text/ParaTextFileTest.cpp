// The paragraph text's binary record: older versions read only the fields
// they had, and damaged records are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "tests/support/FileBytes.h"
#include "text/ParaText.h"

namespace {

struct Bytes {
  std::string b;
  Bytes& U16(std::uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
    return *this;
  }
  Bytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Bytes& F32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    return U32(u);
  }
  Bytes& Raw(std::size_t n) {
    b.append(n, '\0');
    return *this;
  }
};

// A letter record of the version up to its font name, all fields zero.
Bytes& LetterHead(Bytes& b, std::uint16_t version) {
  return b.U16(version).Raw(3 + 6 * 8 + 4 + 9 * 4 + 2 * 4 + 4 + 128);
}

}  // namespace

TEST(ParaTextFileTest, OlderAndDamagedRecords) {
  // Version 1: text, no letters, height, spacing and flags alone.
  {
    Bytes b;
    b.U16(1).U16(3).b += "Hi!";
    b.U32(0).F32(2).F32(1.5f).U32(0x41);
    auto in = CBinFile::Open(WriteTemp("para-v1.bin", b.b), 0);
    CParaText p;
    p.Frame.Columns = 4;
    ASSERT_TRUE(p.Read(*in));
    EXPECT_EQ(p.Text, "Hi!");
    EXPECT_EQ(p.TextHeight, 2.0f);
    EXPECT_EQ(p.Flags, 0u);  // dirty and letter-by-letter drawing cleared
    EXPECT_EQ(p.BeforeSpacing, 1.0f);
    EXPECT_EQ(p.Frame.Columns, 4);
    EXPECT_EQ(in->Remaining(), 0);
  }

  struct Case {
    const char* what;
    Bytes bytes;
    bool throws;
  } cases[] = {
      {"version 9", Bytes().U16(9).U16(0).U32(0), false},
      {"letter version 5", LetterHead(Bytes().U16(8).U16(0).U32(1), 5).Raw(400), false},
      {"negative element count",
       LetterHead(Bytes().U16(8).U16(0).U32(1), 3).Raw(57).U32(0xFFFFFFFF).Raw(300), false},
      {"letter count beyond the file", Bytes().U16(8).U16(0).U32(100000).Raw(400), false},
      {"text beyond the file", Bytes().U16(8).U16(50).Raw(10), true},
      {"elements beyond the file",
       LetterHead(Bytes().U16(8).U16(0).U32(1), 3).Raw(57).U32(1000).Raw(100), true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto in = CBinFile::Open(WriteTemp("para-bad.bin", c.bytes.b), 0);
    CParaText p;
    if (c.throws)
      EXPECT_THROW(p.Read(*in), CFileFormatError);
    else
      EXPECT_FALSE(p.Read(*in));
  }
}

// A text longer than the 16-bit length can say is a failed write, not a
// cut text.
TEST(ParaTextFileTest, OverlongTextFailsTheWrite) {
  const std::string path = TempPath("para-long.bin");
  auto out = CBinFile::Open(path, CBinFile::kOpenCreate);
  CParaText p;
  p.Text.assign(70000, 'x');
  EXPECT_TRUE(p.Write(*out));
  p.Text = "ok";
  EXPECT_FALSE(p.Write(*out));
}

// A version-8 record made by hand, field by field: read and written back
// byte for byte.
TEST(ParaTextFileTest, AVersion8RecordRoundTripsByteForByte) {
  Bytes b;
  b.U16(8).U16(3).b += "A\nb";
  b.U32(0);                                        // letters
  b.F32(2.5f).F32(1.25f).U32(0x10000010).U32(0xCAFE);  // height, spacing, flags, reserved
  b.F32(0.75f).F32(0.5f).F32(12).F32(3);           // before, after, wrap width and height
  b.U32(0x11).U32(0x22);                           // the mapped-onto graphic
  b.U16(3).F32(0.5f).F32(0.25f).F32(0.75f).F32(1).U32(2).F32(0.3f).F32(25).F32(1.5f);
  b.U32(1).U32(3);  // a circle through three points
  const float points[3][2] = {{0, 0}, {10, 10}, {20, 0}};
  for (const auto& p : points) b.U32(VT_LINE).F32(p[0]).F32(p[1]).U32(0).U32(0).Raw(8);
  b.Raw(7 * VEC::kStoredSize);
  const std::string path = WriteTemp("para-v8.bin", b.b);
  auto in = CBinFile::Open(path, 0);
  CParaText p;
  ASSERT_TRUE(p.Read(*in));
  EXPECT_EQ(in->Remaining(), 0);
  CBinFile::Close(in);
  EXPECT_EQ(p.Text, "A\nb");
  EXPECT_EQ(p.Flags, 0x10000010u);
  EXPECT_TRUE(p.IsMapped());
  EXPECT_EQ(p.GetTextMapID().Id2, 0x22u);
  EXPECT_EQ(p.Frame.Columns, 2);
  EXPECT_EQ(p.Frame.FirstLineIndent, 1.5f);
  EXPECT_EQ(p.TextMap.Count, 3);
  EXPECT_EQ(p.TextMap.Elements[1].end.x, 10);
  EXPECT_EQ(p.GetSelStart(), 0);
  EXPECT_EQ(p.SelFirst, -1);
  EXPECT_EQ(p.EndPosition.x, kParaNotSet);

  const std::string again = TempPath("para-v8-again.bin");
  auto out = CBinFile::Open(again, CBinFile::kOpenCreate);
  EXPECT_FALSE(p.Write(*out));
  CBinFile::Close(out);
  EXPECT_EQ(ReadBytes(again), b.b);
}

TEST(ParaTextTest, NewRecordsAndText) {
  const CParaText fresh;
  EXPECT_EQ(fresh.Flags, PT_FLOWED);
  EXPECT_EQ(CParaText(PT_SIMPLE_WRAP).Flags, 0x20010u);
  EXPECT_EQ(fresh.SelFirst, -1);
  EXPECT_EQ(fresh.SelEnd, -1);
  EXPECT_EQ(fresh.LineSpacing, 1.0f);
  EXPECT_EQ(fresh.BeforeSpacing, 1.0f);
  for (float m : {fresh.Margins.left, fresh.Margins.top, fresh.Frame.Margins.right,
                  fresh.Frame.Margins.bottom})
    EXPECT_EQ(m, 0.5f);
  EXPECT_EQ(fresh.Frame.Indent, 25.0f);
  EXPECT_EQ(fresh.Frame.Columns, 1);
  EXPECT_EQ(fresh.Frame.Gutter, 0.5f);
  EXPECT_EQ(fresh.TextMap.Options, 2u);
  EXPECT_FALSE(fresh.IsMapped());

  CParaText p;
  p.SetText("a\r\nb\rc");
  EXPECT_EQ(p.Text, "a\nb\rc");
  EXPECT_TRUE(p.HasFlags(PT_DIRTY));

  CParaText::ClearFlags(nullptr, PT_DIRTY);
  EXPECT_FALSE(CParaText::HasFlags(nullptr, PT_DIRTY));
}
