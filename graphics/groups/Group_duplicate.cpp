// Duplicating a group with its nested groups: the copies stack above every
// graphic of the editor in the order of their models, paragraph texts are
// paired again with the copies of their frames, and dependants follow the
// copies of their sources.
#include <algorithm>
#include <vector>

#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/OwnerChain.h"
#include "graphics/host/EditorLink.h"
#include "platform/windows/Timers.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrDupGroup = 40093;

// The highest `ZOrder` of the editor's graphics (0 for none).
LONG HighestZOrder(const CEditorLink* editor) {
  LONG highest = 0;
  bool any = false;
  void* position = nullptr;
  while (CGraphic* g = editor ? editor->GetNextGraphic(position) : nullptr) {
    highest = any ? std::max(highest, g->ZOrder) : g->ZOrder;
    any = true;
  }
  return highest;
}

// A fresh pairing key: the tick count and a serial, so that two pairs made
// in one millisecond differ.
LINKID NewDupId() {
  static DWORD serial = 0;
  LINKID id;
  id.Id1 = GetTickCount();
  id.Id2 = ++serial;
  return id;
}

// The editor's graphic other than the part with the part's `DupID` whose
// top group is the group.
CGraphic* FindDupPartner(const CEditorLink* editor, const CGraphic* part, const CGroup* top) {
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (g != part && g->DupID == part->DupID && FindTopOwner(g) == top) return g;
  return nullptr;
}

}  // namespace

std::vector<DuplicateRecord>& GetDuplicateMap() {
  static std::vector<DuplicateRecord> map;
  return map;
}

void RemapDuplicateSources(std::vector<DuplicateRecord>& map) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  LIST* graphics = editor ? editor->GetGraphicList() : nullptr;
  if (!graphics) return;
  for (DuplicateRecord& record : map) {
    if (!graphics->ContainsPresent(record.copy) || !graphics->ContainsPresent(record.model))
      continue;
    const auto source = std::find_if(map.begin(), map.end(), [&](const DuplicateRecord& other) {
      return other.modelLink.IsSet() && other.modelLink == record.model->SourceID;
    });
    record.copy->SourceID = source != map.end() ? source->copyLink : LINKID();
  }
}

CBaseGraphic* CGroup::Copy(float dx, float dy, int copyFlags, int, int) {
  const LONG zBase = HighestZOrder(Editor());
  GetDuplicateMap().clear();
  CGroup* copy = CopyGroup(dx, dy, zBase, copyFlags);
  RemapDuplicateSources(GetDuplicateMap());
  return copy;
}

CGroup* CGroup::CopyGroup(float dx, float dy, LONG zBase, int copyFlags) {
  CEditorLink* editor = Editor();
  if (!editor) return nullptr;
  CActionGroupScope scope(GetResString(kStrDupGroup), __LINE__, __FILE__);
  // A group of the editor's own, with lists of its own.
  CGroup* group = editor->AddNewGroup(false);
  if (!group) return nullptr;
  RebuildChildren(true);

  std::vector<CBaseGraphic*> children = GetChildren();
  for (CBaseGraphic* child : children) {
    TraceMsg("Group dup collect: %s", child->Name);
    TraceMsg("[@Z-Order] Building: '%s' : ZOrder %d", child->Name, static_cast<int>(child->ZOrder));
  }
  std::stable_sort(
      children.begin(), children.end(),
      [](const CBaseGraphic* a, const CBaseGraphic* b) { return a->ZOrder < b->ZOrder; });

  // A paragraph text and the frame it flows in get one pairing key, which
  // their copies carry.
  for (CBaseGraphic* child : children) {
    TraceMsg("[@Z-Order] '%s' : ZOrder %d", child->Name, static_cast<int>(child->ZOrder));
    CGraphic* part = child->GetAsPart();
    if (!part || !part->GetParaTextLinkId().IsSet()) continue;
    if (CGraphic* frame = editor->FindByLinkId(part->GetParaTextLinkId())) {
      TraceMsg("[@DupTextMap] Found mapped text - setting dup id");
      frame->DupID = NewDupId();
      part->DupID = frame->DupID;
    }
  }

  for (CBaseGraphic* child : children) {
    CBaseGraphic* copy = nullptr;
    if (CGroup* nested = child->GetAsGroup()) {
      nested->RebuildChildren(true);
      if (nested == this) continue;
      copy = nested->CopyGroup(dx, dy, zBase, copyFlags);
    } else if (CGraphic* part = child->GetAsPart()) {
      TraceMsg("Group Dup: %s", part->Name);
      CGraphic* partCopy = CBaseGraphic::GetAsGraphicSafe(part->Copy(dx, dy, copyFlags, 1, 1));
      if (partCopy) {
        GetDuplicateMap().push_back({partCopy, part, part->LinkID, partCopy->LinkID});
        partCopy->ZOrder += zBase;
      }
      copy = partCopy;
    }
    if (!copy) continue;
    CBaseGraphic::SetOwnerLink(copy, nullptr);
    CBaseGraphic::SetOwnerLink(copy, group);
  }
  group->RecalcBounds(true, true, false, true, false);
  group->Rebuild(true);

  // The copies of a paragraph text and of its frame are paired again.
  for (CBaseGraphic* member : group->GetMembers()) {
    CGraphic* part = member->GetAsPart();
    if (!part || !part->DupID.IsSet()) continue;
    CGraphic* partner = FindDupPartner(editor, part, group);
    if (!partner) continue;
    part->DupID = LINKID();
    partner->DupID = LINKID();
    if (part->ParaText) {
      TraceMsg("[@DupTextMap] Relink PT to '%s'", partner->Name);
      part->SetParaTextLinkId(partner->LinkID);
    } else if (partner->ParaText) {
      TraceMsg("[@DupTextMap] Relink PT to '%s'", part->Name);
      partner->SetParaTextLinkId(part->LinkID);
    }
  }
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
  return group;
}
