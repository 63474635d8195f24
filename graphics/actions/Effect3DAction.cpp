/*
 * Copies seven flag words by plain assignment and three 3D records through their own copy
 * functions; the base class calls it to capture and to restore alike.
 */
#include "graphics/actions/Effect3DAction.h"

void CEffect3DAction::ApplyProps(CGraphic& destination, const CGraphic& source) {
  destination.Flags = source.Flags;
  destination.Flags2 = source.Flags2;
  destination.Flags3 = source.Flags3;
  destination.Flags4 = source.Flags4;
  destination.Flags5 = source.Flags5;
  destination.Flags6 = source.Flags6;
  destination.Flags7 = source.Flags7;
  CopyBevel(destination.Bevel, source.Bevel);
  CopyConvex3D(destination.Convex3D, source.Convex3D);
  CopyTool3D(destination.Tool3D, source.Tool3D);
}
