#include "graphics/records/ObjectHeader.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "core/AppMessageBox.h"
#include "core/ProductCaption.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "document/dbfile.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/ByteOrder.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdObjectCorrupt = 7013;

// The name field of a graphic, and the part of it the version-4 block holds.
constexpr std::size_t kNameField = sizeof(CBaseGraphic::Name);
constexpr std::size_t kOldName = 100;
// The version-4 block behind the count, and the whole version-4 record.
constexpr std::size_t kBlock4 = 151;
constexpr std::size_t kRecord4 = 4 + kBlock4 + 1;
// The twelve placement floats.
constexpr std::size_t kPlacement = 48;
// The probes accept counts below this.
constexpr LONG kProbeCountLimit = 100000;
// The highest palette index a version-5 header keeps.
constexpr BYTE kMaxObjType5 = 200;

// The length of the text in the first limit bytes of the buffer.
std::size_t BoundedLength(const char* text, std::size_t limit) {
  const void* end = std::memchr(text, 0, limit);
  return end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : limit;
}

// A corrupt object: -1 without asking; else Yes (go on) gives 0, No -1.
LONG CorruptObject(DBFILE& file, int ask) {
  if (!ask) return -1;
  int answer = AppMessageBox(FormatResString(kIdObjectCorrupt, file.GetPath().c_str()),
                             GetProductCaption(), MB_YESNO);
  return answer == IDYES ? 0 : -1;
}

void PutPlacement(std::uint8_t* p, const CBaseGraphic& g) {
  const float values[12] = {g.Org.x,       g.Org.y,      g.Size.cx,      g.Size.cy,
                            g.Actual.left, g.Actual.top, g.Actual.right, g.Actual.bottom,
                            g.scale,       g.xScale,     g.Rotation,     g.Italic};
  for (int i = 0; i < 12; ++i) PutFloatLE(p + 4 * i, values[i]);
}

void GetPlacement(const std::uint8_t* p, CBaseGraphic& g) {
  float* fields[12] = {&g.Org.x,       &g.Org.y,      &g.Size.cx,      &g.Size.cy,
                       &g.Actual.left, &g.Actual.top, &g.Actual.right, &g.Actual.bottom,
                       &g.scale,       &g.xScale,     &g.Rotation,     &g.Italic};
  for (int i = 0; i < 12; ++i) *fields[i] = GetFloatLE(p + 4 * i);
}

// The version-4 record: type2 cleared, count, block and marker read. The
// caller has made sure that the whole record is there.
BYTE ReadRecord4(CBaseGraphic& g, CBinFile& in, LONG& count) {
  std::uint8_t record[kRecord4];
  in.ReadExact(record, sizeof record);
  g.Type2 = 0;
  count = static_cast<LONG>(GetLE32(record));
  const std::uint8_t* block = record + 4;
  std::memset(g.Name, 0, kNameField);
  std::memcpy(g.Name, block, kOldName);
  GetPlacement(block + kOldName, g);
  g.ObjType = block[kOldName + kPlacement];
  g.Type = GetLE16(block + kOldName + kPlacement + 1);
  return record[kRecord4 - 1];
}

// The name of a version 5 to 7 header. False (nothing read) when the length
// does not fit the name field or what is left of the file.
bool ReadName(CBaseGraphic& g, CBinFile& in, LONG length) {
  if (length < 0 || static_cast<std::size_t>(length) > kNameField || length > in.Remaining())
    return false;
  std::memset(g.Name, 0, kNameField);
  in.ReadExact(g.Name, static_cast<std::size_t>(length));
  // A stored name of 300 bytes without its NUL is cut to the 299
  // characters the field holds.
  g.Name[kNameField - 1] = 0;
  return true;
}

// Versions 5 to 7, which differ only in the palette byte of version 5 and
// the owner id of versions 6 and 7.
LONG LoadHeaderV5to7(CBaseGraphic& g, DBFILE& file, int ask, int version) {
  CBinFile& in = file.GetOpenFile();
  if (in.ReadU8() != kObjectHeaderMarker) return CorruptObject(file, ask);
  LONG count = in.ReadI32();
  LONG length = in.ReadI32();
  if (!ReadName(g, in, length)) return CorruptObject(file, ask);
  std::uint8_t placement[kPlacement];
  in.ReadExact(placement, sizeof placement);
  GetPlacement(placement, g);
  g.Shear = in.ReadF32();
  if (version == 5) {
    g.ObjType = in.ReadU8();
    if (g.ObjType > kMaxObjType5) g.ObjType = 0;
  } else {
    g.ObjType = 0;
  }
  g.Type = in.ReadU32();
  g.Type2 = in.ReadU32();
  if (version != 5) g.dwOwnerID = in.ReadU16();
  if (version == 6) TraceMsg("Loaded header for part '%s'", g.Name);
  return count;
}

// The name tests of the probes: shorter than 100 characters, none above 128.
bool PlausibleName(const CBaseGraphic& g) {
  std::size_t n = BoundedLength(g.Name, kNameField);
  if (n >= kOldName) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (static_cast<unsigned char>(g.Name[i]) > 128) return false;
  }
  return true;
}

