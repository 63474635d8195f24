/*
 * Carries out image queries and edits on the imaging library's bitmap, reached through the
 * graphic's blend. An edit changes the bitmap first, then keeps the blend's cached inverted alpha
 * mask in step or drops it, and finally marks the graphic or blend as changed. The free functions
 * at the end ask whichever processor is current, so their answers can change with the drawing
 * engine.
 */
#include "bitmaps/ImageProcessor.h"

#include <cmath>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/GraphicSurface.h"
#include "bitmaps/LeadBitmap.h"
#include "core/BottomProgress.h"
#include "core/ProgressSink.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

// The blend's cached inverted alpha mask, when it holds one.
CLeadBitmap* CachedMaskOf(CGraphic* graphic) {
  return graphic && graphic->Blender ? graphic->Blender->m_InvAlpha.Mask : nullptr;
}

}  // namespace

// A non-null result also proves that the graphic and its blend exist. The edits below rely on
// this: after this one test they use graphic->Blender without another.
CLeadBitmap* GetGraphicBitmap(const CGraphic* graphic) {
  return graphic && graphic->Blender ? graphic->Blender->GetLeadBitmap() : nullptr;
}

bool HasBitmapSurface(const CGraphic* graphic) {
  const CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  return bitmap && bitmap->GetSurface();
}

int CImageProcessor::GetImageWidth(CGraphic* graphic) {
  return graphic && graphic->Blender ? graphic->Blender->GetWidth() : 0;
}

int CImageProcessor::GetImageHeight(CGraphic* graphic) {
  return graphic && graphic->Blender ? graphic->Blender->GetHeight() : 0;
}

int CImageProcessor::GetResolution(CGraphic* graphic) {
  const CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  return bitmap ? bitmap->GetXResolution() : 1;
}

int CImageProcessor::GetBitsPerPixel(CGraphic* graphic) {
  return graphic && graphic->Blender ? graphic->Blender->GetBitsPerPixel() : 0;
}

int CImageProcessor::GetDrawBitsPerPixel(CGraphic* graphic) {
  // Through the current processor's own depth query.
  const bool transparent =
      graphic && GetGraphicBitmap(graphic) && (graphic->Flags4 & PF4_TRANSBITMAP);
  // The || is evaluated before the ?:, so either condition alone gives 32. GetBitsPerPixel is
  // virtual, and a derived processor's depth therefore feeds this choice.
  return GetBitsPerPixel(graphic) != 32 || transparent ? 32 : 24;
}

int CImageProcessor::GetColorCount(CGraphic* graphic) {
  const CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  return bitmap ? bitmap->GetColorCount() : 0;
}

float CImageProcessor::GetAspect(CGraphic* graphic) {
  const int width = GetImageWidth(graphic);
  if (width == 0) return 1.0f;
  // Both sizes are converted before the division; in integers, an image 200 wide and 100 high
  // would give 0 instead of 0.5.
  return static_cast<float>(GetImageHeight(graphic)) / static_cast<float>(width);
}

bool CImageProcessor::CanEditImage(CGraphic*) { return true; }
bool CImageProcessor::CanCropImage(CGraphic* graphic) { return CanEditImage(graphic); }
bool CImageProcessor::CanVectorizeImage(CGraphic* graphic) { return CanEditImage(graphic); }
bool CImageProcessor::CanRotateImage(CGraphic* graphic) { return CanEditImage(graphic); }
bool CImageProcessor::CanFlipImage(CGraphic* graphic) { return CanEditImage(graphic); }

void CImageProcessor::Reverse(CGraphic* graphic) {
  CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  if (!bitmap) return;
  bitmap->Reverse();
  // The mask lines up with the bitmap pixel by pixel, so it must be mirrored too or the
  // transparent areas would stay on the old side.
  if (CLeadBitmap* mask = CachedMaskOf(graphic)) mask->Reverse();
  graphic->MarkRasterChanged(1);
}

void CImageProcessor::Flip(CGraphic* graphic) {
  CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  if (!bitmap) return;
  bitmap->Flip();
  if (CLeadBitmap* mask = CachedMaskOf(graphic)) mask->Flip();
  graphic->MarkRasterChanged(1);
}

