#include "text/NewLetter.h"

#include "text/fonts/GlyphPath.h"

void CNewLetter::ClearPoints() {
  Points = VECARRAY();
  SharedPoints.reset();
  SharedPath.reset();
}
