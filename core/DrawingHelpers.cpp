#include "core/DrawingHelpers.h"

#include <algorithm>
#include <optional>

#include "services/resources/ResourceStrings.h"
#include "core/startup/AppGlobals.h"
#include "core/FormatText.h"
#include "core/LibSettings.h"
#include "core/logs/Trace.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/gdi/WindowDC.h"

POINT PointFromLParam(LPARAM packed) { return POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)}; }

float ComputeScreenScale(int dpi, float factor) {
  float quotient = static_cast<float>(dpi) / 96.0f;
  return quotient == 1.0f ? 1.0f : quotient * factor;
}

int ScaleByScreenDPI(int pixels, float factor) {
  static std::optional<float> scale;
  if (!scale) {
    int dpi = GetScreenLogicalDpiX();
    scale = ComputeScreenScale(dpi > 0 ? dpi : 96, factor);
  }
  return static_cast<int>(static_cast<float>(pixels) * *scale);
}

int GetRulerThickness(bool checkHidden) {
  if (checkHidden && !AreRulersShown()) return 0;
  return ScaleByScreenDPI(20, 0.9f);
}
