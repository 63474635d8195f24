// The undo action of a graphic's 3D effects: its flag words and the 3D
// bevel, real convex and 3D object records (the bevel's and the convex's
// polygon lists copied, the 3D object's shared as the record is copied
// member by member).
#pragma once

#include "graphics/actions/GraphicPropAction.h"

class CEffect3DAction : public CGraphicPropAction {
 public:
  CEffect3DAction(const char* name, CGraphic* graphic, int line = 0, const char* file = nullptr)
      : CGraphicPropAction(name, graphic, line, file) {}

  void ApplyProps(CGraphic& destination, const CGraphic& source) override;
};
