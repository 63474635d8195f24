/*
 * Chooses the pixel size of an effect bitmap and maps device rectangles into such a bitmap.
 * CalcSize either keeps the device size, shrinking it only for oversized screen drawing, or
 * derives the size from the effect resolution and the height of the reference rectangle.
 */
#include "raster/blur/EffectBitmapSize.h"

#include <cmath>

#include "core/logs/Trace.h"

namespace {
constexpr int kScreenLimit = 7500;
constexpr double kEffectLimit = 4000;
constexpr int kMaxEffectDPI = 300;
constexpr int kParallelTag = 36;  // the "Parallel" trace tag
}  // namespace

double CalcSize(int& width, int& height, const RECT& device, bool useDeviceResolution,
                const RECT* reference, const EFFECTSIZEVIEW& view) {
  width = device.right - device.left;
  height = device.bottom - device.top;
  const RECT& ref = reference ? *reference : device;
  const int refHeight = ref.bottom - ref.top;
  if (width <= 0 || height <= 0 || (!useDeviceResolution && refHeight <= 0)) {
    width = height = 0;
    return 1;
  }
  // The zoom figure goes into the trace only; the size does not depend on it.
  const float zoomDPI =
      view.worldWidth != 0 ? static_cast<float>(view.deviceWidth) / view.worldWidth : 100.0f;
  DebugTraceTagOnly(kParallelTag, "CalcSize(): RasterEffectDPI %d  ZoomDPI: %f",
                    view.rasterEffectDPI, static_cast<double>(zoomDPI));

  // The longer side is set to the limit and the other follows the aspect ratio: 15000 x 7500
  // becomes 7500 x 3750 and the answer is 0.5.
  if (view.drawingToScreen && useDeviceResolution &&
      (width > kScreenLimit || height > kScreenLimit)) {
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    if (width > height) {
      const int before = width;
      width = kScreenLimit;
      height = static_cast<int>(kScreenLimit * ratio);
      DebugTraceTagOnly(kParallelTag, "clamping width to %d", kScreenLimit);
      return static_cast<double>(kScreenLimit) / before;
    }
    const int before = height;
    height = kScreenLimit;
    width = static_cast<int>(kScreenLimit / ratio);
    DebugTraceTagOnly(kParallelTag, "clamping height to %d", kScreenLimit);
    return static_cast<double>(kScreenLimit) / before;
  }
  if (useDeviceResolution) return 1;

  const int dpi = view.rasterEffectDPI > kMaxEffectDPI ? kMaxEffectDPI : view.rasterEffectDPI;
  const double vscale = view.verticalScale != 0 ? view.verticalScale : 1;
  double h = (refHeight / vscale) * dpi;
  const double aspect = static_cast<double>(height) / width;
  // The height is limited first, then lowered again if the width would still be too large. For a
  // 2000 x 1000 device rectangle that is its own reference, at vertical scale 100 and 300 dpi, h
  // starts at 3000; the width would be 6000, so h drops to 2000. The bitmap is 4000 x 2000 and the
  // scale 2.
  if (h > kEffectLimit) h = kEffectLimit;
  if (h / aspect > kEffectLimit) h = kEffectLimit * aspect;
  const double scale = h / refHeight;
  const int deviceHeight = height;
  height = static_cast<int>(h * deviceHeight / refHeight);
  width = static_cast<int>(height / aspect);
  DebugTraceTagOnly(kParallelTag, "width %d  height %d", width, height);
  return scale;
}

RECT DeviceRectToBitmap(const EFFECTBITMAPMAP& m, const RECT& d) {
  // Truncation goes towards zero: with origin 100.5 and scale 2, edge 107 gives 6 and then 3,
  // while edge 98 gives -2 and then -1.
  auto map = [](LONG edge, double origin, double scale) {
    const double shifted = std::trunc(edge - origin);
    return static_cast<LONG>(scale != 0 ? shifted / scale : shifted);
  };
  return RECT{map(d.left, m.originX, m.scaleX), map(d.top, m.originY, m.scaleY),
              map(d.right, m.originX, m.scaleX), map(d.bottom, m.originY, m.scaleY)};
}
