// Undo of taking a paragraph text off the circle it is set along: undo
// maps it onto the same circle again.
#pragma once

#include "core/undo/Action.h"
#include "graphics/base/LINKID.h"

class CGraphic;
class CParaText;

class CCircleUnMapAction : public CAction {
 public:
  // Unmaps the graphic's text at once and records itself in the history.
  explicit CCircleUnMapAction(CGraphic* graphic);
  CBaseGraphic* GetGraphic() override;
  int Redo() override;
  int Undo() override;

 private:
  CGraphic* graphic_;
  CParaText* text_;
  LINKID circleLink_;
};
