// Rendering a graphic into a bitmap graphic of its own (the undo step
// "Render To Bitmap" when asked) at a resolution in dots per inch.
#pragma once

class CGraphic;

// True when the graphic was turned into a bitmap. No drawing engine of
// this program renders a graphic into a bitmap graphic yet: the call
// traces why and answers false, and the graphic keeps its vectors.
bool RenderGraphicToBitmap(CGraphic* graphic, int dpi, bool undo, int option);
