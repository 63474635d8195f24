/*
 * Reads, copies and plays back enhanced (EMF) and Windows (WMF) metafiles held as raw bytes. Files
 * are read whole and passed to the SetBits functions, whose handles the other calls take. Both
 * enumerators walk the records in file order, check each length before trusting it, and hand the
 * record to a callback with a table of object handles that lives for that one enumeration. EMF
 * sizes count bytes and WMF sizes count 16-bit words, so the two walks differ in their arithmetic.
 */
#include "platform/gdi/Metafile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <memory>
#include <fstream>
#include <iterator>

#include "platform/files/ByteOrder.h"
#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/BrushObject.h"
#include "platform/gdi/DcTarget.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PenObject.h"

// SetMetaFileBitsEx makes one only after ValidWmfHeader has passed, which is why EnumMetaFile
// reads header fields without checking the size again.
struct WindowsMetafileRecord {
  std::vector<std::uint8_t> bytes;  // from the 18-byte header on
};

namespace {

std::uint32_t Get32(const std::uint8_t* p) { return GetLE32(p); }
std::uint16_t Get16(const std::uint8_t* p) { return GetLE16(p); }

// Appends to out. An empty file counts as success with no bytes, so it is left to the format
// checks to reject it.
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& out) {
  if (!path) return false;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::uint8_t buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
  // The loop ends alike at the end of the file and on a read error; only ferror tells them apart,
  // and it has to be asked before the stream is closed.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// Deletes the objects the callbacks left in the table. A callback that deletes one itself must
// null its slot, or it would be deleted twice.
void DeleteTable(HANDLETABLE& table) {
  for (HGDIOBJ& object : table.objectHandle) {
    if (object) DeleteObject(object);
    object = nullptr;
  }
}

// A WMF header: type 1 (memory) or 2 (disk), a header of 9 words.
bool ValidWmfHeader(const std::uint8_t* data, std::size_t size) {
  if (!data || size < kWmfHeaderSize) return false;
  const std::uint16_t type = Get16(data);
  return (type == 1 || type == 2) && Get16(data + 2) == 9;
}

}  // namespace

// ---- Enhanced metafiles ---------------------------------------------------

std::uint32_t EmfU32(const ENHMETARECORD& record, std::size_t offset) {
  // A field that does not lie wholly inside the record reads as 0: with nSize 12, offset 8 is read
  // but offset 10 gives 0.
  return offset + 4 <= record.nSize ? Get32(record.bytes + offset) : 0;
}
std::int32_t EmfI32(const ENHMETARECORD& record, std::size_t offset) {
  return static_cast<std::int32_t>(EmfU32(record, offset));
}
std::int16_t EmfI16(const ENHMETARECORD& record, std::size_t offset) {
  return offset + 2 <= record.nSize ? static_cast<std::int16_t>(Get16(record.bytes + offset)) : 0;
}

HENHMETAFILE GetEnhMetaFileA(const char* path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return nullptr;
  return SetEnhMetaFileBits(bytes.size(), bytes.data());
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header) {
  const std::vector<std::uint8_t>* bytes = GetEnhMetaFileBytes(metafile);
  // The fixed fields read below end at offset 84 + 4 = 88, so this one check covers them all.
  if (!bytes || bytes->size() < 88) return 0;
  // Without a buffer the answer is the size the header states for itself, which may be more than
  // the 88 bytes decoded here.
  if (!header) return Get32(bytes->data() + 4);
  const std::uint8_t* p = bytes->data();
  ENHMETAHEADER h;
  h.iType = Get32(p);
  h.nSize = Get32(p + 4);
  // The cast through 32 bits keeps the sign where LONG is wider: 0xFFFFFFFF becomes -1, not
  // 4294967295.
  const auto i32 = [&](std::size_t at) { return static_cast<LONG>(static_cast<std::int32_t>(Get32(p + at))); };
  h.rclBounds = RECT{i32(8), i32(12), i32(16), i32(20)};
  h.rclFrame = RECT{i32(24), i32(28), i32(32), i32(36)};
  h.dSignature = Get32(p + 40);
  h.nVersion = Get32(p + 44);
  h.nBytes = Get32(p + 48);
  h.nRecords = Get32(p + 52);
  h.nHandles = Get16(p + 56);
  h.sReserved = Get16(p + 58);
  h.nDescription = Get32(p + 60);
  h.offDescription = Get32(p + 64);
  h.nPalEntries = Get32(p + 68);
  h.szlDevice = SIZE{i32(72), i32(76)};
  h.szlMillimeters = SIZE{i32(80), i32(84)};
  // A smaller buffer gets just the leading bytes, and a larger one is filled no further than the
  // struct.
  const UINT copied = std::min<UINT>(size, sizeof h);
  std::memcpy(header, &h, copied);
  return copied;
}

