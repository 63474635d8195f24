// Changes of the layout as a whole: every object shifted at once.
#include "editor/PartEditor.h"
#include "editor/actions/LayoutMoveOVAction.h"
#include "editor/guides/Guideline.h"
#include "editor/tools/EditTool.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"

void CPartEditor::MoveAllBy(float dx, float dy) {
  if (dx == 0 && dy == 0) return;
  void* position = nullptr;
  while (CGraphic* graphic = GetNextGraphic(position)) {
    graphic->Translate(dx, dy, 0);
    graphic->FlagRegen(0, 0, 0, 0);
  }
  // The members moved already; a group's own frame follows them.
  position = nullptr;
  while (CGroup* group = GetNextGroup(position)) {
    group->Org.x += dx;
    group->Org.y += dy;
    for (FRECT* r : {&group->InitPart, &group->TrueBounds})
      if (FRECT::IsSet(r->left, r->top, r->right, r->bottom)) {
        r->left += dx;
        r->right += dx;
        r->top += dy;
        r->bottom += dy;
      }
    group->InvalidateCachedRWBounds();
    group->FlagRegen(0, 0, 0, 0);
  }
  if (guides_)
    for (void* item = nullptr; (item = guides_->GetNext(item));) {
      auto* guide = static_cast<Guideline*>(item);
      guide->x += dx;
      guide->y += dy;
    }
  // The tool's own points (guide paths and the like) follow the graphics.
  if (m_pTool) m_pTool->MoveBy(dx, dy);
}

void CPartEditor::MoveGraphicAfterRecorded(CBaseGraphic* graphic, void* after, const char* name) {
  auto* action = new CLayoutMoveOVAction(graphic, name);
  graphics_->MoveToAfter(graphic, after);
  action->Commit();
}