// Inverting colours moves no pixel, so the cached mask still fits and is left alone.
void CImageProcessor::Invert(CGraphic* graphic) {
  CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  if (!bitmap) return;
  bitmap->Invert();
  graphic->MarkRasterChanged(1);
}

void CImageProcessor::Rotate(CGraphic* graphic, int hundredths) {
  CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  if (!bitmap) return;
  CBottomProgress meter(nullptr, 100);
  // The library turns clockwise as the picture is seen for a positive
  // angle, on rows top-down.
  graphic->Blender->NormalizeBitmapOrientation();
  // The sign is reversed because a graphic's positive angle runs counter-clockwise: a turn of 9000
  // (90 degrees) is passed to the library as -9000.
  bitmap->Rotate(-hundredths, IMAGE_ROTATE_RESIZE, 0xFFFFFF);
  // The inverted mask is white where the picture is transparent.
  if (CLeadBitmap* mask = CachedMaskOf(graphic)) {
    // The mask gets the same top-down row order as the bitmap before it turns. With different row
    // orders, the same angle would turn the two in opposite directions.
    mask->ChangeViewPerspective(IMAGE_TOP_LEFT);
    mask->Rotate(-hundredths, IMAGE_ROTATE_RESIZE, 0xFFFFFF);
    // The cache keeps its own copy of the mask's size, which the turn has changed: a 300 x 200
    // mask turned by 9000 becomes 200 x 300.
    graphic->Blender->m_InvAlpha.Width = mask->GetWidth();
    graphic->Blender->m_InvAlpha.Height = mask->GetHeight();
  }
  meter.SetPos(100);
  // The former bounds, exchanged: a quarter turn swaps width and height.
  const FRECT& bounds = graphic->Actual;
  // The height is passed as the new width and the width as the new height, so bounds 300 wide and
  // 200 high become 200 by 300. The absolute values keep both positive whichever edge has the
  // larger coordinate.
  graphic->SetBitmapDimensions(std::fabs(bounds.top - bounds.bottom),
                               std::fabs(bounds.right - bounds.left), true, false);
  graphic->MarkRasterChanged(1);
}

void CImageProcessor::Resample(CGraphic* graphic, int width, int height, int, bool keepCache) {
  CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  if (!bitmap) return;
  CBusyScope busy;
  CBottomProgress meter("Resample", 100);
  bitmap->Resample(width, height);
  meter.SetPos(100);
  // A cached mask still has the size from before the resampling. A caller that passes keepCache
  // takes on the task of dealing with it.
  if (!keepCache) {
    InvalidateInvertedAlpha(graphic->Blender);
    graphic->Blender->Invalidate();
  }
}

void CImageProcessor::PasteFromClipboard(CBlender* blender) { PasteInto(blender, false); }

// The kind is noted before the paste so that it can be put back if no picture arrives. The test
// comes after the paste because only the resulting bitmap shows whether there was one.
void CImageProcessor::PasteInto(CBlender* blender, bool loadSurface) {
  if (!blender) return;
  const LONG kind = blender->Kind;
  blender->PasteBitmap(loadSurface);
  const CLeadBitmap* bitmap = blender->GetLeadBitmap();
  if (!bitmap || !bitmap->HasContent()) {
    // Without a picture nothing is placed: a 1 x 1 placeholder is no image.
    blender->FreeBitmap();
    blender->Kind = kind;
  }
}

// The mask goes back to the pool rather than being deleted. Clearing the pointer afterwards means
// that a second call releases nothing.
void ClearInvertedAlphaCache(BLENDINVALPHA& cache) {
  if (cache.Mask) CBitmapPool::Get().Release(cache.Mask);
  cache.Mask = nullptr;
  cache.Valid = 0;
}

int GetImageStorageDepth(CGraphic* graphic) {
  return GetImageProcessor()->GetDrawBitsPerPixel(graphic);
}

float GetImageAspect(CGraphic* graphic) { return GetImageProcessor()->GetAspect(graphic); }
