// The CMYK planes of kind 9: four 8-bit ink planes (255 full ink) split
// from the placed bitmap and merged back into one, turned together, and
// the opaque alpha channel a bitmap needs before transparency is written
// into it.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr int kCMYKPlanes = 4;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// (a x b + 127) / 255, rounded: a fraction of 255 applied to a byte.
int Scale(int a, int b) { return (a * b + 127) / 255; }

}  // namespace

// Planes already present are reused and created anew at the given size. The first failure ends the
// loop, so earlier planes may already have the new size.
int BLENDPLANES::InitializeAll(int width, int height, int bitsPerPixel) {
  for (int i = 0; i < Count; ++i) {
    if (!Planes[i]) Planes[i] = new CLeadBitmap();
    const int result = Planes[i]->Create(width, height, bitsPerPixel);
    if (result != LEAD_SUCCESS) return result;
  }
  return LEAD_SUCCESS;
}

// Stops at the first missing plane or failed turn, with the planes before it already turned.
int BLENDPLANES::RotateAll(int hundredths, int flags, int fill) {
  for (int i = 0; i < Count; ++i) {
    if (!Planes[i]) return LEAD_ERROR_NO_BITMAP;
    const int result = Planes[i]->Rotate(hundredths, flags, fill);
    if (result != LEAD_SUCCESS) return result;
  }
  return LEAD_SUCCESS;
}

// Ready means that the first four planes are allocated and share one size above zero. Width and
// height may be written even when the answer is false, so use them only after true.
bool BLENDPLANES::AreReady(int& width, int& height) const {
  if (Count < kCMYKPlanes) return false;
  for (int i = 0; i < kCMYKPlanes; ++i)
    if (!Planes[i] || !Planes[i]->IsAllocated()) return false;
  width = Planes[0]->GetWidth();
  height = Planes[0]->GetHeight();
  for (int i = 1; i < kCMYKPlanes; ++i)
    if (Planes[i]->GetWidth() != width || Planes[i]->GetHeight() != height) return false;
  return width > 0 && height > 0;
}

// The strongest channel sets the black, and the other inks are measured against what black leaves.
// For red 200, green 100, blue 50, black is 55 and white 200, so cyan is 0, magenta (100 * 255 +
// 100) / 200 = 128 and yellow 191.
int BLENDPLANES::SeparateFrom(const CLeadBitmap& bitmap) {
  if (Count < kCMYKPlanes) return LEAD_ERROR_NO_BITMAP;
  if (!bitmap.IsAllocated()) return LEAD_ERROR_NO_BITMAP;
  const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
  const int made = InitializeAll(w, h, 8);
  if (made != LEAD_SUCCESS) return made;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned p = bitmap.GetPixel(x, y);
      const int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
      const int k = 255 - std::max({r, g, b});
      const int white = 255 - k;  // what the black leaves
      int ink[kCMYKPlanes] = {0, 0, 0, k};
      // Pure black leaves white at 0. The other inks then stay 0 and the division is skipped.
      if (white > 0) {
        ink[0] = ((white - r) * 255 + white / 2) / white;
        ink[1] = ((white - g) * 255 + white / 2) / white;
        ink[2] = ((white - b) * 255 + white / 2) / white;
      }
      // The multiplication repeats the ink in all three colour bytes, making a grey. MergeInto
      // reads the lowest byte back.
      for (int i = 0; i < kCMYKPlanes; ++i)
        Planes[i]->SetPixel(x, y, 0xFF000000u | 0x010101u * Byte(ink[i]));
    }
  return LEAD_SUCCESS;
}

int BLENDPLANES::MergeInto(CLeadBitmap& bitmap) const {
  int w = 0, h = 0;
  // The planes are checked before the target is created anew, so planes that are not ready leave
  // the target's contents alone.
  if (!AreReady(w, h)) return LEAD_ERROR_NO_BITMAP;
  const int made = bitmap.Create(w, h, 32);
  if (made != LEAD_SUCCESS) return made;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int ink[kCMYKPlanes];
      for (int i = 0; i < kCMYKPlanes; ++i) ink[i] = Planes[i]->GetPixel(x, y) & 255;
      // Each colour is the light its ink lets through, scaled by what black leaves. Inks 0, 128,
      // 191 and 55 give Scale(255, 200) = 200, Scale(127, 200) = 100 and Scale(64, 200) = 50, the
      // colour that was split.
      const int white = 255 - ink[3];
      const int r = Scale(255 - ink[0], white), g = Scale(255 - ink[1], white),
                b = Scale(255 - ink[2], white);
      bitmap.SetPixel(x, y, 0xFF000000u | static_cast<unsigned>(r) << 16 | g << 8 | b);
    }
  return LEAD_SUCCESS;
}

// Installs a fresh set of four 1 x 1 planes. SeparateFrom brings them to the bitmap's size later.
// The list is shared, so another holder of the old one keeps it.
void CBlender::NewPlanes() {
  auto planes = std::make_shared<BLENDPLANES>();
  planes->Count = kCMYKPlanes;
  planes->InitializeAll(1, 1, 8);
  m_pImageList = std::move(planes);
}

void CBlender::FreePlanes() { m_pImageList.reset(); }

int CBlender::SplitToCMYKPlanes() {
  if (!HasBitmap()) return 0;
  NewPlanes();
  // The bitmap is only read and stays in the record beside the planes until a merge replaces it.
  const int result = m_pImageList->SeparateFrom(*Bitmap);
  if (result < 0) {
    const char* text =
        FormatTemp("The bitmap could not be separated into CMYK planes (%d).", result);
    AppMessageBox(TranslateText(text), nullptr, MB_OK | MB_ICONWARNING);
  }
  Kind = BLEND_KIND_CMYK_PLANES;
  Invalidate();
  return result;
}

// Returns 0 on every path, so the result does not tell whether a merge took place. After a
// successful one, Kind is BLEND_KIND_BITMAP and the planes are gone.
int CBlender::MergeCMYKPlanes() {
  if (!m_pImageList) return 0;
  CLeadBitmap* merged = CBitmapPool::Get().NewBitmap();
  if (!merged || m_pImageList->MergeInto(*merged) != LEAD_SUCCESS) {
    // The planes stay: nothing is lost when the merge cannot be made.
    if (merged) CBitmapPool::Get().Release(merged);
    return 0;
  }
  // The bitmap the split left in place is given back: the merge replaces
  // it.
  GiveBack(Bitmap);
  Bitmap = merged;
  // The planes are dropped only once the merged bitmap is in the record.
  FreePlanes();
  Kind = BLEND_KIND_BITMAP;
  Invalidate();
  return 0;
}

// A null argument means the record's own bitmap.
void CBlender::EnsureOpaqueAlpha(CLeadBitmap* bitmap) {
  if (!bitmap) bitmap = Bitmap;
  if (!bitmap || !bitmap->IsAllocated()) return;
  // A 32-bit bitmap of a plain bitmap blend may carry alpha of its own, which a reset would wipe
  // out. Under other kinds even a 32-bit bitmap is reset.
  if (bitmap->GetBitsPerPixel() == 32 && Kind == BLEND_KIND_BITMAP) return;
  // If the conversion to 32 bits fails, the alpha is not touched, so callers check the depth
  // afterwards, as PSDrawBitmapWithTrans does.
  if (bitmap->GetBitsPerPixel() != 32 && bitmap->ColorRes(32) != LEAD_SUCCESS) return;
  bitmap->ResetAlpha();
}
