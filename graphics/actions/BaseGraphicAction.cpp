/*
 * Copies field by field, so whatever is not listed stays as the destination has it. The name goes
 * over as its whole fixed array, including the bytes after its end.
 */
#include "graphics/actions/BaseGraphicAction.h"

#include <cstring>

void CBaseGraphicAction::ApplyProps(CGraphic& destination, const CGraphic& source) {
  std::memcpy(destination.Name, source.Name, sizeof destination.Name);
  destination.Org = source.Org;
  destination.Size = source.Size;
  destination.Actual = source.Actual;
  destination.scale = source.scale;
  destination.xScale = source.xScale;
  destination.Rotation = source.Rotation;
  destination.Italic = source.Italic;
  destination.ObjType = source.ObjType;
  destination.Type = source.Type;
  destination.Type2 = source.Type2;
  destination.Shear = source.Shear;
}
