// The undo action of a graphic's main stroke record: kind, width, colour,
// end cap and line join, copied whole between the before and after states.
// The join, cap and stroke commands of the job palette bar record one per
// part.
#pragma once

#include "graphics/actions/GraphicPropAction.h"

class CStrokeAction : public CGraphicPropAction {
 public:
  CStrokeAction(const char* name, CGraphic* graphic, int line = 0, const char* file = nullptr)
      : CGraphicPropAction(name, graphic, line, file) {}

  void ApplyProps(CGraphic& destination, const CGraphic& source) override;
};
