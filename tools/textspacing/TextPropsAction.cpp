/*
 * Carries a text line's spacing, origin, scale and font file name from one graphic to another,
 * touching no other property.
 */
#include "tools/textspacing/TextPropsAction.h"

#include <cstring>

void CTextPropsAction::ApplyProps(CGraphic& destination, const CGraphic& source) {
  destination.LineSpacing = source.LineSpacing;
  destination.WordSpacing = source.WordSpacing;
  destination.CharSpacing = source.CharSpacing;
  destination.Org = source.Org;
  destination.scale = source.scale;
  std::memcpy(destination.FontFileName, source.FontFileName, sizeof destination.FontFileName);
}
