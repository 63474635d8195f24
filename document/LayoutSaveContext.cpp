#include "document/LayoutSaveContext.h"

#include "document/LayoutFileEditor.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"

// The version-4.1 colour table ("kv41.clr") is not part of this program's
// data: the palette starts from what the editor holds, and the mapping adds
// the layout's colours to it.
CLayoutSaveContext::CLayoutSaveContext(CLayoutFileEditor& editor, int intVersion)
    : editor_(editor) {
  SetSelectionAside();
  if (intVersion != 4) return;
  void* position = nullptr;
  while (CGraphic* g = editor.GetEditorLink().GetNextGraphic(position))
    kept_.push_back({g, g->ObjType});
  background_ = editor.GetLayoutPage().BackgroundIndex;
  mapped_ = true;
  editor.MapColorsToV4Palette();
}

CLayoutSaveContext::~CLayoutSaveContext() {
  PutSelectionBack();
  if (!mapped_) return;
  for (const Kept& k : kept_) k.graphic->ObjType = k.colorIndex;
  editor_.GetLayoutPage().BackgroundIndex = background_;
}

void CLayoutSaveContext::SetSelectionAside() {
  CEditorLink& parts = editor_.GetEditorLink();
  void* position = nullptr;
  while (CGroup* group = parts.GetNextGroup(position))
    if (group->Type2 & EO2_SELECTION) selections_.push_back(group);
  if (selections_.empty()) return;
  auto isSelection = [this](const CBaseGraphic* owner) {
    for (const CGroup* s : selections_)
      if (owner == s) return true;
    return false;
  };
  position = nullptr;
  while (CGraphic* g = parts.GetNextGraphic(position))
    if (isSelection(g->OwnerGroup))
      selected_.push_back({g, CBaseGraphic::GetAsGroupSafe(g->OwnerGroup)});
  position = nullptr;
  while (CGroup* group = parts.GetNextGroup(position))
    if (isSelection(group->OwnerGroup))
      selected_.push_back({group, CBaseGraphic::GetAsGroupSafe(group->OwnerGroup)});
  for (const Selected& s : selected_) CBaseGraphic::SetOwnerLink(s.member, nullptr);
  // Out of the group list only while the file is written: the selection
  // stays the current object, with its marks on the screen.
  for (CGroup* s : selections_) parts.GetGroupList()->MarkDeleted(s);
}

void CLayoutSaveContext::PutSelectionBack() {
  CEditorLink& parts = editor_.GetEditorLink();
  for (CGroup* s : selections_) parts.GetGroupList()->Undelete(s);
  for (const Selected& s : selected_) CBaseGraphic::SetOwnerLink(s.member, s.selection);
}
