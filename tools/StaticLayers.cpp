#include "tools/StaticLayers.h"

#include <algorithm>

#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"

void MarkStaticLayers(CPartEditor* editor, const std::vector<CBaseGraphic*>& graphics) {
  if (!editor || !editor->m_bLayerBuffering) return;
  CLayerList* layers = editor->GetLayerList();
  if (!layers) return;
  std::vector<LONG> touched;
  auto note = [&touched](CBaseGraphic* g) {
    if (CGraphic* part = g ? g->GetAsPart() : nullptr) touched.push_back(part->LayerID);
  };
  for (CBaseGraphic* g : graphics)
    if (g) g->ForEachPart(note);
  // From the last layer down, each is static until the first that holds
  // one of them; that one and those below it are not.
  bool reached = false;
  for (int i = layers->GetCount() - 1; i >= 0; --i) {
    CLayer* layer = layers->GetAt(i);
    if (!reached && std::find(touched.begin(), touched.end(), layer->Id) != touched.end())
      reached = true;
    layer->SetMoveMarker(reached ? 0 : 1);
  }
}
