/*
 * The shown flag guards the toggling draw: Erase repeats the stored line only while it is set, so
 * a second Erase changes nothing on screen.
 */
#include "tools/SnapLineDisplay.h"

#include "geometry/device/RealWnd.h"
#include "platform/gdi/GdiTypes.h"

void SnapLineDisplay::Show(CRealWnd* window, const LINESEG& next) {
  Erase(window);
  line = next;
  if (window) window->DrawLineROP(line.start, line.end, R2_NOTXORPEN);
  shown = true;
}

void SnapLineDisplay::Erase(CRealWnd* window) {
  if (shown && window) window->DrawLineROP(line.start, line.end, R2_NOTXORPEN);
  shown = false;
}
