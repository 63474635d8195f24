// The layer records of binary layouts; see CLayer::WriteRecord.
#include <cstring>

#include "core/FormatText.h"
#include "core/files/BinFile.h"
#include "core/logs/LogFile.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"

namespace {

// The fields behind the colour, read into a copy first so that the layer
// changes only once the whole record was read.
struct RecordTail {
  char name[CLayer::kNameSize];
  LONG id = 0;
  DWORD flags = 0;
  LONG penStyle = 0;
};

// The comparison is made in signed 64-bit numbers, so a negative count from Remaining() would also
// be taken as cut short instead of turning into a huge unsigned one. Both readers call this before
// their first read.
void CheckRecordLeft(CBinFile& file, std::size_t size) {
  const std::int64_t left = file.Remaining();
  if (left < static_cast<std::int64_t>(size))
    file.Fail(FormatTemp("the layer record is cut short (%lld of %u bytes left)",
                         static_cast<long long>(left), static_cast<unsigned>(size)));
}

// Reads in the order in which both writers put the fields behind the colour: name, id, flags, pen
// style. A field added to one side must be added at the same place on the other.
RecordTail ReadTail(CBinFile& file) {
  RecordTail tail;
  file.ReadTextField(tail.name, sizeof tail.name);
  tail.id = file.ReadI32();
  tail.flags = file.ReadU32();
  tail.penStyle = file.ReadI32();
  return tail;
}

}  // namespace

// Each write is tried even after one has failed; &= keeps ok false from the first failure on. The
// result is 0 for success and 1 for failure, the reverse of a bool.
int CLayer::WriteRecord5(CBinFile& file) const {
  bool ok = file.WriteU32(Color.ToCOLORREF());
  ok &= file.Write(Name, sizeof Name) == sizeof Name;
  ok &= file.WriteI32(Id);
  ok &= file.WriteU32(Flags);
  ok &= file.WriteI32(PenStyle);
  return ok ? 0 : 1;
}

// Differs from WriteRecord5 in the colour alone, which goes out through CColor6's own format
// instead of as a COLORREF.
int CLayer::WriteRecord(CBinFile& file) const {
  bool ok = Color.WriteFile(file);
  ok &= file.Write(Name, sizeof Name) == sizeof Name;
  ok &= file.WriteI32(Id);
  ok &= file.WriteU32(Flags);
  ok &= file.WriteI32(PenStyle);
  return ok ? 0 : 1;
}

bool CLayer::ReadRecord5(CBinFile& file, const CLayerList* list) {
  CheckRecordLeft(file, kRecord5Size);
  const COLORREF colorref = file.ReadU32();
  const RecordTail tail = ReadTail(file);
  CColor6 color;
  color.InitFromCOLORREF(colorref);
  SetColor(color);
  // Copies sizeof Name bytes whatever the text's length, so RecordTail::name must never be shorter
  // than Name.
  std::memcpy(Name, tail.name, sizeof Name);
  Id = tail.id;
  Flags = tail.flags;
  PenStyle = tail.penStyle;
  return MakeIdUnique(list);
}

bool CLayer::ReadRecord(CBinFile& file, const CLayerList* list) {
  CheckRecordLeft(file, kRecordSize);
  CColor6 color;
  color.ReadFile(file);
  const RecordTail tail = ReadTail(file);
  SetColor(color);
  std::memcpy(Name, tail.name, sizeof Name);
  Id = tail.id;
  Flags = tail.flags;
  PenStyle = tail.penStyle;
  return MakeIdUnique(list);
}

// Returns true when the id had to change, which is also what the two readers return; without a
// list the id stays as read.
bool CLayer::MakeIdUnique(const CLayerList* list) {
  if (!list) return false;
  bool taken = false;
  for (int i = 0; i < list->GetCount(); ++i) {
    const CLayer* other = list->GetAt(i);
    // A layer that is already in the list must not clash with itself.
    if (other != this && other->GetId() == Id) taken = true;
  }
  if (!taken) return false;
  LONG highest = Id;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetAt(i)->GetId() > highest) highest = list->GetAt(i)->GetId();
  const LONG was = Id;
  // With Id 2 taken and 9 the highest id in the list, AddToId gets 9 + 1 - 2 = 8, which leads to
  // id 10.
  AddToId(highest + 1 - Id);
  AppendToLog("layers.log", FormatTemp("Layer '%s': id %d is taken, changed to %d", Name,
                                       static_cast<int>(was), static_cast<int>(Id)));
  return true;
}
