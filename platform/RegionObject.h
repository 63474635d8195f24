// The data behind a region handle (device pixels).
#pragma once

#include "platform/GdiTypes.h"
#include "platform/SpanRegion.h"

struct RegionObject : RegionRecord {
  SpanRegion shape;
};
