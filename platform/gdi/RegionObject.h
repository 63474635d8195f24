// The data behind a region handle (device pixels).
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/SpanRegion.h"

struct RegionObject : RegionRecord {
  SpanRegion shape;
};
