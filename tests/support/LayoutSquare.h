// A square graphic added to a layout editor's list: the name, its lower-left
// corner at (x, y), the side, on the layer given or the layout's first.
#pragma once

#include "editor/LayoutEditor.h"
#include "geometry/fpoint.h"
#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"

inline CGraphic* AddSquare(CLayoutEditor& editor, const char* name, float x, float y, float side,
                           CLayer* on = nullptr) {
  CGraphic* g = editor.EmplaceGraphic<CGraphic>();
  g->Create(nullptr, &editor, false);
  g->SetName(name);
  g->AddRectLoop(0, side, side, 0);
  g->CalcBoundsFromVectors();
  g->Org = FPOINT(x, y);
  g->LayerID = (on ? on : GetGlobalLayerList(false)->GetAt(0))->GetId();
  return g;
}
