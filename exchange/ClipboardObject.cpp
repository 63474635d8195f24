/*
 * Tells the kind of a clipboard block from its header or a word at a fixed offset, and writes and
 * reads the version-7 form through a CArchive. The writers return plain bytes, which GlobalBlockOf
 * copies into a global block. When pasting, the kind is asked first and decides whether the part
 * reader here or a group reader gets the block.
 */
#include "exchange/ClipboardObject.h"

#include <cstring>

#include "exchange/CopiedNoteFigures.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/files/Archive.h"

namespace {

constexpr std::size_t kBlockHeader = 5;
constexpr std::size_t kVersion5KindOffset = 349;
constexpr std::size_t kInternalKindOffset = 149;

// The word is stored low byte first and must lie wholly in the block: offset 149 needs at least
// 151 bytes.
int KindWordAt(const void* data, std::size_t size, std::size_t offset) {
  if (!data || size < offset + 2) return 0;
  const auto* bytes = static_cast<const BYTE*>(data);
  return bytes[offset] | (bytes[offset + 1] << 8);
}

}  // namespace

int ObjectBlockKind(const void* data, std::size_t size, int version) {
  if (!data || size < kBlockHeader) return 0;
  const auto* bytes = static_cast<const BYTE*>(data);
  return bytes[0] == version ? bytes[1] : 0;
}

int Version5BlockKind(const void* data, std::size_t size) {
  if (!data || size == 0) return 0;
  // With a leading 5 the word sits at 350, else at 349.
  const std::size_t skip = static_cast<const BYTE*>(data)[0] == 5 ? 1 : 0;
  return KindWordAt(data, size, skip + kVersion5KindOffset);
}

int InternalBlockKind(const void* data, std::size_t size) {
  return KindWordAt(data, size, kInternalKindOffset);
}

std::vector<BYTE> WriteClipboardObject7(CGraphic& part) {
  CArchive ar(CArchive::store);
  part.Serialize7(ar, true);
  // The zero tells ReadClipboardObject that no linked part follows.
  ar << static_cast<BYTE>(0);
  std::vector<BYTE> bytes = ar.Bytes();
  CCopiedNoteFigures::Remember(part, bytes);
  return bytes;
}

std::vector<BYTE> WriteClipboardGroup7(CGroup& group) {
  CArchive ar(CArchive::store);
  group.WriteToClipboard7(ar);
  std::vector<BYTE> bytes = ar.Bytes();
  CCopiedNoteFigures::Remember(group, bytes);
  return bytes;
}

std::unique_ptr<CGraphic> ReadClipboardObject(CGraphic& graphic, const void* data,
                                              std::size_t size) {
  CArchive ar(data, size);
  std::unique_ptr<CGraphic> linked;
  try {
    graphic.Create(nullptr, nullptr, false);
    graphic.ClearRegenFlag();
    graphic.Serialize7(ar, true);
    BYTE hasLinked = 0;
    // A block that ends right after the record counts as having no linked part.
    if (ar.BytesLeft() > 0) ar >> hasLinked;
    if (hasLinked) {
      linked = std::make_unique<CGraphic>();
      linked->Serialize7(ar, true);
    }
  } catch (...) {
    // A half-read graphic is emptied before the error goes on; the linked part is freed by its
    // pointer.
    graphic.Create(nullptr, nullptr, false);
    throw;
  }
  graphic.FixLinksAfterLoad();
  return linked;
}

HGLOBAL GlobalBlockOf(const std::vector<BYTE>& bytes) {
  if (bytes.empty()) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, bytes.size());
  if (!block) return nullptr;
  // A movable block has a usable address only while locked, so the copy sits between lock and
  // unlock.
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}
