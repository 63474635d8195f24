// CLayoutEditor: the graphics regenerated around a rendering into a bitmap,
// and the largest feather inset the strip renderer grows its strips by.
#include <algorithm>
#include <cmath>

#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/records/SoftShadow.h"

namespace {

// How far the graphic's feather or soft blur reaches, in pixels at the
// graphic's current mapping, rounded up with a pixel to spare.
int FeatherInsetOf(CGraphic& graphic) {
  const float reach = std::max(std::fabs(graphic.GetOuterEffectExtent()),
                               std::fabs(graphic.GetInnerEffectExtent()));
  if (!std::isfinite(reach) || reach <= 0) return 0;
  return static_cast<int>(std::min(1.0e6f, std::ceil(reach))) + 1;
}

}  // namespace

void CLayoutEditor::UpdateMaxFeatherInset() {
  int inset = 0;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    inset = std::max(inset, FeatherInsetOf(*g));
    if (CGraphic* shadow = g->SoftShadow.Shadow) inset = std::max(inset, FeatherInsetOf(*shadow));
  }
  maxFeatherInset_ = inset;
}

void CLayoutEditor::RegenerateLayout() {
  RegenAllGraphics(false, false);
  UpdateMaxFeatherInset();
}

void CLayoutEditor::RegenerateForRasterEngine() {
  UpdateMaxFeatherInset();
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    if (g->HasActiveClipPath()) g->Regenerate(0, false, true);
}
