#include "geometry/device/ClipMapping.h"

#include <cmath>

namespace {

// Truncates a device coordinate toward zero; coordinates beyond the 32-bit
// range (an extreme zoom) stop at its ends instead of overflowing.
LONG TruncateCoordinate(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483520.0f) return 2147483647;
  if (value <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<LONG>(value);
}

}  // namespace

ClipMapping TheClipMapping;

ClipMapping::ClipMapping()
    : originX(0),
      originY(0),
      view{0, 0, 0, 0},
      surface{0, 0, 0, 0},
      viewWidth(0),
      viewHeight(0),
      scaleX(1.0f),
      scaleY(1.0f),
      spare{0, 0} {}

bool ClipMapping::Build(ClipMapping& mapping, const ClipMappingSource& source,
                        const RECT* surfaceRect) {
  mapping.originX = 0;
  mapping.originY = 0;
  mapping.layout.InitLBRT(0, 0, source.layoutWidth, source.layoutHeight);
  // Without a mapping one pixel stands for one unit, the page's top edge at
  // the top of the view.
  FRECT device;
  if (source.mapRectToDevice) {
    device = source.mapRectToDevice(mapping.layout);
  } else {
    device.left = 0;
    device.top = 0;
    device.right = source.layoutWidth;
    device.bottom = source.layoutHeight;
  }
  mapping.view = RECT{TruncateCoordinate(device.left), TruncateCoordinate(device.top),
                      TruncateCoordinate(device.right), TruncateCoordinate(device.bottom)};
  mapping.surface = surfaceRect ? *surfaceRect : source.surfaceRect;
  mapping.viewWidth = device.right - device.left;
  mapping.viewHeight = device.bottom - device.top;
  float layoutWidth = mapping.layout.Width();
  float layoutHeight = mapping.layout.Height();
  mapping.scaleX = layoutWidth != 0 ? mapping.viewWidth / layoutWidth : 0.0f;
  mapping.scaleY = layoutHeight != 0 ? mapping.viewHeight / layoutHeight : 0.0f;
  mapping.spare[0] = 0;
  mapping.spare[1] = 0;
  return layoutWidth != 0 && layoutHeight != 0;
}
