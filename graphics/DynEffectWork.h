// What one rebuild of a graphic's dynamic outline, easy bevel or weld works
// on. It is planned on the user-interface thread from a copy of the source
// (CGraphic::Plan...), computed on that copy alone, on a worker thread or
// not (CGraphic::Compute...), and applied to the layout on the
// user-interface thread again (CGraphic::Apply...): the computation reads
// and writes nothing of the source or the layout, so that the three
// rebuilds of one graphic may run side by side and give what they give one
// after the other.
#pragma once

#include <memory>

#include "geometry/fpoint.h"
#include "graphics/Graphic.h"

// What a rebuild does to the layout: nothing, remove the effect's
// dependants, or build them.
enum class DynEffectPlan { Keep, Remove, Build };

struct DYNOUTLINEWORK {
  DynEffectPlan plan = DynEffectPlan::Keep;
  int count = 0;                       // rings built, 1 to 3
  float distances[3] = {0, 0, 0};      // each ring's distance, layout units
  float threshold = -1;                // corner threshold of the offsets
  std::unique_ptr<CGraphic> rings[3];  // the rings, in layout units
};

struct EASYBEVELWORK {
  DynEffectPlan plan = DynEffectPlan::Keep;
  bool withShadow = true;
  float inset = 0;  // layout units
  // The shift of the cutting copy of the highlight and of the shadow.
  FPOINT shifts[2];
  std::unique_ptr<CGraphic> pieces[2];   // highlight, shadow
  std::unique_ptr<CGraphic> cutters[2];  // their cutting copies
};

struct WELDWORK {
  bool weld = false;
  std::unique_ptr<CGraphic> copy;  // the source's copy whose vectors are welded
};
