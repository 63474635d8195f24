// Metafiles as files and records: an EMF written to a file and read back,
// its records enumerated with the object table (and the enumeration ending
// at a record that runs past the end), comments and bitmaps recorded and
// played; WMF bytes with and without the placeable header, their records
// enumerated and checked against the file, and the record names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Metafile.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Records, stores, enumerates and plays metafiles in both the enhanced and the older Windows
// format. Recording and Wmf supply known input, and the callbacks Collect and CollectWmf write
// what each record shows into an object passed through the enumeration's data pointer. The tests
// then compare those lists with the records that were put in. Damaged copies are made by changing
// size bytes at computed offsets, so the layout of the input and those offsets have to change
// together.
struct Seen {
  std::vector<std::uint32_t> types;
  std::vector<std::size_t> tableSizes;
  std::vector<std::vector<std::uint8_t>> comments;
  // A negative value sets no limit; otherwise it is the number of records after which the callback
  // ends the enumeration.
  int stopAfter = -1;
};

int Collect(HDC, HANDLETABLE* table, const ENHMETARECORD* record, int objects, void* data) {
  auto* seen = static_cast<Seen*>(data);
  seen->types.push_back(record->iType);
  seen->tableSizes.push_back(table->objectHandle.size());
  EXPECT_EQ(static_cast<std::size_t>(objects), table->objectHandle.size());
  if (record->iType == EMR_GDICOMMENT) {
    // A comment record holds its type, its record size and its data length in 4 bytes each, so the
    // length is at 8 and the data starts at 12. Taking the length from the record leaves out any
    // padding at its end.
    const std::uint32_t size = EmfU32(*record, 8);
    seen->comments.emplace_back(record->bytes + 12, record->bytes + 12 + size);
  }
  // Non-zero asks for the next record. With stopAfter 2, the first record gives 1 < 2 and goes on,
  // the second gives 2 < 2 and ends it.
  return seen->stopAfter < 0 || static_cast<int>(seen->types.size()) < seen->stopAfter;
}

// A recording of a filled square, a comment and a 2 x 1 bitmap.
HENHMETAFILE Recording() {
  HDC dc = CreateEnhMetaFile(100, 50, 100);
  // A COLORREF is 0x00BBGGRR, so this is red, whereas the bitmap words below are 0x00RRGGBB.
  HBRUSH brush = CreateSolidBrush(0x0000FF);
  HGDIOBJ old = SelectObject(dc, brush);
  // A null pen leaves out the outline, so the rectangle is fill alone.
  HPEN pen = CreatePen(PS_NULL, 0, 0);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Rectangle(dc, 10, 10, 40, 40);
  // Both old objects go back before the deletions, as GDI objects must not be deleted while
  // selected into a DC.
  SelectObject(dc, old);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
  // Five bytes are no multiple of 4, so the test also shows that the exact length survives the
  // record's alignment.
  const BYTE note[] = {'G', 'D', 'I', 'C', 7};
  EXPECT_TRUE(GdiComment(dc, sizeof note, note));
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 1;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  const std::uint32_t bits[2] = {0x000000FF, 0x0000FF00};  // blue, green (0x00RRGGBB)
  // The two pixels are stretched to 20 x 10, so blue covers x 60 to 69 and green x 70 to 79. The
  // result is the number of rows taken, here 1.
  EXPECT_EQ(StretchDIBits(dc, 60, 10, 20, 10, 0, 0, 2, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY), 1);
  // Closing ends the recording and uses up the DC; the caller has to delete the metafile returned.
  return CloseEnhMetaFile(dc);
}

TEST(EnhMetafileFiles, WrittenToAFileAndReadBack) {
  const fs::path folder = FreshTestFolder("metafile");
  HENHMETAFILE metafile = Recording();
  ASSERT_NE(metafile, nullptr);
  const std::string path = (folder / "a.emf").string();
  HENHMETAFILE copy = CopyEnhMetaFile(metafile, path.c_str());
  ASSERT_NE(copy, nullptr);
  HENHMETAFILE back = GetEnhMetaFileA(path.c_str());
  ASSERT_NE(back, nullptr);
  // Without a buffer the call only reports the size needed.
  const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
  EXPECT_EQ(fs::file_size(path), size);
  std::vector<BYTE> a(size), b(size);
  EXPECT_EQ(GetEnhMetaFileBits(metafile, size, a.data()), size);
  EXPECT_EQ(GetEnhMetaFileBits(back, size, b.data()), size);
  EXPECT_EQ(a, b);
  ENHMETAHEADER header;
  EXPECT_EQ(GetEnhMetaFileHeader(back, sizeof header, &header), sizeof header);
  // The signature is the text " EMF" read as a little-endian number.
  EXPECT_EQ(header.dSignature, 0x464D4520u);
  EXPECT_EQ(header.nBytes, size);
  // A path that cannot be written gives no copy and leaves no file.
  errno = 0;
  const std::string bad = (folder / "none" / "b.emf").string();
  EXPECT_EQ(CopyEnhMetaFile(metafile, bad.c_str()), nullptr);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(fs::exists(bad));
  EXPECT_EQ(GetEnhMetaFileA(bad.c_str()), nullptr);
  for (HENHMETAFILE m : {metafile, copy, back}) DeleteEnhMetaFile(m);
}

