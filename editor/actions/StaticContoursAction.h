// The undo step "Make Static Contour": a graphic's dynamic contour made a
// plain cut path that no longer follows the graphic. Made (and applied at
// once) with the owner and its contour graphic; undo makes it the owner's
// dynamic contour again, with its name, its link and the contour switched
// on.
#pragma once

#include "core/undo/Action.h"

class CGraphic;

class CStaticContoursAction : public CAction {
 public:
  CStaticContoursAction(CGraphic* owner, CGraphic* contour);
  int Redo() override;
  int Undo() override;
  CBaseGraphic* GetGraphic() override;

 private:
  CGraphic* owner_;
  CGraphic* contour_;
};
