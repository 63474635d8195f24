#include "graphics/host/LayersPanelHook.h"

namespace {

LayersPanelRefresh g_refresh = nullptr;
LayersPanelDeleteKey g_deleteKey = nullptr;

}  // namespace

void UpdateLayersPanel(int flags) {
  if (g_refresh) g_refresh(flags);
}

LayersPanelRefresh SetLayersPanelRefresh(LayersPanelRefresh refresh) {
  const LayersPanelRefresh before = g_refresh;
  g_refresh = refresh;
  return before;
}

bool LayersPanelDeletesSelectedLayer(HWND focus) {
  return focus && g_deleteKey && g_deleteKey(focus);
}

LayersPanelDeleteKey SetLayersPanelDeleteKey(LayersPanelDeleteKey handler) {
  const LayersPanelDeleteKey before = g_deleteKey;
  g_deleteKey = handler;
  return before;
}
