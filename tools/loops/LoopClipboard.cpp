// SALOOP: the loop block of the clipboard, written and read field by field.
#include "tools/loops/LoopClipboard.h"

#include <cstring>

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "platform/files/ByteOrder.h"
#include "platform/system/Clipboard.h"
#include "platform/system/ClipboardFormats.h"
#include "platform/system/GlobalMemory.h"

// Carries one loop between a vector list and the Windows clipboard as a flat block of bytes.
// MakeSALOOP copies the elements out of the list, PutLoopOnClipboard turns them into bytes with
// ToBytes and hands the block to the system, and GetLoopFromClipboard goes the other way through
// FromBytes. Each path that opens the clipboard closes it again before returning.
std::vector<std::uint8_t> SALOOP::ToBytes() const {
  // Zero-filled, so the trailer needs no writing; three elements give 32 + 84 + 28 = 144 bytes.
  std::vector<std::uint8_t> out(kHeaderSize + VEC::kStoredSize * elements.size() + kTrailerSize, 0);
  std::uint8_t* p = out.data();
  PutLE32(p, 0);
  PutFloatLE(p + 4, bounds.left);
  PutFloatLE(p + 8, bounds.top);
  PutFloatLE(p + 12, bounds.right);
  PutFloatLE(p + 16, bounds.bottom);
  PutFloatLE(p + 20, origin.x);
  PutFloatLE(p + 24, origin.y);
  PutLE32(p + 28, static_cast<std::uint32_t>(elements.size()));
  p += kHeaderSize;
  for (const VEC& v : elements) {
    v.ToBytes(p);
    p += VEC::kStoredSize;
  }
  return out;
}

bool SALOOP::FromBytes(const std::uint8_t* data, std::size_t size, SALOOP& out) {
  // Has to come before the subtraction below, which is unsigned and would wrap for a short block.
  if (!data || size < kHeaderSize + kTrailerSize) return false;
  const auto count = static_cast<std::int32_t>(GetLE32(data + 28));
  if (count < 0) return false;
  // A block of 120 bytes leaves 60 for elements, room for two, so a count of 3 is refused; spare
  // bytes are allowed.
  const std::size_t room = (size - kHeaderSize - kTrailerSize) / VEC::kStoredSize;
  if (static_cast<std::size_t>(count) > room) return false;
  SALOOP read;
  read.bounds.left = GetFloatLE(data + 4);
  read.bounds.top = GetFloatLE(data + 8);
  read.bounds.right = GetFloatLE(data + 12);
  read.bounds.bottom = GetFloatLE(data + 16);
  read.origin = FPOINT(GetFloatLE(data + 20), GetFloatLE(data + 24));
  read.elements.reserve(static_cast<std::size_t>(count));
  const std::uint8_t* p = data + kHeaderSize;
  for (std::int32_t i = 0; i < count; ++i, p += VEC::kStoredSize)
    read.elements.push_back(VEC::FromBytes(p));
  out = std::move(read);
  return true;
}

SALOOP MakeSALOOP(VECLIST& list, VEC* first, const FPOINT& origin) {
  SALOOP loop;
  loop.origin = origin;
  if (!first) return loop;
  loop.bounds.InitLBRT(first->end.x, first->end.y, first->end.x, first->end.y);
  FPOINT previous = first->end;
  for (VEC* v = first; v; v = list.GetNext(v)) {
    loop.elements.push_back(*v);
    // The first element only gives its end point; each later one spans from the end before it.
    if (v != first) v->AddToBounds(loop.bounds, previous);
    previous = v->end;
    if (v->flags & VT_END) break;
  }
  return loop;
}

UINT LoopClipboardFormat() {
  static const UINT format = RegisterClipboardFormat(kLoopClipboardFormatName);
  return format;
}

bool PutLoopOnClipboard(HWND window, const SALOOP& loop) {
  const std::vector<std::uint8_t> bytes = loop.ToBytes();
  // SetClipboardData needs movable memory.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
  void* at = block ? GlobalLock(block) : nullptr;
  if (!at) {
    if (block) GlobalFree(block);
    TraceMsg("AppError: no memory to create SALOOP");
    return false;
  }
  std::memcpy(at, bytes.data(), bytes.size());
  GlobalUnlock(block);
  if (!OpenClipboard(window)) {
    GlobalFree(block);
    TraceMsg("Unable to open clipboard");
    return false;
  }
  EmptyClipboard();
  const bool put = SetClipboardData(LoopClipboardFormat(), block) != nullptr;
  // Once the call succeeds the system owns the block, and only after a failure may it be freed
  // here.
  if (!put) GlobalFree(block);
  CloseClipboard();
  return put;
}

bool ClipboardHasLoop(HWND window) {
  if (!OpenClipboard(window)) return false;
  const bool has = IsClipboardFormatAvailable(LoopClipboardFormat()) != 0;
  CloseClipboard();
  return has;
}

bool GetLoopFromClipboard(HWND window, SALOOP& out) {
  if (!OpenClipboard(window)) {
    TraceMsg("Unable to open clipboard");
    return false;
  }
  // The handle stays the clipboard's: it is not freed, and its bytes must be copied before
  // CloseClipboard.
  HGLOBAL block = GetClipboardData(LoopClipboardFormat());
  if (!block) {
    CloseClipboard();
    TraceMsg("Paste: no loop data in clipboard");
    return false;
  }
  // Stays false when the lock fails, which is then traced as damaged data too.
  bool read = false;
  if (const void* at = GlobalLock(block)) {
    read = SALOOP::FromBytes(static_cast<const std::uint8_t*>(at), GlobalSize(block), out);
    GlobalUnlock(block);
  }
  CloseClipboard();
  if (!read) TraceMsg("Paste: damaged loop data in clipboard");
  return read;
}
