// The layer of a graphic: the graphic stores the layer's identifier, the
// program's layer list holds the layer.
#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"

CLayer* CGraphic::GetLayerById(const CGraphic* graphic) {
  if (!graphic) return nullptr;
  return GetGlobalLayerList(false)->GetLayerById(graphic->LayerID);
}

CLayer* CGraphic::GetLayer() { return GetLayerById(this); }

void CGraphic::SetLayer(CLayer* layer, int, int) {
  if (layer) LayerID = layer->GetId();
}
