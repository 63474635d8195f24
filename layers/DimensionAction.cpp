/*
 * Undo and Redo let the base class run its step first; Rebuild then fetches the graphic again and
 * returns early when it is missing, invalid or not a dimension, so the base's answer comes back
 * either way.
 */
#include "layers/DimensionAction.h"

#include "layers/Dimension.h"

void CDimensionAction::ApplyProps(CGraphic& destination, const CGraphic& source) {
  destination.Dimension = source.Dimension;
  destination.Dimension.Reference = FPOINT(1e7f, 0);
}

void CDimensionAction::Rebuild() {
  CGraphic* graphic = CBaseGraphic::GetAsPartSafe(GetGraphic());
  if (!graphic || !CGraphic::IsValidGraphic(graphic) || !(graphic->Flags2 & PF2_DIMENSION)) return;
  graphic->Update(0, 0);
  CDimension::RecalcDimensionData(graphic, true);
  graphic->Update(0, 0);
}

int CDimensionAction::Undo() {
  const int answer = CGraphicPropAction::Undo();
  Rebuild();
  return answer;
}

int CDimensionAction::Redo() {
  const int answer = CGraphicPropAction::Redo();
  Rebuild();
  return answer;
}
