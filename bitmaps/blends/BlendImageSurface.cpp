#include "bitmaps/blends/BlendImageSurface.h"

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"

COVBitmap* GetBlendImageSurface(const CGraphic* graphic) {
  // Only a blend that exists is asked: asking must not make one.
  const CBlender* blend = graphic ? graphic->Blender.Made() : nullptr;
  if (!blend || !blend->HasBitmap()) return nullptr;
  return blend->GetLeadBitmap()->GetSurface();
}
