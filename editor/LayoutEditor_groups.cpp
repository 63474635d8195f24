// "Make Contiguous Group": a group's graphics brought together on one layer
// and one after the other in the drawing order.
#include <memory>
#include <string>

#include "services/resources/ResourceStrings.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/LayoutMoveOVAction.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerListRefresh.h"

namespace {

constexpr unsigned kStrMakeContiguousGroup = 40095;

}  // namespace

void CLayoutEditor::MakeContiguousGroup(CGroup* group) {
  LIST* graphics = GetGraphicList();
  if (!group || !graphics) return;
  std::unique_ptr<CGraphics> list = CGraphics::CGraphicsFromGroup(group);
  list->SortByZOrder();
  list->DumpZOrder();
  const std::string name = GetResString(kStrMakeContiguousGroup);
  CActionGroupScope scope(name.c_str(), __LINE__, __FILE__);
  if (list->GetSize() > 0) {
    CBaseGraphic* first = list->GetAt(0);
    CLayer* layer = first->GetLayer();
    CBaseGraphic* previous = first;
    for (int i = 0; i < list->GetSize(); ++i) {
      CBaseGraphic* g = list->GetAt(i);
      if (layer) g->SetLayer(layer, 1, 1);
      if (g == first) continue;
      auto* move = new CLayoutMoveOVAction(g, "Move Up");
      graphics->MoveToBefore(g, previous);
      move->Commit();
      previous = g;
    }
  }
  UpdateLayersPanel(false);
  list->DumpZOrder();
}
