/*
 * Moves object headers through an archive, with storing and loading kept side by side so that
 * their field order stays matched. Each form handles the name first, then the twelve placement
 * floats, then its own type fields. Loading leaves the header fields that a form lacks unchanged,
 * such as the owner id in version 5.
 */
#include "graphics/records/ObjectHeaderArchive.h"

#include <cstring>
#include <string>

#include "core/files/FileFormatError.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/files/Archive.h"

namespace {

constexpr std::size_t kNameField = sizeof(CBaseGraphic::Name);
constexpr std::size_t kOldName = 100;

// The name as a fixed field of the given size: the text, NUL-padded.
void StoreName(const CBaseGraphic& g, CArchive& ar, std::size_t size) {
  char field[kNameField] = {};
  // Without a NUL in the first size bytes, all of them are stored and the field has no terminator:
  // a 120-character name keeps 100 in the oldest form.
  const void* end = std::memchr(g.Name, 0, size);
  std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - g.Name) : size;
  std::memcpy(field, g.Name, n);
  ar.Write(field, size);
}

// Reads size name bytes from the archive into the name from position from on;
// the field always ends with a NUL.
void LoadName(CBaseGraphic& g, CArchive& ar, std::size_t from, std::size_t size) {
  char field[kNameField] = {};
  ar.Read(field, size);
  // Requires from + size to be at most kNameField. Bytes before from are kept and those behind the
  // loaded part become 0, so a 100-byte name without a NUL still ends at index 100.
  std::memset(g.Name + from, 0, kNameField - from);
  std::memcpy(g.Name + from, field, size);
  g.Name[kNameField - 1] = 0;
}

void SerializePlacement(CBaseGraphic& g, CArchive& ar) {
  float* fields[12] = {&g.Org.x,       &g.Org.y,      &g.Size.cx,      &g.Size.cy,
                       &g.Actual.left, &g.Actual.top, &g.Actual.right, &g.Actual.bottom,
                       &g.scale,       &g.xScale,     &g.Rotation,     &g.Italic};
  for (float* field : fields) {
    if (ar.IsStoring())
      ar << *field;
    else
      ar >> *field;
  }
}

// The rest of the oldest form behind the name.
void SerializeOldTail(CBaseGraphic& g, CArchive& ar) {
  SerializePlacement(g, ar);
  if (ar.IsStoring()) {
    // The upper half of the type is dropped: 0x12345 is stored as 0x2345 and loads as that.
    ar << g.ObjType << static_cast<WORD>(g.Type);
  } else {
    WORD type = 0;
    ar >> g.ObjType >> type;
    g.Type = type;
  }
}

}  // namespace

void SerializeHeaderOld(CBaseGraphic& header, CArchive& ar) {
  if (ar.IsStoring())
    StoreName(header, ar, kOldName);
  else
    LoadName(header, ar, 0, kOldName);
  SerializeOldTail(header, ar);
}

void LoadHeaderArchive(CBaseGraphic& header, CArchive& ar, BYTE firstByte) {
  LoadName(header, ar, 1, kOldName - 1);
  // LoadName started at index 1 and left this byte alone; 1 + 99 bytes make up the 100-byte field.
  header.Name[0] = static_cast<char>(firstByte);
  SerializeOldTail(header, ar);
}

void SerializeHeader5(CBaseGraphic& header, CArchive& ar) {
  if (ar.IsStoring()) {
    StoreName(header, ar, kNameField);
    SerializePlacement(header, ar);
    ar << header.ObjType << header.Type << header.Type2 << header.Shear;
  } else {
    LoadName(header, ar, 0, kNameField);
    SerializePlacement(header, ar);
    ar >> header.ObjType >> header.Type >> header.Type2 >> header.Shear;
  }
}

void SerializeHeader6(CBaseGraphic& header, CArchive& ar) {
  if (ar.IsStoring()) {
    // Tested before the first write, so a refused header puts nothing into the archive.
    if (header.dwOwnerID > 0xFFFF) {
      throw CFileFormatError("'" + std::string(header.Name) + "' belongs to group " +
                             std::to_string(header.dwOwnerID) +
                             ", but this copy format holds group ids up to 65535 only");
    }
    StoreName(header, ar, kNameField);
    SerializePlacement(header, ar);
    ar << header.Type << header.Type2 << header.Shear << static_cast<WORD>(header.dwOwnerID);
  } else {
    LoadName(header, ar, 0, kNameField);
    SerializePlacement(header, ar);
    WORD owner = 0;
    ar >> header.Type >> header.Type2 >> header.Shear >> owner;
    header.dwOwnerID = owner;
  }
}

void SerializeHeader7(CBaseGraphic& header, CArchive& ar) { SerializeHeader6(header, ar); }
