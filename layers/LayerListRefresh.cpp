/*
 * Keeps one posting switch and one pane handler for the whole program; each request to the pane,
 * including the one after a layer change, ends in that handler.
 */
#include "layers/LayerListRefresh.h"

#include <utility>

#include "graphics/host/EditorLink.h"

namespace {
bool g_postRefreshes = true;

// Built on the first call, so a handler can be installed even during static initialisation.
LayersPanelUpdater& Updater() {
  static LayersPanelUpdater updater;
  return updater;
}
}  // namespace

void EnableLayerListRefreshPosting(bool enable) { g_postRefreshes = enable; }
bool IsLayerListRefreshPostingEnabled() { return g_postRefreshes; }

void SetLayersPanelUpdater(LayersPanelUpdater updater) { Updater() = std::move(updater); }

void UpdateLayersPanel(LayersPanelUpdate what) {
  if (Updater()) Updater()(what);
}

void UpdateLayersPanel(bool full) {
  UpdateLayersPanel(full ? LayersPanelUpdate::Rebuild : LayersPanelUpdate::Refresh);
}

void RefreshAfterLayerChange() {
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->OnGraphicsChanged(0);
  UpdateLayersPanel(false);
}
