/*
 * Works on the main surface while surface mode is on, and holds the two processor instances with
 * the switch between them. Mirroring, flipping and inverting act on the surface directly. Rotation
 * and resampling make a round trip: the surface is written back and deleted, the base class
 * changes the library form, and UpdateSurface builds the surface again. Two batch functions
 * convert the images of an editor in either direction when the engine changes.
 */
#include "bitmaps/ImageProcessor2.h"

#include "bitmaps/GraphicSurface.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/BottomProgress.h"
#include "core/ProgressSink.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"

namespace {

CImageProcessor g_libraryProcessor;
CImageProcessor2 g_surfaceProcessor;
// The starting values agree: the library processor is current and surface mode is off.
// SelectImageProcessor changes both together, and they must not be set separately.
CImageProcessor* g_currentProcessor = &g_libraryProcessor;
bool g_surfaceMode = false;

COVBitmap* SurfaceOf(CGraphic* graphic) {
  CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  return bitmap ? bitmap->GetSurface() : nullptr;
}

// Writes the main surface back into the library form and deletes it, so
// that the library's operation sees the pixels.
void ReleaseSurface(CGraphic* graphic) {
  // The flush has to come before the deletion, because the surface may be the only copy of the
  // pixels.
  FlushGraphicSurface(SurfaceOf(graphic), graphic, false);
  if (CLeadBitmap* bitmap = GetGraphicBitmap(graphic)) bitmap->DeleteSurface();
}

// The graphics of the editor's graphic list whose blend holds an image.
template <class Fn>
void ForEachImageGraphic(CEditorLink* editor, Fn fn) {
  LIST* list = editor ? editor->GetGraphicList() : nullptr;
  if (!list) return;
  // The next item is looked up after fn has run, so fn must not remove the graphic from the list
  // or delete it.
  for (void* item = list->GetFirst(); item; item = list->GetNext(item)) {
    auto* graphic = static_cast<CGraphic*>(item);
    if (graphic->Blender && graphic->Blender->HasImage()) fn(graphic);
  }
}

// Uses the same filter as the batch loops, so a meter with this range reaches its end exactly when
// the last image is done.
int CountImageGraphics(CEditorLink* editor) {
  int count = 0;
  ForEachImageGraphic(editor, [&count](CGraphic*) { ++count; });
  return count;
}

}  // namespace

CImageProcessor* GetImageProcessor() { return g_currentProcessor; }

bool IsSurfaceMode() { return g_surfaceMode; }

void SelectImageProcessor(bool surfaceMode) {
  g_surfaceMode = surfaceMode;
  g_currentProcessor =
      surfaceMode ? static_cast<CImageProcessor*>(&g_surfaceProcessor) : &g_libraryProcessor;
}

int CImageProcessor2::GetImageWidth(CGraphic* graphic) {
  const CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  return bitmap ? bitmap->GetWidth() : 0;
}

int CImageProcessor2::GetImageHeight(CGraphic* graphic) {
  const CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  return bitmap ? bitmap->GetHeight() : 0;
}

int CImageProcessor2::GetResolution(CGraphic* graphic) {
  const COVBitmap* surface = SurfaceOf(graphic);
  return surface ? surface->m_nResolution : 1;
}

int CImageProcessor2::GetBitsPerPixel(CGraphic* graphic) {
  const COVBitmap* surface = SurfaceOf(graphic);
  // A surface can only come from an existing graphic, so Flags4 is not read through a null
  // pointer. Without a surface the answer is 32, for a null graphic too.
  if (surface && (!surface->HasAlpha() || !(graphic->Flags4 & PF4_TRANSBITMAP))) return 24;
  return 32;
}

int CImageProcessor2::GetColorCount(CGraphic*) { return 0; }

bool CImageProcessor2::CanEditImage(CGraphic* graphic) {
  return graphic && graphic->NeedsTransparency(0);
}
bool CImageProcessor2::CanCropImage(CGraphic* graphic) { return CanEditImage(graphic); }
bool CImageProcessor2::CanVectorizeImage(CGraphic* graphic) { return CanEditImage(graphic); }
bool CImageProcessor2::CanRotateImage(CGraphic* graphic) { return CanEditImage(graphic); }
bool CImageProcessor2::CanFlipImage(CGraphic* graphic) { return CanEditImage(graphic); }

void CImageProcessor2::Reverse(CGraphic* graphic) {
  if (COVBitmap* surface = SurfaceOf(graphic)) surface->MirrorHorizontal();
}

void CImageProcessor2::Flip(CGraphic* graphic) {
  if (COVBitmap* surface = SurfaceOf(graphic)) surface->FlipVertical();
}