TEST(EnhMetafileFiles, RecordsComeInOrderWithTheObjectTable) {
  HENHMETAFILE metafile = Recording();
  Seen seen;
  EXPECT_TRUE(EnumEnhMetaFile(nullptr, metafile, &Collect, &seen, nullptr));
  ASSERT_GE(seen.types.size(), 4u);
  EXPECT_EQ(seen.types.front(), EMR_HEADER);
  EXPECT_EQ(seen.types.back(), EMR_EOF);
  // Slot 0 stands for the metafile itself, and the brush and the pen take the other two.
  EXPECT_EQ(seen.tableSizes.front(), 3u);
  ASSERT_EQ(seen.comments.size(), 1u);
  EXPECT_EQ(seen.comments[0], (std::vector<std::uint8_t>{'G', 'D', 'I', 'C', 7}));
  EXPECT_EQ(std::count(seen.types.begin(), seen.types.end(), EMR_STRETCHDIBITS), 1);
  // The callback ends the enumeration.
  Seen stopped;
  stopped.stopAfter = 2;
  EXPECT_FALSE(EnumEnhMetaFile(nullptr, metafile, &Collect, &stopped, nullptr));
  EXPECT_EQ(stopped.types.size(), 2u);

  // A record whose size runs past the end: the records before it come.
  std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  // The header record's own size is at offset 4 and is also where the second record starts. Its
  // two low bytes are enough for a header of this size.
  const std::uint32_t headerSize = bytes[4] | (bytes[5] << 8);
  // Overwrites the low half of the second record's size with 0xFFF0, or 65520 bytes, far more than
  // this small recording holds.
  bytes[headerSize + 4] = 0xF0;
  bytes[headerSize + 5] = 0xFF;
  HENHMETAFILE broken = SetEnhMetaFileBits(bytes.size(), bytes.data());
  // The damaged bytes are still accepted here; the bad size shows only when the enumeration
  // reaches that record.
  ASSERT_NE(broken, nullptr);
  Seen cut;
  EXPECT_FALSE(EnumEnhMetaFile(nullptr, broken, &Collect, &cut, nullptr));
  EXPECT_EQ(cut.types, (std::vector<std::uint32_t>{EMR_HEADER}));
  DeleteEnhMetaFile(broken);
  DeleteEnhMetaFile(metafile);
  // Comments go only into recordings.
  HDC memory = CreateCompatibleDC(nullptr);
  const BYTE one = 1;
  EXPECT_FALSE(GdiComment(memory, 1, &one));
  DeleteDC(memory);
}

TEST(EnhMetafileFiles, RecordedBitmapPlaysBack) {
  HENHMETAFILE metafile = Recording();
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection32(100, 50, &bits);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 100, 50, WHITENESS);
  const RECT all{0, 0, 100, 50};
  // The rectangle has the recording's 100 x 50 size, so the recorded coordinates can be looked up
  // unchanged.
  EXPECT_TRUE(PlayEnhMetaFile(dc, metafile, &all));
  EXPECT_EQ(GetPixel(dc, 20, 20) & 0xFFFFFF, 0x0000FFu);  // the red square
  EXPECT_EQ(GetPixel(dc, 64, 15) & 0xFFFFFF, 0xFF0000u);  // the bitmap's blue half
  EXPECT_EQ(GetPixel(dc, 75, 15) & 0xFFFFFF, 0x00FF00u);  // and its green half
  // The bitmap leaves the DC first, so that it can be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteEnhMetaFile(metafile);
}

