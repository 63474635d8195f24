// The refresh of the layers panel as the graphics ask for it, and the
// panel's Delete key.
#pragma once

#include "platform/windows/WinTypes.h"

// Asks the layers pane (through the updater it installs, layers/
// LayerListRefresh.h) to refresh its rows from the list, the selected
// graphic's rows among them; the flags (1: those rows changed) are the
// callers' and the refresh is the same for both. Nothing without a pane.
void UpdateLayersPanel(int flags);

// The Delete key offered to the layers list box: given the window with the
// keyboard focus, true when that window is the panel's list box and it
// deleted its selected layer. The panel installs it; without one false.
using LayersPanelDeleteKey = bool (*)(HWND focus);
bool LayersPanelDeletesSelectedLayer(HWND focus);
// Installs the handler (null: none); answers the one installed before.
LayersPanelDeleteKey SetLayersPanelDeleteKey(LayersPanelDeleteKey handler);
