// CDimensionAction: the undo step of a change of a dimension's record (its
// kind, arrowheads, links or snap flags): the whole record before and
// after. Undo and redo put the record back and rebuild the dimension from
// it, label included. Geometry drags are recorded with deep copies instead.
#pragma once

#include "graphics/actions/GraphicPropAction.h"

class CDimensionAction : public CGraphicPropAction {
 public:
  CDimensionAction(const char* name, CGraphic* graphic, int line = 0, const char* file = nullptr)
      : CGraphicPropAction(name, graphic, line, file) {}

  // Copies the dimension record. The copy's reference point is cleared:
  // the record is the truth, and the rebuild after it must not take the
  // present vectors for a move of the graphic.
  void ApplyProps(CGraphic& destination, const CGraphic& source) override;
  int Undo() override;
  int Redo() override;

 private:
  void Rebuild();
};
