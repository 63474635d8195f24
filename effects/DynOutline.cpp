/*
 * Finds the ring records of a graphic and turns their stacked widths into layout distances. The
 * other functions reach the records through DynOutlineRing; DynOutlineExtent takes the largest of
 * the distances DynOutlineRingDistance gives. Ring 1's on bit switches both of these, while the
 * ring count goes by widths alone.
 */
#include "effects/DynOutline.h"

#include <algorithm>

#include "bitmaps/blends/Blender.h"
#include "effects/DynEffectSettings.h"
#include "graphics/Graphic.h"

DynEffectSettings* DynOutlineRing(CGraphic& graphic, int n) {
  CBlender* blend = graphic.Blender;
  if (!blend) return nullptr;
  switch (n) {
    case 1:
      return &blend->DynOutline;
    case 2:
      return &blend->DynOutline2;
    case 3:
      return &blend->DynOutline3;
    default:
      return nullptr;
  }
}

const DynEffectSettings* DynOutlineRing(const CGraphic& graphic, int n) {
  return DynOutlineRing(const_cast<CGraphic&>(graphic), n);
}

int DynOutlineRingCount(const CGraphic& graphic) {
  int count = 0;
  // The first zero width ends the count, whatever follows: widths 0.1, 0, 0.2 give 1.
  for (int n = 1; n <= 3; ++n) {
    const DynEffectSettings* ring = DynOutlineRing(graphic, n);
    if (!ring || ring->Width == 0) break;
    count = n;
  }
  return count;
}

float DynOutlineRingDistance(const CGraphic& graphic, int n) {
  const DynEffectSettings* first = DynOutlineRing(graphic, 1);
  if (!first || !first->IsOn() || n < 1 || n > 3) return 0;
  double widths = 0;
  // The lookups need no null test, because ring 1 was found and all three share its blend record.
  // With widths 0.1 and 0.05 and an effect size of 200, ring 2 lies 30 out.
  for (int i = 1; i <= n; ++i) widths += DynOutlineRing(graphic, i)->Width;
  const float size = const_cast<CGraphic&>(graphic).GetEffectTextHeight();
  return static_cast<float>(size * widths);
}

float DynOutlineExtent(CGraphic& graphic, bool withStrokes) {
  const float ownStroke = withStrokes ? graphic.GetStrokeWidth() / 2 : 0.0f;
  const DynEffectSettings* first = DynOutlineRing(graphic, 1);
  if (!first || !first->IsOn()) return ownStroke;
  CGraphic* rings[3] = {graphic.DependantLinks.pDO1, graphic.DependantLinks.pDO2,
                        graphic.DependantLinks.pDO3};
  float reach = ownStroke;
  for (int n = 1; n <= 3; ++n) {
    float d = DynOutlineRingDistance(graphic, n);
    if (withStrokes && rings[n - 1] && CGraphic::IsValidGraphic(rings[n - 1]))
      d += rings[n - 1]->GetStrokeWidth() / 2;
    // The maximum matters when the graphic's own half stroke is wider: a stroke of 8 reaches 4,
    // beyond a ring distance of 2.
    reach = std::max(reach, d);
  }
  return reach;
}
