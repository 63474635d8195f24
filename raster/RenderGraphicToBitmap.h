// Rendering a graphic into a bitmap graphic of its own (the undo step
// "Render To Bitmap" when asked) of a height in pixels.
#pragma once

class CDIBRenderSurface;
class CGraphic;
class CLeadBitmap;

// The longest side in pixels a render of one graphic may have, so that a
// sliver of a graphic or a large resolution does not ask for gigabytes.
constexpr int kMaxRenderSide = 16384;

// The graphic drawn by the raster engine (through a part editor of its own
// holding a copy) into out, made a 32-bit bitmap of width x height pixels
// onto which the copy's true bounds are mapped; pixels it does not cover
// are white with alpha 0. The graphic itself is not changed. False when
// the surface or the bitmap cannot be made.
bool RenderGraphicPixels(CGraphic* graphic, int width, int height, CLeadBitmap& out);
// The same drawing over what the surface holds (top-down, 32 bits), the
// copy's true bounds mapped onto the whole surface. False when the graphic
// is not valid, the surface has no pixels or the copy cannot be made.
bool RenderGraphicOnto(CGraphic* graphic, CDIBRenderSurface& surface);

// The graphic drawn as RenderGraphicPixels draws it into a new bitmap
// `height` pixels high, the width in the proportion of its true bounds.
// The bitmap becomes the graphic's bitmap blend, the graphic the
// unturned rectangle of its true bounds' size without stroke or paragraph
// text, its lower-left corner where its bounds' lower-left corner was.
// With undo one step "Render To Bitmap". False, the graphic unchanged,
// for bounds of no area or a size the engine cannot render. The option is
// kept for the bitmap's dimensions and unused here.
bool RenderGraphicToBitmap(CGraphic* graphic, int height, bool undo, int option);