// Wraps the records in an 18-byte header and a closing record. Sizes count 16-bit words, so the
// records must have an even number of bytes: 20 bytes of records give (18 + 20 + 6) / 2 = 22
// words.
std::vector<std::uint8_t> Wmf(const std::vector<std::uint8_t>& records) {
  std::vector<std::uint8_t> out = {1, 0, 9, 0, 0, 3};
  const std::uint32_t words = static_cast<std::uint32_t>((18 + records.size() + 6) / 2);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(words >> (8 * i)));
  // The first two pairs are the number of objects, 2, which sizes the handle table, and the
  // longest record, 5 words.
  for (std::uint8_t b : {2, 0, 5, 0, 0, 0, 0, 0}) out.push_back(b);
  out.insert(out.end(), records.begin(), records.end());
  // The end record: a size of 3 words and function 0.
  for (std::uint8_t b : {3, 0, 0, 0, 0, 0}) out.push_back(b);
  return out;
}

int CollectWmf(HDC, HANDLETABLE* table, const METARECORD* record, int, void* data) {
  auto* seen = static_cast<std::vector<unsigned>*>(data);
  seen->push_back(record->rdFunction);
  // Parameters are stored last argument first, so Param(0) is the y of a move or line.
  seen->push_back(record->Param(0));
  // Past the record's parameters nothing is read.
  EXPECT_EQ(record->Param(record->ParamCount()), 0);
  EXPECT_EQ(table->objectHandle.size(), 2u);
  return 1;
}

TEST(WindowsMetafiles, PlaceableHeaderRecordsAndNames) {
  // META_MOVETO (y 5, x 7) and META_LINETO.
  const std::vector<std::uint8_t> records = {5, 0, 0, 0, 0x14, 0x02, 5, 0, 7, 0,
                                             5, 0, 0, 0, 0x13, 0x02, 9, 0, 8, 0};
  const std::vector<std::uint8_t> plain = Wmf(records);
  PLACEABLEHEADER h;
  h.right = 100;
  h.bottom = 50;
  h.unitsPerInch = 1440;
  std::vector<std::uint8_t> placed = WritePlaceableHeader(h);
  ASSERT_EQ(placed.size(), kPlaceableHeaderSize);
  PLACEABLEHEADER read;
  ASSERT_TRUE(ReadPlaceableHeader(placed.data(), placed.size(), &read));
  EXPECT_EQ(read.right, 100);
  EXPECT_EQ(read.unitsPerInch, 1440);
  // The checksum is the exclusive or of the ten words before it, bytes 0 to 19.
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < 20; i += 2) sum ^= static_cast<std::uint16_t>(placed[i] | (placed[i + 1] << 8));
  EXPECT_EQ(read.checksum, sum);
  placed.insert(placed.end(), plain.begin(), plain.end());
  for (const std::vector<std::uint8_t>* bytes : {&plain, static_cast<const std::vector<std::uint8_t>*>(&placed)}) {
    HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(bytes->size()), bytes->data());
    ASSERT_NE(metafile, nullptr);
    // The placeable header is not kept, so both inputs give the same plain bytes.
    EXPECT_EQ(GetMetaFileBytes(metafile)->size(), plain.size());
    std::vector<unsigned> seen;
    EXPECT_TRUE(EnumMetaFile(nullptr, metafile, &CollectWmf, &seen));
    EXPECT_EQ(seen, (std::vector<unsigned>{META_MOVETO, 5, META_LINETO, 9}));
    DeleteMetaFile(metafile);
  }
  // A record longer than what is left of the file ends the enumeration.
  std::vector<std::uint8_t> cut = plain;
  // The second record starts at 18 + 10 = 28. Its size becomes 0x40, or 64 words (128 bytes),
  // while only 16 of the 44 bytes are left.
  cut[18 + 10] = 0x40;
  HMETAFILE broken = SetMetaFileBitsEx(static_cast<UINT>(cut.size()), cut.data());
  std::vector<unsigned> seen;
  EXPECT_FALSE(EnumMetaFile(nullptr, broken, &CollectWmf, &seen));
  EXPECT_EQ(seen, (std::vector<unsigned>{META_MOVETO, 5}));
  DeleteMetaFile(broken);
  const std::uint8_t notWmf[20] = {7};
  EXPECT_EQ(SetMetaFileBitsEx(sizeof notWmf, notWmf), nullptr);
  EXPECT_EQ(WMFRecordName(0x0324), "POLYGON");
  // An unknown function is named by its decimal number: 0x0999 is 2457.
  EXPECT_EQ(WMFRecordName(0x0999), "<unknown metacmd 2457>");
}

}  // namespace
