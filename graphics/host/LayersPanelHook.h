// The refresh of the layers panel as the graphics ask for it: a hook that
// the panel installs when it exists; until then a refresh does nothing.
#pragma once

using LayersPanelRefresh = void (*)(int flags);

// Runs the installed refresh with the flags (1: the selected graphic's
// rows too); nothing without one.
void UpdateLayersPanel(int flags);
// Installs the refresh (null: none); answers the one installed before.
LayersPanelRefresh SetLayersPanelRefresh(LayersPanelRefresh refresh);
