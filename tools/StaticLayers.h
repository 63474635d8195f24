// The layer marks of a drag with layer-cached screen drawing: the layers
// that the dragged graphics do not touch are drawn from their caches.
#pragma once

#include <vector>

class CBaseGraphic;
class CPartEditor;

// When the editor draws with layer buffering: every layer above the last
// one that holds a part of the graphics is marked static (the drag does not
// change it); that layer and those below it are not. Nothing otherwise.
void MarkStaticLayers(CPartEditor* editor, const std::vector<CBaseGraphic*>& graphics);
