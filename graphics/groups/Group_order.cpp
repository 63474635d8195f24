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
