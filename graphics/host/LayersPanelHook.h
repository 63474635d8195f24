// The refresh of the layers panel as the graphics ask for it: a hook that
// the panel installs when it exists; until then a refresh does nothing.
#pragma once

#include "platform/windows/WinTypes.h"

using LayersPanelRefresh = void (*)(int flags);

// Runs the installed refresh with the flags (1: the selected graphic's
// rows too); nothing without one.
void UpdateLayersPanel(int flags);
// Installs the refresh (null: none); answers the one installed before.
LayersPanelRefresh SetLayersPanelRefresh(LayersPanelRefresh refresh);

// The Delete key offered to the layers list box: given the window with the
// keyboard focus, true when that window is the panel's list box and it
// deleted its selected layer. The panel installs it; without one false.
using LayersPanelDeleteKey = bool (*)(HWND focus);
bool LayersPanelDeletesSelectedLayer(HWND focus);
// Installs the handler (null: none); answers the one installed before.
LayersPanelDeleteKey SetLayersPanelDeleteKey(LayersPanelDeleteKey handler);
