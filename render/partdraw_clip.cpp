// Clip paths in the GDI drawing: the active clip paths of a graphic's
// owner group become the clip region of the device context while the
// graphic is drawn, intersected when there are several. A temporary
// selection never clips, nor does anything while the layout has no
// clipping group.
#include "core/logs/FunctionTimer.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiRegions.h"
#include "render/partdraw.h"

CGraphics* CGraphic::FindClipPaths() {
  CFunctionTimer timer("CGraphic::FindClipPaths", nullptr);
  // A dependant of a dynamic effect is clipped like its source.
  if (IsDynamicDependant()) {
    CBaseGraphic* source = GetEffectSourceOrSelf();
    CGraphic* part = source ? source->GetAsGraphic() : nullptr;
    if (part && part != this) return part->FindClipPaths();
  }
  if (!OwnerGroup || (OwnerGroup->Type2 & EO2_SELECTION)) return nullptr;
  const auto* group = static_cast<const CGroup*>(OwnerGroup);
  auto* list = new CGraphics;
  for (CBaseGraphic* member : group->GetMembers())
    if (member && IsClipPathOf(this, member)) list->Add(member);
  if (list->GetSize() == 0) {
    delete list;
    return nullptr;
  }
  return list;
}

bool CGraphic::SetClippingPath(HDC dc, CGraphics* collector) {
  if (Flags4 & (PF4_CONTOURCUTPATH | PF4_DONTCLIP)) return false;
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !editor->HasClipGroups()) return false;
  CGraphics* paths = FindClipPaths();
  if (!paths) return false;
  bool applied = false;
  for (int i = 0; i < paths->GetSize(); ++i) {
    CGraphic* path = paths->GetAt(i) ? paths->GetAt(i)->GetAsGraphic() : nullptr;
    if (!path || path == this) continue;
    if (collector) collector->Add(path);
    BeginPath(dc);
    path->BuildDevicePath(dc, true, nullptr, false, true);
    EndPath(dc);
    SelectClipPath(dc, RGN_AND);
    applied = true;
  }
  delete paths;
  return applied;
}
