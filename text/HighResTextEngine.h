// CHighResTextEngine: text drawn onto a window at a fine unit grid, the way
// the raster text of output is laid out, to compare its placement with the
// screen's. Positions are in units of 1 / resolution inch; a text's height
// is its font size (inches) times the vertical scale divided by 100 times
// the resolution, so a scale of 100 x resolution draws the font at its
// size. Units go to the window's pixels at its device resolution.
// User-interface thread only; one window at a time.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CHighResTextEngine {
 public:
  CHighResTextEngine() = default;
  ~CHighResTextEngine() { Release(); }
  CHighResTextEngine(const CHighResTextEngine&) = delete;
  CHighResTextEngine& operator=(const CHighResTextEngine&) = delete;

  // Units per inch (1440 unless set); a value below 1 is refused.
  void Init(int resolution = 1440);
  // Draws onto the window's client area from now on; false without a
  // window or when its drawing context cannot be had.
  bool Attach(HWND window);
  // The face and the size in inches for the texts that follow.
  void SelectFont(const char* face, double size);
  // The text with its top left at (x, y) units, at the scales (see above);
  // options are reserved (0). Answers the height drawn, in pixels; 0 when
  // nothing could be drawn.
  int DrawText(int x, int y, int horizontalScale, int verticalScale, const char* text,
               DWORD options);
  // Gives the drawing context back; the engine can be attached again.
  void Release();

  int GetResolution() const { return resolution_; }

 private:
  int resolution_ = 1440;
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  int pixelsPerInch_ = 96;
  std::string face_ = "Arial";
  double size_ = 0.1;
};
