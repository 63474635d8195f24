// CGraphic: the image of a bitmap graphic as a whole: whether it carries
// one, its size in layout units, and the image commands with their undo.
#include <cmath>
#include <memory>

#include "bitmaps/GraphicSurface.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/ImageProcessor2.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/SimpleImageChangeAction.h"
#include "bitmaps/blends/Blender.h"
#include "core/ProgressSink.h"
#include "core/undo/ActionRecorder.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/records/MadeBlender.h"
#include "render/DrawingEngineSelection.h"

namespace {

// The rotation's bounds update before the image turns.
constexpr DWORD kUpdateBeforeRotate = 1024;
// The feather offset a bitmap graphic starts with when it has none.
constexpr float kDefaultBitmapFeatherOffset = 0.38f;

// A whole-graphic undo step around an image command.
std::unique_ptr<COVDeepAction> OpenImageStep(const char* name, CGraphic* graphic) {
  return std::make_unique<COVDeepAction>(name, graphic, false, 0, __LINE__, __FILE__);
}

void Commit(std::unique_ptr<COVDeepAction>& action) {
  if (action) action.release()->Commit();
}

// The graphic becomes the upright w x h rectangle its bitmap fills, at
// scale 1, unrotated and unslanted; the blend record's nodes keep their
// places within it.
void MakeBitmapRectangle(CGraphic& g, float w, float h) {
  g.Blender->NodesToUnitSpace();
  g.ClearVectors();
  g.AddRectLoop(0, h, w, 0);
  g.RecalcBoundsAndOrigin(0, 0, nullptr);
  g.Size = {g.Actual.right - g.Actual.left, g.Actual.top - g.Actual.bottom};
  g.scale = 1.0f;
  g.xScale = 1.0f;
  g.Rotation = 0;
  g.Italic = 0;
  g.Blender->NodesFromUnitSpace();
}

}  // namespace

bool CGraphic::NeedsTransparency(int strict) {
  const CLeadBitmap* bitmap = GetLeadBitmap();
  const bool surface = bitmap && bitmap->GetSurface();
  // Under the surface engine a bitmap gets its surface at its first draw;
  // one still holding only its library pixels is a bitmap all the same.
  if (IsSurfaceMode()) return surface || (bitmap && bitmap->Pixels().IsAllocated());
  if (strict == 0 && IsAGG2DrawingEngine() && surface) return true;
  const CBlender* blend = MadeBlender(*this);
  if (!blend) return false;
  return (strict == 0 || (bitmap && bitmap->HasContent())) &&
         (blend->HasBitmap() || blend->HasPlanes());
}

bool CGraphic::HasTransparency() {
  if (IsAGG2DrawingEngine() && HasBitmapSurface()) return true;
  return Blender && Blender->HasBitmap();
}

bool CGraphic::HasBlendImage() { return Blender && Blender->HasPlanes(); }

CLeadBitmap* CGraphic::GetLeadBitmap() const {
  const CBlender* blend = MadeBlender(*this);
  return blend ? blend->GetLeadBitmap() : nullptr;
}

bool CGraphic::HasBitmapSurface() const {
  const CLeadBitmap* bitmap = GetLeadBitmap();
  return bitmap && bitmap->GetSurface();
}

void CGraphic::SetBitmapDimensions(float width, float height, bool transparency, bool demultiply) {
  CLeadBitmap* bitmap = GetLeadBitmap();
  if (!bitmap) return;
  if (IsSurfaceMode() && bitmap->GetSurface()) {
    SetBitmapDimensionsFromSurface(bitmap->GetSurface()->m_nResolution, width, height, transparency,
                                   demultiply, true);
    return;
  }
  const int pixelWidth = Blender->GetWidth();
  const int pixelHeight = Blender->GetHeight();
  const int resolution = bitmap->GetXResolution() > 0 ? bitmap->GetXResolution() : 72;
  const float w = width != 0 ? width : static_cast<float>(pixelWidth) / resolution;
  if (bitmap->GetBitsPerPixel() == 32 && transparency) {
    if (demultiply) DemultiplyAlpha(true);
    Flags4 |= PF4_TRANSBITMAP;
  } else {
    Flags4 &= ~PF4_TRANSBITMAP;
  }
  bitmap->SetViewPerspective(IMAGE_TOP_LEFT);
  const float h = height != 0      ? height
                  : pixelWidth > 0 ? w * static_cast<float>(pixelHeight) / pixelWidth
                                   : w;
  MakeBitmapRectangle(*this, w, h);
  if (Blender->Feather == 0 && Blender->m_fFeatherOffset == 0)
    Blender->m_fFeatherOffset = kDefaultBitmapFeatherOffset;
}

