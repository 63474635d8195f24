// ScreenPixelReader: reads the colour of one pixel of the screen, as the
// colour picker's eyedropper needs. The system reader grabs the pixel
// through the window system where it allows that (X11, and so Xvfb);
// sessions that do not let a program read the screen (Wayland, the
// offscreen and minimal platforms) answer that they cannot, with the
// reason to show. Tests put a reader of their own in its place.
// User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class ScreenPixelReader {
 public:
  virtual ~ScreenPixelReader() = default;
  // True when the screen can be read; otherwise false with the reason, a
  // sentence for the user, in `reason` (when given).
  virtual bool CanRead(std::string* reason) const = 0;
  // The screen colour (0x00BBGGRR) at the point in screen coordinates;
  // false (colour unchanged) when the point lies on no screen or the
  // screen cannot be read.
  virtual bool ReadPixel(POINT screen, COLORREF* color) = 0;
};

// The current reader: the one set with SetScreenPixelReader, else the
// system's.
ScreenPixelReader& GetScreenPixelReader();
// Puts a reader in place of the system's (not owned); null restores it.
// Only the tests call it; defined in tests/support/probes.
void SetScreenPixelReader(ScreenPixelReader* reader);