bool PlausiblePlacement(const CBaseGraphic& g, LONG count) {
  return g.scale > 0 && g.xScale > 0 && count > 0 && count < kProbeCountLimit;
}

// The stored name of versions 5 to 7: the text and its NUL.
std::size_t NameLength(const CBaseGraphic& g) { return BoundedLength(g.Name, kNameField - 1) + 1; }

bool WriteCommon5(const CBaseGraphic& g, CBinFile& out, LONG count) {
  std::size_t length = NameLength(g);
  char name[kNameField] = {};
  std::memcpy(name, g.Name, length - 1);
  std::uint8_t placement[kPlacement];
  PutPlacement(placement, g);
  bool ok = out.WriteU8(kObjectHeaderMarker);
  ok &= out.WriteI32(count);
  ok &= out.WriteI32(static_cast<LONG>(length));
  ok &= out.Write(name, length) == length;
  ok &= out.Write(placement, sizeof placement) == sizeof placement;
  ok &= out.WriteF32(g.Shear);
  return ok;
}

}  // namespace

LONG LoadHeader(CBaseGraphic& header, DBFILE& file, int ask) {
  switch (header.FileVersion) {
    case 5:
      return LoadHeader5(header, file, ask);
    case 6:
      return LoadHeader6(header, file, ask);
    case 7:
      return LoadHeader7(header, file, ask);
    default:
      break;
  }
  LONG count = 0;
  if (ReadRecord4(header, file.GetOpenFile(), count) != kObjectHeaderMarker)
    return CorruptObject(file, ask);
  return count;
}

LONG LoadHeader5(CBaseGraphic& header, DBFILE& file, int ask) {
  return LoadHeaderV5to7(header, file, ask, 5);
}

LONG LoadHeader6(CBaseGraphic& header, DBFILE& file, int ask) {
  return LoadHeaderV5to7(header, file, ask, 6);
}

LONG LoadHeader7(CBaseGraphic& header, DBFILE& file, int ask) {
  return LoadHeaderV5to7(header, file, ask, 7);
}

bool ProbeHeader4(CBaseGraphic& header, DBFILE& file) {
  if (!file.GetFile()) return false;
  CBinFile& in = *file.GetFile();
  const std::int64_t start = in.Tell();
  bool found = false;
  if (in.Remaining() >= static_cast<std::int64_t>(kRecord4)) {
    LONG count = 0;
    header.Type2 = 0;
    BYTE marker = ReadRecord4(header, in, count);
    found =
        marker == kObjectHeaderMarker && PlausibleName(header) && PlausiblePlacement(header, count);
  }
  in.Seek(start, CBinFile::begin);
  return found;
}

bool ProbeHeader6(CBaseGraphic& header, DBFILE& file) {
  if (!file.GetFile()) return false;
  CBinFile& in = *file.GetFile();
  const std::int64_t start = in.Tell();
  bool found = false;
  if (in.Remaining() >= 9) {
    BYTE marker = in.ReadU8();
    LONG count = in.ReadI32();
    LONG length = count < 0 ? -1 : in.ReadI32();
    found = count >= 0 && ReadName(header, in, length) && marker == kObjectHeaderMarker &&
            PlausibleName(header) && PlausiblePlacement(header, count);
  }
  in.Seek(start, CBinFile::begin);
  return found;
}

bool WriteHeader4(const CBaseGraphic& header, DBFILE& file, LONG count) {
  std::uint8_t record[kRecord4] = {};
  PutLE32(record, static_cast<DWORD>(count));
  static_assert(kBlock4 == CBaseGraphic::kFixedHeaderSize);
  unsigned char block[CBaseGraphic::kFixedHeaderSize];
  header.GetFixedHeader(block);
  std::memcpy(record + 4, block, sizeof block);
  record[kRecord4 - 1] = kObjectHeaderMarker;
  return file.GetOpenFile().Write(record, sizeof record) == sizeof record;
}

bool WriteHeader5(const CBaseGraphic& header, DBFILE& file, LONG count) {
  CBinFile& out = file.GetOpenFile();
  bool ok = WriteCommon5(header, out, count);
  ok &= out.WriteU8(header.ObjType);
  ok &= out.WriteU32(header.Type);
  ok &= out.WriteU32(header.Type2);
  return ok;
}

bool WriteHeader6(const CBaseGraphic& header, DBFILE& file, LONG count) {
  CBinFile& out = file.GetOpenFile();
  CheckSixteenBitGroupId(file, header, header.dwOwnerID, "belongs to group");
  bool ok = WriteCommon5(header, out, count);
  ok &= out.WriteU32(header.Type);
  ok &= out.WriteU32(header.Type2);
  ok &= out.WriteU16(static_cast<WORD>(header.dwOwnerID));
  return ok;
}

void CheckSixteenBitGroupId(const DBFILE& file, const CBaseGraphic& object, DWORD id,
                            const char* role) {
  if (id <= 0xFFFF) return;
  throw CFileFormatError(file.GetPath() + ": '" +
                         std::string(object.Name, BoundedLength(object.Name, kNameField)) + "' " +
                         role + " " + std::to_string(id) +
                         ", but this layout format holds group ids up to 65535 only");
}
