/*
 * Tells whether an adjusted copy of a graphic's bitmap can be painted again, by comparing values
 * saved earlier with the present ones. The image must be put in the slot (SetLeadBitmapCopy can do
 * it) and also recorded with Store, since IsValidFor asks for both.
 */
#include "bitmaps/blends/ModifiedImageCache.h"

#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"

namespace {

const CLeadBitmap* SourceOf(const CGraphic& graphic) {
  return graphic.Blender ? graphic.Blender->GetLeadBitmap() : nullptr;
}

}  // namespace

bool ModifiedImageCache::IsValidFor(const CGraphic& graphic) const {
  if (!m_bValid || !m_pImage || !m_pImage->IsAllocated() || !graphic.Blender) return false;
  const CLeadBitmap* source = SourceOf(graphic);
  // Comparing the size beside the address also catches a bitmap that was resized in place.
  if (!source || source != m_pSource || source->GetWidth() != m_nSourceWidth ||
      source->GetHeight() != m_nSourceHeight)
    return false;
  const auto& s = graphic.Blender->FileSettings;
  return m_fRotation == graphic.Rotation && m_fHue == s.BitmapHue &&
         m_fContrast == s.BitmapContrast && m_fBrightness == s.BitmapBrightness &&
         m_fSaturation == s.BitmapSaturation;
}

// The image itself is not touched here.
void ModifiedImageCache::Store(const CGraphic& graphic) {
  const CLeadBitmap* source = SourceOf(graphic);
  m_pSource = source;
  m_nSourceWidth = source ? source->GetWidth() : 0;
  m_nSourceHeight = source ? source->GetHeight() : 0;
  m_fRotation = graphic.Rotation;
  if (graphic.Blender) {
    const auto& s = graphic.Blender->FileSettings;
    m_fHue = s.BitmapHue;
    m_fContrast = s.BitmapContrast;
    m_fBrightness = s.BitmapBrightness;
    m_fSaturation = s.BitmapSaturation;
  }
  m_bValid = true;
}

void ModifiedImageCache::Release() {
  m_pImage.reset();
  m_pSource = nullptr;
  m_bValid = false;
}

CLeadBitmap* SetLeadBitmapCopy(std::unique_ptr<CLeadBitmap>& slot, const CLeadBitmap& bitmap) {
  // The old bitmap is freed before copying, so the given bitmap must not be the one in the slot.
  slot.reset();
  auto copy = std::make_unique<CLeadBitmap>();
  if (copy->CopyFrom(bitmap) != LEAD_SUCCESS || !copy->IsAllocated()) return nullptr;
  slot = std::move(copy);
  return slot.get();
}
