/*
 * Copies the pair in whichever direction the base class asks for.
 */
#include "graphics/actions/FormerGroupAction.h"

void CFormerGroupAction::ApplyProps(CGraphic& destination, const CGraphic& source) {
  destination.FormerGroupID = source.FormerGroupID;
  destination.Flags3 = source.Flags3;
}
