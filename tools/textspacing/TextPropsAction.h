// The undo action of one text line's spacing and place: its line, word and
// character spacing, origin, scale and font name.
#pragma once

#include "graphics/actions/GraphicPropAction.h"

class CTextPropsAction : public CGraphicPropAction {
 public:
  CTextPropsAction(const char* name, CGraphic* graphic, int line = 0, const char* file = nullptr)
      : CGraphicPropAction(name, graphic, line, file) {}

  void ApplyProps(CGraphic& destination, const CGraphic& source) override;
};
