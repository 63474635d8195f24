#include "tools/outline/GroupWithOriginal.h"

#include "editor/LayoutEditor.h"
#include "graphics/groups/Group.h"

CBaseGraphic* GroupGraphics(CPartEditor* editor, const std::vector<CBaseGraphic*>& objects) {
  auto* layout = dynamic_cast<CLayoutEditor*>(editor);
  if (!layout || objects.empty()) return nullptr;
  return layout->GroupObjects(objects, false);
}

CBaseGraphic* GroupWithOriginal(CPartEditor* editor, CBaseGraphic* original, CBaseGraphic* made,
                                int) {
  if (!original || !made) return nullptr;
  return GroupGraphics(editor, {original, made});
}
