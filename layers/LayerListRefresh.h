// How the layers pane hears about changes of the layers, and the switch it
// consults before it posts a refresh of itself.
#pragma once

#include <functional>

// The program-wide switch the layers list box consults before it posts a
// refresh of itself: off while a value is dragged, so that a drag does not
// flood the queue with refreshes. On at start. User-interface thread only.
void EnableLayerListRefreshPosting(bool enable);
bool IsLayerListRefreshPostingEnabled();

// What the pane is asked to do: repaint its rows (the current layer
// changed), refresh them from the list, rebuild them fully, or let go of
// every row (the layers are about to be destroyed).
enum class LayersPanelUpdate { Repaint, Refresh, Rebuild, Empty };

// The layers pane installs its handler when it is made and clears it when
// it goes; without one the requests do nothing.
using LayersPanelUpdater = std::function<void(LayersPanelUpdate)>;
void SetLayersPanelUpdater(LayersPanelUpdater updater);
void UpdateLayersPanel(LayersPanelUpdate what);
// Refresh, or with full a rebuild.
void UpdateLayersPanel(bool full);

// After a change of the layers or of a graphic's layer: the current part
// editor hears that its graphics changed (its active store is refreshed)
// and the layers pane is asked to refresh.
void RefreshAfterLayerChange();
