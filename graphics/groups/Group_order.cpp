// The drawing order of a group's members: sorting them from left to right,
// keeping them together on one layer ("Make Group"), enclosed shapes in
// front of the shapes that enclose them, and the lowest layer of a group.
// Every move in the editor's graphic list is recorded as a move step.
#include <memory>
#include <string>
#include <vector>

#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChangeAction.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrMakeGroup = 40094;


void TraceNames(const CGraphics& list) {
  for (int i = 0; i < list.GetSize(); ++i) TraceMsg("%s", list.GetAt(i)->Name);
}

}  // namespace

void CGroup::SortByX() {
  CEditorLink* editor = Editor();
  LIST* graphics = editor ? editor->GetGraphicList() : nullptr;
  if (!graphics) return;
  TraceNames(*CGraphics::CGraphicsFromGroup(this));
  for (bool swapped = true; swapped;) {
    swapped = false;
    CGraphics list;
    CollectContainedInEditorOrder(&list, false);
    for (int i = 0; i + 1 < list.GetSize(); ++i) {
      CBaseGraphic* a = list.GetAt(i);
      CBaseGraphic* b = list.GetAt(i + 1);
      const float la = a->GetRotatedBounds().left;
      const float lb = b->GetRotatedBounds().left;
      if (!(lb < la)) continue;
      TraceMsg("SortByX: swap [%s] %.4f  > [%s] %.4f ", a->Name, la, b->Name, lb);
      editor->MoveGraphicAfterRecorded(a, b, "Move Up");
      swapped = true;
      break;
    }
  }
  TraceMsg("Sorted:");
  CGraphics sorted;
  CollectContainedInEditorOrder(&sorted, false);
  TraceNames(sorted);
}

void CGroup::MakeGroup() {
  CEditorLink* editor = Editor();
  LIST* graphics = editor ? editor->GetGraphicList() : nullptr;
  if (!graphics) return;
  const std::string name = GetResString(kStrMakeGroup);
  {
    CActionGroupScope scope(name.c_str(), __LINE__, __FILE__);
    CGroupChangeAction::Record(name.c_str(), this);
    RebuildMemberList(true);
    std::unique_ptr<CGraphics> contained = CGraphics::CGraphicsFromGroup(this);
    MoveToLowestLayer(1);
    for (CBaseGraphic* member : GetMembers())
      if (CBaseGraphic* before = contained->GetPredecessor(member))
        editor->MoveGraphicAfterRecorded(member, before, "Move Up");
  }
  editor->OnGraphicsChanged(0);
}

void CGroup::OrderEnclosedInFront() {
  CEditorLink* editor = Editor();
  LIST* graphics = editor ? editor->GetGraphicList() : nullptr;
  if (!graphics) return;
  // Each move strictly shrinks the number of enclosing pairs out of order,
  // so the passes end; the bound guards against bounds that change.
  const int limit = GetMemberCount() * GetMemberCount() + 1;
  for (int pass = 0; pass < limit; ++pass) {
    CGraphics list;
    CollectContained(&list, false, true);
    bool moved = false;
    for (int i = 0; i + 1 < list.GetSize(); ++i) {
      const FRECT inner = list.GetAt(i)->GetRotatedBounds();
      const FRECT outer = list.GetAt(i + 1)->GetRotatedBounds();
      if (!outer.StrictlyContains(inner.left, inner.top, inner.right, inner.bottom)) continue;
      editor->MoveGraphicAfterRecorded(list.GetAt(i), list.GetAt(i + 1), "Move Up");
      moved = true;
      break;
    }
    if (!moved) return;
  }
}

CLayer* CGroup::GetLowestLayer() {
  CEditorLink* editor = Editor();
  CLayerList* layers = editor ? editor->GetLayerList() : nullptr;
  if (!layers) return nullptr;
  CLayer* lowest = nullptr;
  int lowestIndex = 10000;
  for (CBaseGraphic* member : GetMembers()) {
    CLayer* layer = member->GetLayer();
    const int index = layer ? layers->IndexOf(layer) : -1;
    if (index >= 0 && index < lowestIndex) {
      lowestIndex = index;
      lowest = layer;
    }
  }
  return lowest;
}

void CGroup::MoveToLowestLayer(int flag) {
  CLayer* layer = GetLowestLayer();
  if (!layer) return;
  for (CBaseGraphic* member : GetMembers()) member->SetLayer(layer, flag, 1);
  if (CEditorLink* editor = Editor()) editor->OnGraphicsChanged(0);
}

void CGroup::ChainMembersAfter(CBaseGraphic* graphic) {
  CEditorLink* editor = Editor();
  LIST* graphics = editor ? editor->GetGraphicList() : nullptr;
  if (!graphics || !graphic) return;
  CBaseGraphic* previous = graphic;
  for (CBaseGraphic* member : GetMembers()) {
    if (member == previous) continue;
    graphics->MoveToAfter(member, previous);
    previous = member;
  }
}
