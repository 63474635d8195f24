// The layer of a graphic: the graphic stores the layer's identifier, the
// program's layer list holds the layer.
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/actions/SetLayerAction.h"

// Resolves a graphic's layer from its stored id at each call, and logs each change of that id;
// SetLayer wraps SetLayerId with the optional undo action and effects update, which SetLayerId
// alone does not do.
CLayer* CGraphic::GetLayerById(const CGraphic* graphic) {
  if (!graphic) return nullptr;
  return GetGlobalLayerList(false)->GetLayerById(graphic->LayerID);
}

CLayer* CGraphic::GetLayer() { return GetLayerById(this); }

void CGraphic::SetLayerId(LONG id) {
  LayerID = id;
  AppendToLog("layers.log", FormatTemp("Setting layer for graphic '%s' to layer id %d", Name,
                                       static_cast<int>(id)));
}

void CGraphic::SetLayer(CLayer* layer, int undo, int option) {
  if (!layer) return;
  AppendToLog("layers.log", FormatTemp("SetLayer: graphic '%s' to layer '%s' (id %d)", Name,
                                       layer->GetName(), static_cast<int>(layer->GetId())));
  // Built while LayerID still holds the former id and committed after the new one is stored, so
  // the action spans the change.
  CSetLayerAction* action = undo ? new CSetLayerAction(this, layer) : nullptr;
  SetLayerId(layer->GetId());
  if (action) action->Commit();
  if (option) {
    const CEditorLink* editor = CEditorLink::GetCurrent();
    // Without a current editor that lists this graphic, the layer still changes but the effects
    // are not updated.
    if (editor && editor->GetGraphicList() && editor->GetGraphicList()->ContainsPresent(this))
      UpdateEffects(0, 0);
  }
}
