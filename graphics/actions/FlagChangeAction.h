// The undo action of the flag words of a graphic (`Flags` to `Flags7`).
#pragma once

#include "graphics/actions/GraphicPropAction.h"

class CFlagChangeAction : public CGraphicPropAction {
 public:
  CFlagChangeAction(const char* name, CGraphic* graphic, int line = 0, const char* file = nullptr)
      : CGraphicPropAction(name, graphic, line, file) {}

  void ApplyProps(CGraphic& destination, const CGraphic& source) override;
};
