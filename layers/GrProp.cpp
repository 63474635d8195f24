/*
 * Reads and switches a property through its mask in the graphic's Flags6, where a set bit means
 * off; without a graphic the row has no swatch, reads as off and ignores switching.
 */
#include "layers/GrProp.h"

#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"

GrProp::GrProp(CGraphic* graphic)
    : graphic_(graphic), group_(graphic ? CBaseGraphic::GetOwnerGroup(graphic) : nullptr) {}

bool GrProp::HasSwatch() const { return graphic_ && graphic_->IsFilled(); }

COLORREF GrProp::GetSwatchColor() const {
  return graphic_ ? graphic_->GetFillColor().ToCOLORREF() : 0;
}

void GrProp::SwitchOff() {
  if (graphic_ && mask_) graphic_->Flags6 |= mask_;
}

void GrProp::SwitchOn() {
  if (graphic_ && mask_) graphic_->Flags6 &= ~mask_;
}

bool GrProp::IsOn() const { return graphic_ && !(graphic_->Flags6 & mask_); }
