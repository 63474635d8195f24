/*
 * Draws text with GDI onto one attached window, converting positions on a fine unit grid to that
 * window's pixels. Attach takes the device context and its dots per inch, and Release gives the
 * context back. SelectFont only stores the face and size; DrawText creates and deletes a GDI font
 * on each call. Init releases the window too, so it has to come before Attach.
 */
#include "text/HighResTextEngine.h"

#include <cmath>
#include <cstring>

#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/text/GdiFontConstants.h"
#include "platform/gdi/text/GdiText.h"

void CHighResTextEngine::Init(int resolution) {
  Release();
  // Keeps the divisor in DrawText at 1 or more: 0 or -5 becomes 1440.
  resolution_ = resolution >= 1 ? resolution : 1440;
}

bool CHighResTextEngine::Attach(HWND window) {
  Release();
  if (!window) return false;
  dc_ = GetDC(window);
  if (!dc_) return false;
  window_ = window;
  const int dpi = GetDeviceCaps(dc_, LOGPIXELSY);
  pixelsPerInch_ = dpi > 0 ? dpi : 96;
  return true;
}

void CHighResTextEngine::SelectFont(const char* face, double size) {
  face_ = face && *face ? face : "Arial";
  size_ = size > 0 ? size : 0.1;
}

int CHighResTextEngine::DrawText(int x, int y, int horizontalScale, int verticalScale,
                                 const char* text, DWORD options) {
  (void)options;
  if (!dc_ || !text || !*text || verticalScale <= 0) return 0;
  // At 96 pixels per inch and resolution 1440 a unit is 1/15 pixel. Size 0.5 with a vertical scale
  // of 144000 is 720 units, so the font is 48 pixels high.
  const double perUnit = static_cast<double>(pixelsPerInch_) / resolution_;
  const double heightUnits = size_ * verticalScale / 100.0;
  const int height = static_cast<int>(std::lround(heightUnits * perUnit));
  if (height < 1) return 0;
  // The width follows the horizontal scale against the vertical one;
  // 0 keeps the face's own proportion.
  const int width = horizontalScale == verticalScale || horizontalScale <= 0
                        ? 0
                        : static_cast<int>(std::lround(height * 0.5 * horizontalScale /
                                                       verticalScale));
  // A negative height asks GDI for the character height; a positive one would mean the cell
  // height, which includes internal leading.
  HFONT font = CreateFont(-height, width, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                          DEFAULT_PITCH, face_.c_str());
  if (!font) return 0;
  HGDIOBJ old = SelectObject(dc_, font);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(0, 0, 0));
  const BOOL drawn =
      TextOut(dc_, static_cast<int>(std::lround(x * perUnit)),
              static_cast<int>(std::lround(y * perUnit)), text, static_cast<int>(std::strlen(text)));
  // The old font goes back first, since a GDI object must not be deleted while it is selected into
  // a device context.
  SelectObject(dc_, old);
  DeleteObject(font);
  return drawn ? height : 0;
}

void CHighResTextEngine::Release() {
  if (dc_ && window_) ReleaseDC(window_, dc_);
  dc_ = nullptr;
  window_ = nullptr;
}
