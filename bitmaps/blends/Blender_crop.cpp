// Cutting a blend's bitmap down to the part that shows.
#include <algorithm>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"

// Cuts the bitmap to a rectangle given in the graphic's coordinates, then refits the graphic's
// outline to what is left. The corners become top-down pixels and are limited to the bitmap; the
// surface and the library's pixels are cut alike, and the outline is rebuilt last. The answer is
// the cropped size in pixels, placed at zero; with measureOnly it is returned before any pixels or
// the outline change.
RECT CBlender::CropBitmap(const FRECT& rect, bool measureOnly) {
  RECT none{0, 0, 0, 0};
  if (!Bitmap || !Bitmap->IsAllocated() || !Owner) return none;
  const int iw = GetWidth();
  const int ih = GetHeight();
  const FRECT bounds = CBaseGraphic::GetRotatedBounds(Owner);
  const float bw = bounds.right - bounds.left;
  const float bh = bounds.top - bounds.bottom;
  if (iw <= 0 || ih <= 0 || bw <= 0 || bh <= 0) return none;
  if (!measureOnly) Bitmap->DeleteBackupSurface();
  // Pixels with rows counted from the top.
  const POINT first = GraphicToPixelTopDown(FPOINT(rect.left, rect.top));
  const POINT second = GraphicToPixelTopDown(FPOINT(rect.right, rect.bottom));
  int left = first.x;
  int top = first.y;
  int pw = second.x - left;
  int ph = second.y - top;
  const int pw0 = pw;
  const int ph0 = ph;
  if (top < 0) top = 0;
  if (top + ph > ih) ph = ih - top;
  if (left < 0) left = 0;
  if (left + pw > iw) pw = iw - left;
  // The unlimited sizes are divisors below, so an empty or reversed rectangle has to end here.
  if (pw <= 0 || ph <= 0 || pw0 <= 0 || ph0 <= 0)
    return RECT{0, 0, std::max(pw, 0), std::max(ph, 0)};
  // The graphic shrinks by the same share as the pixels: if 20 of 50 requested rows remain, H is
  // two fifths of the rectangle's height.
  const float W = static_cast<float>(pw) / pw0 * (rect.right - rect.left);
  const float H = static_cast<float>(ph) / ph0 * (rect.top - rect.bottom);
  const RECT answer{0, 0, pw, ph};
  if (measureOnly) return answer;

  if (COVBitmap* surface = Bitmap->GetSurface(); surface && surface->IsAllocated()) {
    COVBitmap cut;
    if (cut.Create(pw, ph, 0, nullptr)) {
      cut.CropFrom(*surface, left, top, left + pw, top + ph);
    } else {
      AppMessageBox(TranslateText("Crop: Cannot allocate new bitmap"), nullptr, MB_ICONEXCLAMATION);
    }
    const std::int32_t resolution = surface->m_nResolution;
    surface->Assign(cut);
    surface->m_nResolution = resolution;
    surface->UpdateHasAlpha();
  }
  // The offsets count pixels of an iw by ih picture, so library data of another size is left
  // uncut.
  if (Bitmap->GetLibraryWidth() == iw && Bitmap->GetLibraryHeight() == ih) {
    CLeadBitmap cropped;
    if (cropped.Create(pw, ph, Bitmap->GetBitsPerPixel()) == LEAD_SUCCESS) {
      for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) cropped.SetPixel(x, y, Bitmap->GetPixel(left + x, top + y));
      Bitmap->CopyLibraryData(cropped);
    }
  }
  Bitmap->Modified = true;
  // The alpha mask was made from the old pixels, and so was the cached rendering, which the next
  // Draw discards on seeing RebuildMark.
  m_InvAlpha.Valid = 0;
  RebuildMark = 1;

  CGraphic& g = *Owner;
  g.SetOrigin(rect.left, rect.bottom);
  g.SetScaleFactor(1.0f);
  g.ClearVectors();
  // The loop's width is divided by the horizontal scale, so W = 30 at a scale of 1.5 is added as
  // 20; a zero scale counts as 1.
  const float xs = g.xScale != 0 ? g.xScale : 1.0f;
  g.AddRectLoop(0, H, W / xs, 0);
  g.RecalcBoundsAndOrigin(1, 0, nullptr);
  g.Size = {g.Actual.right - g.Actual.left, g.Actual.top - g.Actual.bottom};
  g.OnVectorPathChanged(0);
  return answer;
}
