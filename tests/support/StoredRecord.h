// The stored bytes of a part, as a layout's archive holds them, without the
// marks the screen's drawing leaves (a graphic waiting to be drawn, which
// an undo asks for; whether it was last drawn filled; its number in the
// last paint's order): two parts stored alike answer the same bytes,
// however they were drawn since.
#pragma once

#include <string>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/files/Archive.h"

inline std::string StoredRecord(CGraphic* part) {
  const DWORD type = part->Type;
  const DWORD flags6 = part->Flags6;
  const LONG order = part->ZOrder;
  part->ClearPendingDrawFlag();
  part->Flags6 &= ~PF6_LAST_DRAW_FILLED;
  part->ZOrder = 0;
  CArchive ar(CArchive::store);
  part->Serialize7(ar, true);
  part->Type = type;
  part->Flags6 = flags6;
  part->ZOrder = order;
  return std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size());
}
