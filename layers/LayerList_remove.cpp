// The user's delete of a layer: its graphics and the layer itself go as
// one undo step.
#include <vector>

#include "core/undo/ActionGroupScope.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/actions/RemoveLayerAction.h"
#include "services/resources/ResourceStrings.h"

namespace {
constexpr unsigned kRemoveLayerGroup = 40099;
}  // namespace

void CLayerList::RemoveLayer(CLayer* layer) {
  // The last layer cannot be removed.
  if (GetCount() < 2 || IndexOf(layer) < 0) return;
  CActionGroupScope group(GetResString(kRemoveLayerGroup), __LINE__, "LayerList");

  // The graphics are collected first: deleting changes the counts.
  std::vector<CGraphic*> graphics;
  const int count = layer->GetGraphicCount();
  for (int n = 0; n < count; ++n)
    if (CGraphic* g = layer->GetGraphicAt(n)) graphics.push_back(g);
  if (CEditorLink* editor = CEditorLink::GetCurrent())
    for (CGraphic* g : graphics) editor->DeletePart(g, true, true, true, true);

  const int index = IndexOf(layer);
  auto* action = new CRemoveLayerAction(layer, index);
  RemoveAt(index);
  SetActiveLayer(GetAt(index - 1 < 0 ? 0 : index - 1));
  action->Commit();
}
