// The cached raster image of a graphic and its colour transform, made by
// the raster engine. The image and the surfaces are the engine's (the
// not-owned flag says whether the graphic may release the image); a copy of
// a graphic starts without them.
#pragma once

#include "platform/windows/WinTypes.h"

struct RASTERCACHE {
  const void* Image = nullptr;
  const void* Surface1 = nullptr;
  BYTE NotOwned = 0;
  const void* Surface2 = nullptr;
  double Scale = 0;
  const void* ColorTransform = nullptr;

  // Every link cleared; the scale is kept.
  void ClearLinks() {
    Image = Surface1 = Surface2 = ColorTransform = nullptr;
    NotOwned = 0;
  }
};
