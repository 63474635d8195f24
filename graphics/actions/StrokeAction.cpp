/*
 * Copies one record by assignment, for capture and restore alike.
 */
#include "graphics/actions/StrokeAction.h"

void CStrokeAction::ApplyProps(CGraphic& destination, const CGraphic& source) {
  destination.Stroke = source.Stroke;
}
