// The graphics the automatic mounting holes leave in the layout: a circle
// part of the hole's diameter named after the preset, and a cross part of
// two lines named "<preset> - cross", each centred on the hole (fixed size,
// origin at the centre) and added with its undo step on the named layer
// when that layer exists. User-interface thread only.
#pragma once

#include <string>

class CGraphic;
class CPartEditor;
struct MountingHole;

// A size of 0 takes the preset's. An empty layer name puts the part on
// the layer "Mounting Holes" when there is one. The part added, or null.
CGraphic* AddHoleGraphic(CPartEditor& editor, float x, float y, float size,
                         const std::string& layer, const MountingHole& preset);
CGraphic* AddCrossGraphic(CPartEditor& editor, float x, float y, float size,
                          const std::string& layer, const MountingHole& preset);