void CImageProcessor2::Invert(CGraphic* graphic) {
  if (COVBitmap* surface = SurfaceOf(graphic)) surface->Invert(1);
}

void CImageProcessor2::Rotate(CGraphic* graphic, int hundredths) {
  if (!SurfaceOf(graphic)) return;
  // The depth must be read now, since ReleaseSurface deletes the surface it comes from.
  const bool deep = SurfaceOf(graphic)->GetImageBitsPerPixel() == 32;
  ReleaseSurface(graphic);
  // The mask is requested while the picture is still unturned. The base Rotate then turns the
  // cached mask together with the bitmap.
  if (deep)
    graphic->Blender->GetInvertedAlphaMask(GetGraphicBitmap(graphic), true, graphic->Rotation);
  CImageProcessor::Rotate(graphic, hundredths);
  // Loads the turned picture into a surface and frees the library data, so the surface is the only
  // copy again, as later surface edits expect.
  UpdateSurface(graphic, true, true);
}

void CImageProcessor2::Resample(CGraphic* graphic, int width, int height, int flags,
                                bool keepCache) {
  if (!SurfaceOf(graphic)) return;
  // The base class resamples library pixels, so edits made on the surface must reach them first.
  ReleaseSurface(graphic);
  CImageProcessor::Resample(graphic, width, height, flags, keepCache);
  UpdateSurface(graphic, true, true);
}

void CImageProcessor2::PasteFromClipboard(CBlender* blender) { PasteInto(blender, true); }

void CImageProcessor2::UpdateSurface(CGraphic* graphic, bool freeLibraryData, bool withAlpha) {
  CLeadBitmap* bitmap = GetGraphicBitmap(graphic);
  // Once the library data has been freed there is nothing to load, and a further call leaves the
  // existing surface untouched.
  if (!bitmap || !bitmap->Pixels().IsAllocated()) return;
  const bool deep = bitmap->GetBitsPerPixel() == 32;
  COVBitmap* surface = bitmap->GetSurface();
  if (!surface) {
    surface = new COVBitmap;
    bitmap->SetSurface(surface);
  }
  // A failed copy returns before FreeImageData, so the library pixels are still there.
  if (bitmap->CopyToSurface(*surface, deep && withAlpha) != LEAD_SUCCESS) return;
  // The alpha came from the library's alpha plane, from which the mask
  // would be rebuilt: the cached mask is stale.
  InvalidateInvertedAlpha(graphic->Blender);
  // An alpha plane of zeros would make the whole picture invisible. UpdateHasAlpha comes after
  // this step because SetOpaque changes the alpha values that it examines.
  if (surface->IsFullyTransparent()) surface->SetOpaque(nullptr);
  surface->UpdateHasAlpha();
  graphic->Flags4 |= PF4_TRANSBITMAP;
  surface->ClearStale();
  if (freeLibraryData) bitmap->FreeImageData();
}

void CImageProcessor2::ReloadSurface(CLeadBitmap* bitmap, bool freeLibraryData) {
  if (!bitmap || !bitmap->Pixels().IsAllocated()) return;
  auto* surface = new COVBitmap;
  bitmap->SetSurface(surface);
  // The alpha argument is false, so transparency in the library form does not reach this surface.
  if (bitmap->CopyToSurface(*surface, false) != LEAD_SUCCESS) return;
  surface->ClearStale();
  if (freeLibraryData) bitmap->FreeImageData();
}

void CImageProcessor2::FlushGraphic(CGraphic* graphic, bool release) {
  COVBitmap* surface = SurfaceOf(graphic);
  if (!surface) return;
  FlushGraphicSurface(surface, graphic, !release);
  graphic->FreeGraphicRasterCache();
  if (release) GetGraphicBitmap(graphic)->DeleteSurface();
}

void CImageProcessor2::UpdateAllSurfaces(CEditorLink* editor) {
  CBusyScope busy;
  CBottomProgress meter(nullptr, CountImageGraphics(editor));
  ForEachImageGraphic(editor, [&meter](CGraphic* graphic) {
    // The library data is kept here, so each converted image exists in both forms afterwards.
    UpdateSurface(graphic, false, true);
    meter.Advance(1);
  });
}

void CImageProcessor2::FlushAllSurfaces(CEditorLink* editor) {
  CBusyScope busy;
  CBottomProgress meter(nullptr, CountImageGraphics(editor));
  ForEachImageGraphic(editor, [&meter](CGraphic* graphic) {
    // Images without a surface are skipped but still advance the meter, because the count included
    // them: with 5 images and 3 surfaces it moves 5 steps.
    if (HasBitmapSurface(graphic)) FlushGraphic(graphic, true);
    meter.Advance(1);
  });
}