// With a path the bytes go to that file first; with a null or empty path the copy is made in
// memory alone. Either way the result is a new metafile built from the same bytes.
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metafile, const char* path) {
  const std::vector<std::uint8_t>* bytes = GetEnhMetaFileBytes(metafile);
  if (!bytes) {
    errno = EINVAL;
    return nullptr;
  }
  if (path && *path) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return nullptr;
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
    // Saved at once, since fclose may overwrite errno.
    const int code = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
      // A partly written file is not left behind. errno is set after the removal, which could
      // change it too.
      std::remove(path);
      errno = written ? EIO : (code ? code : EIO);
      return nullptr;
    }
  }
  return SetEnhMetaFileBits(bytes->size(), bytes->data());
}

// Answers FALSE when the callback returns 0 or a record is malformed; the table's objects are
// deleted in those cases as well.
BOOL EnumEnhMetaFile(HDC dc, HENHMETAFILE metafile, ENHMFENUMPROC callback, void* data,
                     const RECT*) {
  const std::vector<std::uint8_t>* bytes = GetEnhMetaFileBytes(metafile);
  if (!bytes || !callback || bytes->size() < 88) return FALSE;
  const std::uint8_t* p = bytes->data();
  const std::size_t size = bytes->size();
  HANDLETABLE table;
  // Slot 0 is the metafile itself; a header that names none still gets one.
  table.objectHandle.assign(std::max<std::uint16_t>(1, Get16(p + 56)), nullptr);
  const int objects = static_cast<int>(table.objectHandle.size());
  std::size_t at = 0;
  BOOL whole = TRUE;
  while (at + 8 <= size) {
    ENHMETARECORD record{p + at, Get32(p + at), Get32(p + at + 4)};
    // A size of 0 would keep the loop on the same record for ever. One larger than the rest would
    // run past the data: at 88 of 100 bytes, a size of 16 exceeds the 12 left.
    if (record.nSize < 8 || record.nSize % 4 != 0 || record.nSize > size - at) {
      whole = FALSE;
      break;
    }
    if (!callback(dc, &table, &record, objects, data)) {
      whole = FALSE;
      break;
    }
    // Tested after the callback, so the callback sees the EOF record too.
    if (record.iType == EMR_EOF) break;
    at += record.nSize;
  }
  DeleteTable(table);
  return whole;
}

BOOL GdiComment(HDC hdc, UINT size, const BYTE* data) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  // Null data is accepted for an empty comment only.
  if (!dc || !dc->recorder || (size && !data)) return FALSE;
  dc->recorder->Comment(data, size);
  return TRUE;
}

// ---- Windows metafiles ----------------------------------------------------

bool IsMetaFileDC(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  return dc && dc->recorder != nullptr;
}

bool ReadPlaceableHeader(const std::uint8_t* data, std::size_t size, PLACEABLEHEADER* header) {
  // With a null header this is a plain test for the key, as SetMetaFileBitsEx uses it.
  if (!data || size < kPlaceableHeaderSize || Get32(data) != kPlaceableKey) return false;
  if (header) {
    header->key = kPlaceableKey;
    header->handle = Get16(data + 4);
    // The edges are signed: 0xFF9C reads as -100.
    header->left = static_cast<std::int16_t>(Get16(data + 6));
    header->top = static_cast<std::int16_t>(Get16(data + 8));
    header->right = static_cast<std::int16_t>(Get16(data + 10));
    header->bottom = static_cast<std::int16_t>(Get16(data + 12));
    header->unitsPerInch = Get16(data + 14);
    header->reserved = Get32(data + 16);
    header->checksum = Get16(data + 20);
  }
  return true;
}

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data) {
  if (!data) return nullptr;
  std::size_t skip = 0;
  if (ReadPlaceableHeader(data, size, nullptr)) skip = kPlaceableHeaderSize;
  // The subtraction cannot wrap, because skip is non-zero only once the size is known to hold the
  // placeable header.
  if (!ValidWmfHeader(data + skip, size - skip)) return nullptr;
  return new WindowsMetafileRecord{std::vector<std::uint8_t>(data + skip, data + size)};
}

HMETAFILE GetMetaFileA(const char* path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return nullptr;
  return SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
}

BOOL DeleteMetaFile(HMETAFILE metafile) {
  if (!metafile) return FALSE;
  delete metafile;
  return TRUE;
}

// The pointer leads into the metafile itself and is valid until DeleteMetaFile.
const std::vector<std::uint8_t>* GetMetaFileBytes(HMETAFILE metafile) {
  return metafile ? &metafile->bytes : nullptr;
}

