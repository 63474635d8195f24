// The archive form of a layer; see CLayer::Serialize.
#include "layers/Layer.h"

#include <cstring>

#include "platform/files/Archive.h"

void CLayer::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Color.WriteArchive(ar);
    ar.Write(Name, sizeof Name);
    ar << Id << Flags << PenStyle;
    return;
  }
  // Everything is read into locals first, so a read that throws partway leaves the layer
  // unchanged.
  CColor6 color;
  char name[kNameSize];
  LONG id = 0, penStyle = 0;
  DWORD flags = 0;
  color.ReadArchive(ar);
  ar.Read(name, sizeof name);
  ar >> id >> flags >> penStyle;
  Color = color;
  std::memcpy(Name, name, sizeof Name);
  // Ends the name even when the stored bytes hold no terminator.
  Name[kNameSize - 1] = 0;
  Id = id;
  Flags = flags;
  PenStyle = penStyle;
}
