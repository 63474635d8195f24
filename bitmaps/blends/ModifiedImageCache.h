// One adjusted copy of a blend record's image (hue, contrast, brightness,
// saturation and rotation applied) with the values it was made from, so
// that a redraw with unchanged values paints from the copy. Kept with the
// blend record; a copy of the record starts with an empty cache.
#pragma once

#include <memory>

#include "bitmaps/LeadBitmap.h"

class CGraphic;

class ModifiedImageCache {
 public:
  ModifiedImageCache() = default;
  ModifiedImageCache(const ModifiedImageCache&) {}
  ModifiedImageCache& operator=(const ModifiedImageCache&) { return *this; }

  // The cache holds an image made from the graphic's current rotation,
  // hue, contrast, brightness and saturation (exact comparison) and from
  // the image its blend record holds now.
  bool IsValidFor(const CGraphic& graphic) const;
  // Records the graphic's current values and image; the cache is valid.
  void Store(const CGraphic& graphic);
  // Drops the image; the cache is invalid.
  void Release();

  CLeadBitmap* Image() const { return m_pImage.get(); }
  std::unique_ptr<CLeadBitmap>& Slot() { return m_pImage; }

 private:
  std::unique_ptr<CLeadBitmap> m_pImage;
  const CLeadBitmap* m_pSource = nullptr;  // the image the copy was made from
  int m_nSourceWidth = 0;
  int m_nSourceHeight = 0;
  float m_fRotation = 0;
  float m_fHue = 0;
  float m_fContrast = 0;
  float m_fBrightness = 0;
  float m_fSaturation = 0;
  bool m_bValid = false;
};

// Replaces the bitmap held in the slot by a new copy of the given one and
// answers it; null (the slot empty) when the copy fails.
CLeadBitmap* SetLeadBitmapCopy(std::unique_ptr<CLeadBitmap>& slot, const CLeadBitmap& bitmap);
