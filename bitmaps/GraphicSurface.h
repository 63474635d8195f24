// The engine surface of a bitmap graphic and the graphic's bitmap.
#pragma once

class CBlender;
class CDIBRenderSurface;
class CGraphic;

// Writes the surface into the graphic's blend bitmap (32 bits, blue first,
// with alpha; keep: the bitmap keeps a main surface of these pixels) and
// invalidates the blend's inverted-alpha cache, so that the mask is built
// again from the new pixels. Nothing without a blend bitmap.
void FlushGraphicSurface(CDIBRenderSurface* surface, CGraphic* graphic, bool keep);
// Clears the valid flag of the blend's inverted-alpha cache.
void InvalidateInvertedAlpha(CBlender* blender);
// Puts the pixels of the main surface of the graphic's blend bitmap away
// to a scratch file on the surface flusher, showing "Flushing:" in the
// bottom progress meter meanwhile; they come back on their next use.
// Nothing without such a surface or with "Globals.FlushBitmapsToDisk" off.
// With remap the pixels are brought back instead. Answers whether the
// surface was queued or restored.
bool FlushGraphicImageSurface(CGraphic* graphic, bool remap);
