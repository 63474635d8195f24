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

namespace {

void Blit(HDC dc, HBITMAP bitmap, int x, int y, DWORD rop) {
  BITMAP info{};
  if (!dc || !GetObject(bitmap, sizeof info, &info)) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, rop);
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace

HBITMAP DupBitmap(HBITMAP bitmap, const RECT* rect) {
  BITMAP info{};
  HBITMAP copy = nullptr;
  if (GetObject(bitmap, sizeof info, &info)) {
    RECT r = rect ? *rect : RECT{0, 0, info.bmWidth, info.bmHeight};
    int width = r.right - r.left, height = r.bottom - r.top;
    if (width > 0 && height > 0) {
      copy = CreateBitmap(width, height, info.bmPlanes, info.bmBitsPixel, nullptr);
    }
    HDC reference = GetAppGlobals().screenDC;
    HDC source = copy ? CreateCompatibleDC(reference) : nullptr;
    HDC target = copy ? CreateCompatibleDC(reference) : nullptr;
    // The source cannot be selected while another device context holds it.
    HGDIOBJ oldSource = source ? SelectObject(source, bitmap) : nullptr;
    if (oldSource && target) {
      HGDIOBJ oldTarget = SelectObject(target, copy);
      PatBlt(target, 0, 0, width, height, WHITENESS);
      BitBlt(target, 0, 0, width, height, source, r.left, r.top, SRCCOPY);
      SelectObject(source, oldSource);
      SelectObject(target, oldTarget);
    } else if (copy) {
      if (oldSource) SelectObject(source, oldSource);
      DeleteObject(copy);
      copy = nullptr;
    }
    if (source) DeleteDC(source);
    if (target) DeleteDC(target);
  }
  if (!copy) TraceMsg("DupBitmap(): %s", FormatTemp(GetResString(7063), "DupBitmap"));
  return copy;
}

void DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y) { Blit(dc, bitmap, x, y, SRCCOPY); }

void DrawBitmapInverted(HDC dc, HBITMAP bitmap, int x, int y) { Blit(dc, bitmap, x, y, SRCINVERT); }

void GdiMoveTo(HDC dc, int x, int y) { MoveToEx(dc, x, y, nullptr); }

RECT GetPointsBounds(const POINT* points, int count) {
  RECT r{100000, 100000, -100000, -100000};
  if (!points || count <= 0) return r;
  r = RECT{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    r.left = std::min(r.left, points[i].x);
    r.top = std::min(r.top, points[i].y);
    r.right = std::max(r.right, points[i].x);
    r.bottom = std::max(r.bottom, points[i].y);
  }
  return r;
}

int GetPreviewBackgroundColorIndex() { return 15; }

SIZE GetViewportExt(HDC dc) {
  SIZE size{0, 0};
  GetViewportExtEx(dc, &size);
  return size;
}

SIZE GetTextExtent(HDC dc, const char* text, int count) {
  SIZE size{0, 0};
  GetTextExtentPoint32(dc, text, count, &size);
  return size;
}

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

int GetBarThickness() { return ScaleByScreenDPI(22, 0.9f); }
