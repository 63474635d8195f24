// The undo action of a graphic's base properties: its name, position,
// size, bounds, scale factors, rotation, slants and kind words (the base
// record from the name up to the vertical slant, anchor included), and
// nothing of its vectors, blend or other data. Used with CPropActionScope.
#pragma once

#include "graphics/actions/GraphicPropAction.h"

class CBaseGraphicAction : public CGraphicPropAction {
 public:
  CBaseGraphicAction(const char* name, CGraphic* graphic, int line = 0, const char* file = nullptr)
      : CGraphicPropAction(name, graphic, line, file) {}
  void ApplyProps(CGraphic& destination, const CGraphic& source) override;
};
