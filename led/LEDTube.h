// The LED tube of a graphic laid with flexible tube modules: its look (the
// eight settings of "led-tube") and the two closed outlines around its
// runs, the inner core and the outer tube, in layout units.
#pragma once

#include <vector>

#include "graphics/devicedata/NODE.h"
#include "platform/windows/WinTypes.h"

struct LEDTUBEPOINT {
  float x = 0;
  float y = 0;
  BYTE kind = 0;  // 1 the start of a closed outline, 2 a line to
};

// The outline lists; a graphic has a tube when both exist and neither is
// empty.
// Each list holds one closed outline per run, in layout units. The node
// paths are the same outlines in window pixels, caches made again on every
// draw.
struct LEDTUBEOUTLINES {
  std::vector<LEDTUBEPOINT> Inner;
  std::vector<LEDTUBEPOINT> Outer;
  std::vector<NODE> InnerPath;
  std::vector<NODE> OuterPath;
};

// The settings. InnerFeather 0 means that none has been chosen yet.
struct LEDTUBE {
  float InnerFeather = 0;        // inches, "inner-feather"
  float InnerOpacity = 0;        // 0..1, "inner-opacity"
  float OuterFeather = 0;        // inches, "outer-feather"
  float OuterOpacity = 0;        // 0..1, "outer-opacity"
  float OuterGlowThickness = 0;  // inches, "outer-glow-thickness"
  float OuterGlowOpacity = 0;    // 0..1, "outer-glow-opacity"
  float OuterGlowFeather = 0;    // inches, "outer-glow-feather"
  DWORD TubeColor = 0;           // RGB, "color"
};
