#include "neon/SingleLEDPath.h"

#include "graphics/Graphic.h"

int CalcSingleLEDPath(const SingleLEDPathParams& params,
                      std::vector<std::unique_ptr<CGraphic>>& out) {
  (void)out;
  if (!params.letter) return 0;
  // No single-line router yet: no stroke is traced.
  return 0;
}
