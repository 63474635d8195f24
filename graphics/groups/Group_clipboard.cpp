// Groups in clipboard object blocks: the writer of generation 7 and the
// readers of generations 7, 6, 5 and the oldest (graphics/groups/Group.h
// describes the blocks). A reader builds the whole tree before anything is handed out, so
// a damaged block gives no partial group.
#include <memory>
#include <vector>

#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/PastedGroup.h"
#include "graphics/records/ObjectHeaderArchive.h"
#include "platform/files/Archive.h"
#include "platform/files/ArchiveException.h"

namespace {

constexpr BYTE kGroupKind = 103;
constexpr BYTE kChildPart = 1;
constexpr BYTE kChildGroup = 2;
constexpr int kMaxDepth = 32;

void WriteBody(CGroup& group, CArchive& ar) {
  group.SerializeState(ar);
  // The children as the owner links now say, the group's frame made again
  // round them.
  group.RebuildAndCountChildren();
  const std::vector<CBaseGraphic*> children = group.GetChildren();
  std::vector<CBaseGraphic*> kept;
  for (CBaseGraphic* child : children)
    if (child && (child->GetAsPart() || CBaseGraphic::GetAsGroupSafe(child))) kept.push_back(child);
  ar << static_cast<DWORD>(kept.size());
  for (CBaseGraphic* child : kept) {
    if (CGraphic* part = child->GetAsPart()) {
      ar << kChildPart;
      part->Serialize7(ar, false);
    } else {
      ar << kChildGroup;
      WriteBody(*CBaseGraphic::GetAsGroupSafe(child), ar);
    }
  }
}

[[noreturn]] void Damaged() {
  throw CArchiveException(CArchiveException::badSchema, "damaged group block");
}

void ReadBody(PastedGroup& into, CArchive& ar, int generation, int depth) {
  if (depth > kMaxDepth) Damaged();
  into.state.SerializeState(ar);
  DWORD count = 0;
  ar >> count;
  // Every child takes at least its kind byte.
  if (count > ar.BytesLeft()) Damaged();
  for (DWORD i = 0; i < count; ++i) {
    BYTE kind = 0;
    ar >> kind;
    if (kind == kChildPart) {
      auto part = std::make_unique<CGraphic>();
      if (generation == 7)
        part->Serialize7(ar, false);
      else
        part->Serialize6(ar, false);
      into.parts.push_back(std::move(part));
    } else if (kind == kChildGroup) {
      auto group = std::make_unique<PastedGroup>();
      ReadBody(*group, ar, generation, depth + 1);
      into.groups.push_back(std::move(group));
    } else {
      Damaged();
    }
  }
}

std::unique_ptr<PastedGroup> ReadBlock(const void* data, std::size_t size, BYTE generation) {
  CArchive ar(data, size);
  BYTE version = 0;
  BYTE kind = 0;
  ar >> version >> kind;
  if (version != generation || kind != kGroupKind) Damaged();
  auto tree = std::make_unique<PastedGroup>();
  ReadBody(*tree, ar, generation, 0);
  return tree;
}

// The member count of a flat block, then `InitPart`, then the members,
// each an archive record of the generation.
void ReadFlatMembers(PastedGroup& into, CArchive& ar, bool generation5) {
  DWORD count = 0;
  ar >> count;
  FRECT& box = into.state.InitPart;
  ar >> box.left >> box.top >> box.right >> box.bottom;
  // Every member takes at least one byte.
  if (count > ar.BytesLeft()) Damaged();
  for (DWORD i = 0; i < count; ++i) {
    auto part = std::make_unique<CGraphic>();
    if (generation5)
      part->Serialize5(ar);
    else
      part->SerializeOld(ar);
    into.parts.push_back(std::move(part));
  }
}

}  // namespace

void CGroup::WriteToClipboard7(CArchive& ar) {
  ar << static_cast<BYTE>(7) << kGroupKind;
  WriteBody(*this, ar);
}

std::unique_ptr<PastedGroup> CGroup::ReadFromGlobal7(const void* data, std::size_t size) {
  return ReadBlock(data, size, 7);
}

std::unique_ptr<PastedGroup> CGroup::ReadFromGlobal6(const void* data, std::size_t size) {
  return ReadBlock(data, size, 6);
}

std::unique_ptr<PastedGroup> CGroup::ReadFromGlobal5(const void* data, std::size_t size) {
  CArchive ar(data, size);
  auto tree = std::make_unique<PastedGroup>();
  BYTE first = 0;
  ar >> first;
  if (first == 5) {
    SerializeHeader5(tree->state, ar);
    ar >> tree->state.Flags;
    ReadFlatMembers(*tree, ar, true);
  } else {
    // Without its byte 5 the block is of the oldest form, and that byte is
    // the first character of the name; its members may still be of form 5.
    LoadHeaderArchive(tree->state, ar, first);
    ReadFlatMembers(*tree, ar, true);
  }
  return tree;
}

std::unique_ptr<PastedGroup> CGroup::ReadFromGlobalOld(const void* data, std::size_t size) {
  CArchive ar(data, size);
  auto tree = std::make_unique<PastedGroup>();
  SerializeHeaderOld(tree->state, ar);
  ReadFlatMembers(*tree, ar, false);
  return tree;
}