BOOL EnumMetaFile(HDC dc, HMETAFILE metafile, MFENUMPROC callback, void* data) {
  if (!metafile || !callback) return FALSE;
  const std::uint8_t* p = metafile->bytes.data();
  const std::size_t size = metafile->bytes.size();
  HANDLETABLE table;
  table.objectHandle.assign(std::max<std::uint16_t>(1, Get16(p + 10)), nullptr);
  const int objects = static_cast<int>(table.objectHandle.size());
  // The header gives its own length in words: 9 words put the first record at byte 18.
  std::size_t at = 2u * Get16(p + 2);
  BOOL whole = TRUE;
  while (at + 6 <= size) {
    METARECORD record;
    record.rdSize = Get32(p + at);
    record.rdFunction = Get16(p + at + 4);
    record.rdParm = p + at + 6;
    // Three words are the record's own size and function. Halving the bytes left, rather than
    // doubling rdSize, avoids overflow: 0x80000000 doubled in 32 bits would be 0 and pass.
    if (record.rdSize < 3 || record.rdSize > (size - at) / 2) {
      whole = FALSE;
      break;
    }
    // Tested before the callback, which therefore never sees the end record, unlike in
    // EnumEnhMetaFile.
    if (record.rdFunction == META_EOF) break;
    if (!callback(dc, &table, &record, objects, data)) {
      whole = FALSE;
      break;
    }
    at += 2u * record.rdSize;
  }
  DeleteTable(table);
  return whole;
}

std::string WMFRecordName(unsigned function) {
  struct Name {
    unsigned function;
    const char* name;
  };
  static const Name kNames[] = {
      {0x0000, "EOF"}, {0x001E, "SAVEDC"}, {0x0035, "REALIZEPALETTE"},
      {0x0037, "SETPALENTRIES"}, {0x00F7, "CREATEPALETTE"}, {0x0102, "SETBKMODE"},
      {0x0103, "SETMAPMODE"}, {0x0104, "SETROP2"}, {0x0105, "SETRELABS"},
      {0x0106, "SETPOLYFILLMODE"}, {0x0107, "SETSTRETCHBLTMODE"}, {0x0108, "SETTEXTCHAREXTRA"},
      {0x0127, "RESTOREDC"}, {0x012A, "INVERTREGION"}, {0x012B, "PAINTREGION"},
      {0x012C, "SELECTCLIPREGION"}, {0x012D, "SELECTOBJECT"}, {0x012E, "SETTEXTALIGN"},
      {0x0139, "RESIZEPALETTE"}, {0x0142, "DIBCREATEPATTERNBRUSH"}, {0x0149, "SETLAYOUT"},
      {0x01F0, "DELETEOBJECT"}, {0x01F9, "CREATEPATTERNBRUSH"}, {0x0201, "SETBKCOLOR"},
      {0x0209, "SETTEXTCOLOR"}, {0x020A, "SETTEXTJUSTIFICATION"}, {0x020B, "SETWINDOWORG"},
      {0x020C, "SETWINDOWEXT"}, {0x020D, "SETVIEWPORTORG"}, {0x020E, "SETVIEWPORTEXT"},
      {0x020F, "OFFSETWINDOWORG"}, {0x0211, "OFFSETVIEWPORTORG"}, {0x0213, "LINETO"},
      {0x0214, "MOVETO"}, {0x0220, "OFFSETCLIPRGN"}, {0x0228, "FILLREGION"},
      {0x0231, "SETMAPPERFLAGS"}, {0x0234, "SELECTPALETTE"}, {0x02FA, "CREATEPENINDIRECT"},
      {0x02FB, "CREATEFONTINDIRECT"}, {0x02FC, "CREATEBRUSHINDIRECT"}, {0x0324, "POLYGON"},
      {0x0325, "POLYLINE"}, {0x0410, "SCALEWINDOWEXT"}, {0x0412, "SCALEVIEWPORTEXT"},
      {0x0415, "EXCLUDECLIPRECT"}, {0x0416, "INTERSECTCLIPRECT"}, {0x0418, "ELLIPSE"},
      {0x0419, "FLOODFILL"}, {0x041B, "RECTANGLE"}, {0x041F, "SETPIXEL"},
      {0x0429, "FRAMEREGION"}, {0x0436, "ANIMATEPALETTE"}, {0x0521, "TEXTOUT"},
      {0x0538, "POLYPOLYGON"}, {0x0548, "EXTFLOODFILL"}, {0x061C, "ROUNDRECT"},
      {0x061D, "PATBLT"}, {0x0626, "ESCAPE"}, {0x06FF, "CREATEREGION"}, {0x0817, "ARC"},
      {0x081A, "PIE"}, {0x0830, "CHORD"}, {0x0922, "BITBLT"}, {0x0940, "DIBBITBLT"},
      {0x0A32, "EXTTEXTOUT"}, {0x0B23, "STRETCHBLT"}, {0x0B41, "DIBSTRETCHBLT"},
      {0x0D33, "SETDIBTODEV"}, {0x0F43, "STRETCHDIB"},
  };
  for (const Name& n : kNames)
    if (n.function == function) return n.name;
  // The longest text, with a ten-digit number, takes 29 characters including the terminator.
  // Function 1 gives "<unknown metacmd 1>", in decimal although the table is in hex.
  char text[40];
  std::snprintf(text, sizeof text, "<unknown metacmd %u>", function);
  return text;
}
