/*
 * Moves pixels between a graphic's surface, its blend bitmap and the disk. The functions that take
 * a graphic walk from it to its blender and on to the bitmap, and do nothing when a link is null.
 */
#include "bitmaps/GraphicSurface.h"

#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/SurfaceFlusher.h"
#include "core/BottomProgress.h"
#include "graphics/Graphic.h"
#include "render/DIBRenderSurface.h"

void FlushGraphicSurface(CDIBRenderSurface* surface, CGraphic* graphic, bool keep) {
  CBlender* blender = graphic ? graphic->Blender.Get() : nullptr;
  CLeadBitmap* bitmap = blender ? blender->GetLeadBitmap() : nullptr;
  if (!surface || !bitmap) return;
  surface->CopyToLead32(*bitmap, IMAGE_ORDER_BGR, true, keep);
  // Follows the copy, since the cached mask belongs to the old pixels.
  InvalidateInvertedAlpha(blender);
}

void InvalidateInvertedAlpha(CBlender* blender) {
  if (blender) blender->m_InvAlpha.Valid = 0;
}

bool FlushGraphicImageSurface(CGraphic* graphic, bool remap) {
  CBlender* blender = graphic ? graphic->Blender.Get() : nullptr;
  CLeadBitmap* bitmap = blender ? blender->GetLeadBitmap() : nullptr;
  COVBitmap* surface = bitmap ? bitmap->GetSurface() : nullptr;
  if (!surface) return false;
  CBottomProgress progress("Flushing:", 100);
  // Bringing pixels back happens within this call, while flushing is only queued, so true then
  // does not mean that the pixels are already on disk.
  if (remap) return surface->ReadBackFlushedPixels() != 0;
  return CSurfaceFlusher::Get().Queue(graphic);
}
