// Bitmap upkeep of a graphic: demultiplying its alpha, detaching a photo
// mask into its vector shape and its bitmap, a new empty bitmap and a
// bitmap graphic made of an image file.
#include <algorithm>
#include <filesystem>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmapImporter.h"
#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "services/resources/ResourceStrings.h"

namespace {

// `Flags5` bit: the bitmap holds premultiplied alpha.
constexpr DWORD kPremultipliedAlpha = 0x400;
// The undo group of a detach.
constexpr unsigned kDetachPhotomaskText = 40179;

}  // namespace

// Converts in place, and only for a 32-bit bitmap. Nothing in the pixels records that it has run,
// so a second pass would brighten translucent pixels again; the caller has to keep track of the
// state.
void DemultiplyBitmap(CLeadBitmap& bitmap) {
  if (!bitmap.IsAllocated() || bitmap.GetBitsPerPixel() != 32) return;
  for (int y = 0; y < bitmap.GetHeight(); ++y) {
    for (int x = 0; x < bitmap.GetWidth(); ++x) {
      const unsigned p = bitmap.GetPixel(x, y);
      const unsigned a = p >> 24;
      // At full alpha the premultiplied and plain colours are equal, so the pixel is left as it
      // is.
      if (a == 255) continue;
      // Alpha is kept and the colour starts at zero. A pixel with alpha 0 stays that way, which
      // also avoids dividing by zero.
      unsigned out = p & 0xFF000000u;
      if (a != 0) {
        for (int shift : {16, 8, 0}) {
          const unsigned c = (p >> shift) & 0xFF;
          // With alpha 128 a channel of 64 becomes 64 * 255 / 128 = 127. A channel larger than its
          // alpha, say 200 at alpha 100, would give 510 and spill into the neighbouring channel
          // without the clamp.
          out |= std::min(255u, c * 255 / a) << shift;
        }
      }
      bitmap.SetPixel(x, y, out);
    }
  }
}

int LoadOVBitmap(CBlender& blend, const std::string& path, std::string* error) {
  return blend.ReplaceBitmapFromFile(path, 0, nullptr, false, false, false, error) ==
                 kBitmapLoadDone
             ? 1
             : 0;
}

void CGraphic::DemultiplyAlpha(bool recordUndo) {
  COVDeepAction* action =
      recordUndo ? new COVDeepAction("Demultiply Alpha", this, false, 0, __LINE__, __FILE__)
                 : nullptr;
  // The flag is cleared but not tested first, so the pixels are converted whatever it said. Call
  // this only while the bitmap is really premultiplied.
  Flags5 &= ~kPremultipliedAlpha;
  if (Blender && Blender->GetLeadBitmap()) {
    DemultiplyBitmap(*Blender->GetLeadBitmap());
    OnRasterChange(0, 0);
  }
  if (action) action->Commit();
}

CGraphic* CGraphic::DetachPhotomask() {
  CEditorLink* editor = CEditorLink::GetCurrent();
  StartActionGroup(GetResString(kDetachPhotomaskText), __LINE__, __FILE__);
  // The copy has to be made before this graphic loses its blender below, as it is the one that
  // keeps the bitmap. Without a current editor there is no copy, and only the vector step runs.
  CGraphic* copy = editor ? editor->AddPartCopy(*this, true, true) : nullptr;

  auto* vector = new COVDeepAction("Detach Photomask - Vector", this, false, 0, __LINE__, __FILE__);
  Flags4 &= ~PF4_PHOTOMASK;
  SetClipPath(false);
  DeleteBlender();
  Update(0, 0);
  vector->Commit();

  if (copy) {
    auto* bitmap =
        new COVDeepAction("Detach Photomask - Bitmap", copy, false, 0, __LINE__, __FILE__);
    copy->Flags4 &= ~PF4_PHOTOMASK;
    copy->Type &= ~EO_TEXTLINE;
    copy->SetClipPath(false);
    // The copy is centred on this graphic's rotated bounds: left 2 and right 6 put its centre at x
    // = 4.
    const FRECT own = GetRotatedBounds();
    copy->MoveCenterTo(FPOINT((own.left + own.right) / 2, (own.bottom + own.top) / 2), false);
    if (copy->Blender) copy->Blender->SetOwner(copy);
    copy->RegenAndUpdate(0);
    bitmap->Commit();
  }
  StopActionGroup(__LINE__, __FILE__);
  return copy;
}

// Null means either no blender or a failed allocation. In the second case the previous bitmap is
// already gone.
CLeadBitmap* CGraphic::ResetBitmap(int width, int height) {
  if (!Blender) return nullptr;
  Blender->FreeBitmap();
  if (!Blender->NewBitmap(width, height, 32)) return nullptr;
  Blender->SetGradientTypeRaw(4);
  return Blender->GetLeadBitmap();
}

bool CGraphic::MakeBitmapGraphic(const char* path, float height, std::string* error) {
  if (error) error->clear();
  if (!path || !*path || !Blender) {
    if (error) *error = "no image file";
    return false;
  }
  // Loading comes first, so a failed load returns before the name, the linked path and the blend
  // kind are touched.
  if (Blender->LoadImageFile(path, 0, nullptr, false, true, false, error) != kBitmapLoadDone)
    return false;
  SetName(std::filesystem::path(path).filename().string().c_str());
  SetLinkedImageFile(path);
  SetBlendKind(BLEND_KIND_BITMAP);
  const CLeadBitmap* bitmap = Blender->GetLeadBitmap();
  // The width follows the picture's proportions: 800 by 400 pixels at height 2 gives width 4.
  // Without a usable pixel height the graphic becomes square.
  const float width = bitmap && bitmap->GetHeight() > 0
                          ? height * static_cast<float>(bitmap->GetWidth()) /
                                static_cast<float>(bitmap->GetHeight())
                          : height;
  // The rectangle of the picture; a picture with transparent pixels shows
  // what lies behind them.
  SetBitmapDimensions(width, height, true, false);
  RecalcBoundsAndOrigin(0, 0, nullptr);
  return true;
}
