// The undo action of a graphic's memory of the group it came from: the
// former group id and the third flag word (which holds the keep-colour-group
// bit), as grouping by colour sets them.
#pragma once

#include "graphics/actions/GraphicPropAction.h"

class CFormerGroupAction : public CGraphicPropAction {
 public:
  CFormerGroupAction(const char* name, CGraphic* graphic, int line = 0, const char* file = nullptr)
      : CGraphicPropAction(name, graphic, line, file) {}
  void ApplyProps(CGraphic& destination, const CGraphic& source) override;
};
