// The data behind a font handle: the requested logical font. The face is
// matched when the font is used, so a missing face falls back to the
// nearest one the font configuration offers; the outline services keep
// the face they matched.
#pragma once

#include <memory>

#include "platform/gdi/GdiTypes.h"

class TrueTypeFace;

struct FontObject : FontRecord {
  LOGFONT logFont{};
  // The outline face, once an outline service has matched it (null when
  // nothing matched).
  std::shared_ptr<TrueTypeFace> face;
  bool faceMatched = false;
};
