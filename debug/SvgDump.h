// The developers' SVG dump of the current object's vector paths: one group
// per part, one path per loop, in layout units with y up, unscaled.
#pragma once

#include <string>

class CBaseGraphic;
class CPartEditor;

// The SVG text of the graphic's parts (only the frame for none).
std::string CurrentObjectSvgText(CBaseGraphic* graphic);
// Writes the text of the editor's current object to "vectors.svg" in the
// data folder, through a temporary file renamed over it; false when it
// could not be written.
bool ExportCurrentToSVG(CPartEditor& editor);
