#include "exchange/pdfi/PDFIImportInfo.h"

int PDFIImportInfo::CountInSelection() const {
  const FRECT& f = cropFractions;
  if (objectBounds.empty() || f.right - f.left <= 0) return 1;
  // The fractions are measured from the top left corner; the page's y
  // goes up.
  const float left = f.left * pageWidth;
  const float right = f.right * pageWidth;
  const float top = pageHeight - f.top * pageHeight;
  const float bottom = pageHeight - f.bottom * pageHeight;
  int inside = 0;
  for (const FRECT& b : objectBounds)
    if (b.left > left && b.right < right && b.bottom > bottom && b.top < top) ++inside;
  return inside;
}
