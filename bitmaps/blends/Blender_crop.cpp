// Cutting a blend's bitmap down to the part that shows.
#include <algorithm>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"

RECT CBlender::MeasureAlphaRect(int tolerance) const {
  RECT out{0, 0, 0, 0};
  if (!Bitmap || !Bitmap->IsAllocated()) return out;
  const int width = Bitmap->GetWidth();
  const int height = Bitmap->GetHeight();
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int alpha = static_cast<int>(Bitmap->GetPixel(x, y) >> 24);
      if (alpha <= tolerance) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return out;
  return RECT{left, top, right + 1, bottom + 1};
}

bool CBlender::CropBitmap(const RECT& rect) {
  if (!Bitmap || !Bitmap->IsAllocated()) return false;
  const int left = std::max<int>(0, rect.left);
  const int top = std::max<int>(0, rect.top);
  const int right = std::min<int>(Bitmap->GetWidth(), rect.right);
  const int bottom = std::min<int>(Bitmap->GetHeight(), rect.bottom);
  if (right <= left || bottom <= top) return false;
  CLeadBitmap cropped;
  if (cropped.Create(right - left, bottom - top, Bitmap->GetBitsPerPixel()) != LEAD_SUCCESS)
    return false;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) cropped.SetPixel(x - left, y - top, Bitmap->GetPixel(x, y));
  Bitmap->CopyFrom(cropped);
  Bitmap->Modified = true;
  m_InvAlpha.Valid = 0;
  RebuildMark = 1;
  return true;
}
