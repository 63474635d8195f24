// Enlarging the page to what stands on it: after an edit made a graphic
// reach past the page's right or top edge, the page grows so that every
// graphic fits (the page keeps its lower left corner at 0, 0) and the
// layout is drawn again. A layout with a fixed page size never grows.
#pragma once

class CPartEditor;

// True when the page grew.
bool GrowLayoutToContents(CPartEditor& editor);
