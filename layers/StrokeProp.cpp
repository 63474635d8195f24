/*
 * Ties a layers panel row to its graphic's stroke colour, answering without a swatch and with
 * colour 0 when there is no graphic.
 */
#include "layers/StrokeProp.h"

#include "graphics/Graphic.h"
#include "graphics/host/LayersPanelHook.h"
#include "graphics/actions/SetStrokeColorAction.h"

// Switched off, the row hides the graphic's stroke.
CStrokeProp::CStrokeProp(CGraphic* graphic) : GrProp(graphic) { mask_ = PF6_HIDE_STROKE; }

bool CStrokeProp::HasSwatch() const { return graphic_ && graphic_->HasStrokeColor(); }

COLORREF CStrokeProp::GetSwatchColor() const {
  return graphic_ ? graphic_->GetStrokeColor().ToCOLORREF() : 0;
}

void CStrokeProp::Delete() {
  if (!graphic_) return;
  // The action is created while the graphic still has its colour and committed once it is cleared;
  // keep that order around the change.
  auto* action = new CSetStrokeColorAction(graphic_);
  graphic_->ClearStrokeColor();
  action->Commit();
  UpdateLayersPanel(1);
}