bool CGraphic::SetBitmapDimensionsFromSurface(int resolution, float width, float height,
                                              bool transparency, bool demultiply, bool recordUndo) {
  COVBitmap* surface = HasBitmapSurface() ? GetLeadBitmap()->GetSurface() : nullptr;
  if (!surface || surface->GetWidth() <= 0) return false;
  const float w = width != 0 ? width
                             : static_cast<float>(surface->GetWidth()) /
                                   static_cast<float>(resolution > 0 ? resolution : 72);
  const float h =
      height != 0 ? height : w * static_cast<float>(surface->GetHeight()) / surface->GetWidth();
  if (transparency) {
    surface->UpdateHasAlpha();
    bool allClear = true;
    for (int y = 0; y < surface->GetHeight() && allClear; ++y) {
      const DWORD* row = surface->GetScanLine(y);
      for (int x = 0; x < surface->GetWidth(); ++x)
        if ((row[x] >> 24) != 0) {
          allClear = false;
          break;
        }
    }
    if (allClear)
      surface->SetOpaque(nullptr);
    else if (demultiply)
      DemultiplyAlpha(recordUndo);
    Flags4 |= PF4_TRANSBITMAP;
  }
  surface->UpdateHasAlpha();
  MakeBitmapRectangle(*this, w, h);
  return true;
}

void CGraphic::RefreshImage() {
  MarkRasterChanged(1);
  FlagRegen(0, 1, 0, 0);
}

void CGraphic::ReverseImage(bool recordUndo) {
  if (!GetLeadBitmap()) return;
  if (recordUndo)
    CActionRecorder::Global().Add(new CSimpleImageChangeAction(
        this, CSimpleImageChangeAction::kReverse, 0, __LINE__, __FILE__));
  GetImageProcessor()->Reverse(this);
  RefreshImage();
}

void CGraphic::FlipImage(bool recordUndo) {
  if (!GetLeadBitmap()) return;
  if (recordUndo)
    CActionRecorder::Global().Add(
        new CSimpleImageChangeAction(this, CSimpleImageChangeAction::kFlip, 0, __LINE__, __FILE__));
  GetImageProcessor()->Flip(this);
  RefreshImage();
}

void CGraphic::InvertImage(bool recordUndo) {
  if (!GetLeadBitmap()) return;
  if (recordUndo)
    CActionRecorder::Global().Add(new CSimpleImageChangeAction(
        this, CSimpleImageChangeAction::kInvert, 0, __LINE__, __FILE__));
  GetImageProcessor()->Invert(this);
  MarkRasterChanged(1);
  RefreshImage();
}

void CGraphic::RotateImage(float degrees, bool recordUndo) {
  if (!GetLeadBitmap()) return;
  const float hundredths = degrees * 100.0f;
  if (recordUndo)
    CActionRecorder::Global().Add(new CSimpleImageChangeAction(
        this, CSimpleImageChangeAction::kRotate, hundredths, __LINE__, __FILE__));
  Update(kUpdateBeforeRotate, 0);
  GetImageProcessor()->Rotate(this, static_cast<int>(std::lround(hundredths)));
  RefreshImage();
}

void CGraphic::BlurImage(bool more) {
  CLeadBitmap* bitmap = GetLeadBitmap();
  if (!bitmap) return;
  auto action = OpenImageStep(more ? "Blur More" : "Blur", this);
  // In surface mode the library form is brought up to date first and the
  // surface reloaded from the result.
  const bool surface = IsSurfaceMode() && bitmap->GetSurface();
  if (surface) bitmap->FlushSurface(false);
  bitmap->AverageFilter(more ? 30 : 15);
  if (surface) CImageProcessor2::UpdateSurface(this, false, true);
  if (bitmap->GetSurface()) bitmap->GetSurface()->MarkStale();
  RefreshImage();
  Commit(action);
}

void CGraphic::GrayscaleImage(int bitsPerPixel) {
  CLeadBitmap* bitmap = GetLeadBitmap();
  if (!bitmap) return;
  auto action = OpenImageStep("Grayscale", this);
  const bool surface = IsSurfaceMode() && bitmap->GetSurface();
  if (surface) bitmap->FlushSurface(false);
  bitmap->GrayScale(bitsPerPixel);
  ClearInvertedAlphaCache(Blender->m_InvAlpha);
  Blender->Invalidate();
  if (surface) CImageProcessor2::ReloadSurface(bitmap, false);
  RefreshImage();
  Commit(action);
}

void CGraphic::ResetBitmapAlpha() {
  if (CLeadBitmap* bitmap = GetLeadBitmap()) bitmap->ResetAlpha();
}

void CGraphic::ChangeColorDepth(int bitsPerPixel, bool recordUndo, bool refresh,
                                bool transparency) {
  CLeadBitmap* bitmap = GetLeadBitmap();
  if (!bitmap) return;
  CBusyScope busy;
  std::unique_ptr<COVDeepAction> action;
  if (recordUndo) action = OpenImageStep("Change Color Depth", this);
  const bool hadTransparency = bitmap->HasTransparency();
  const bool surface = IsSurfaceMode() && bitmap->GetSurface();
  if (surface) bitmap->FlushSurface(false);
  const int before = bitmap->Pixels().BitsPerPixel();
  bitmap->ColorRes(bitsPerPixel);
  Blender->Invalidate();
  if (bitsPerPixel == 32 && before != 32) ResetBitmapAlpha();
  if (bitsPerPixel == 32 && transparency) Flags4 |= PF4_TRANSBITMAP;
  ClearInvertedAlphaCache(Blender->m_InvAlpha);
  if (surface) {
    // The surface shows the converted colours, opaque when the image was
    // transparent before.
    CImageProcessor2::ReloadSurface(bitmap, false);
    if (hadTransparency) bitmap->MakeSurfaceOpaque();
  }
  if (refresh) RefreshImage();
  Commit(action);
  MarkRasterChanged(1);
}
