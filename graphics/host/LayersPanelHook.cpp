#include "graphics/host/LayersPanelHook.h"

namespace {

LayersPanelRefresh g_refresh = nullptr;

}  // namespace

void UpdateLayersPanel(int flags) {
  if (g_refresh) g_refresh(flags);
}

LayersPanelRefresh SetLayersPanelRefresh(LayersPanelRefresh refresh) {
  const LayersPanelRefresh before = g_refresh;
  g_refresh = refresh;
  return before;
}
