// Drawing the LED tube of a graphic: the outer band's outline alone, or the
// glowing preview of three layers (the glow, the coloured tube and the
// white core), each filled feathered into a shared scratch surface and
// composited onto the target at its opacity. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CDIBRenderSurface;
class CGraphic;
class CRealWnd;

// Whether the graphic has a tube: both outline lists exist and neither is
// empty.
bool HasLEDTube(const CGraphic& graphic);

// Draws the tube into the target, whose pixel (0, 0) is the window pixel
// origin of the mapping. With outlineOnly only the outer band's outline in
// opaque black, one pixel wide. Feathers and the glow's thickness are
// taken to whole pixels at the mapping's zoom. Nothing without a tube.
void DrawLEDTube(CGraphic& graphic, bool outlineOnly, CDIBRenderSurface& target,
                 const CRealWnd& window, POINT origin);

// What a painter draws for a graphic with a tube into its device context,
// through the current host's mapping: the glowing preview while
// "Globals.ShowLTPreview" is on, else the outline while
// "Globals.ShowLTOutline" is on; only in the diagnostic mode. Answers 1
// for the preview, 2 for the outline, 0 when nothing was drawn.
int DrawLEDTubeOnDC(CGraphic& graphic, HDC dc);
