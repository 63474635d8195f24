#include "graphics/host/LayersPanelHook.h"

#include "layers/LayerListRefresh.h"

namespace {

LayersPanelDeleteKey g_deleteKey = nullptr;

}  // namespace

void UpdateLayersPanel(int flags) {
  (void)flags;
  // A posted refresh: the callers are in the middle of changing a graphic.
  UpdateLayersPanel(LayersPanelUpdate::Refresh);
}

bool LayersPanelDeletesSelectedLayer(HWND focus) {
  return focus && g_deleteKey && g_deleteKey(focus);
}

LayersPanelDeleteKey SetLayersPanelDeleteKey(LayersPanelDeleteKey handler) {
  const LayersPanelDeleteKey before = g_deleteKey;
  g_deleteKey = handler;
  return before;
}
