// CLightPreview: how the modules of a letter light its face, drawn once
// over the view's screen surface. The letter's shape goes into a mask in
// opaque black; for each light in turn the light surface is cleared to
// white (and transparent), the light's radial glow is drawn into it in
// the light's colour, and the result is blended into the screen through
// the mask, so that the glows show on the face only and everything outside
// the letter stays as it was. Both surfaces are kept for the next preview;
// the light surface is made again only when the view's size changes.
// Drawn with AGG; the screen is the DIB section selected into the DC.
// User-interface thread only.
#pragma once

#include <vector>

#include "graphics/devicedata/NODE.h"
#include "platform/windows/WinTypes.h"
#include "render/DIBRenderSurface.h"

class CLightPreview {
 public:
  // One light: its centre and length in window pixels, its colour
  // (COLORREF: red in the low byte).
  struct Light {
    double x = 0;
    double y = 0;
    double length = 0;
    DWORD colour = 0xFFFFFF;
  };

  // The glow's opacity at its middle, its inner and outer radii in module
  // lengths (opaque within the inner one, fading to nothing at the outer
  // one) and the angular step of its outline.
  static constexpr int kGlowAlpha = 0xD0;
  static constexpr double kInnerRadius = 0.5;
  static constexpr double kOuterRadius = 3.0;
  static constexpr double kGlowStep = 0.06981317008888889;

  // The letter's loops in window pixels (NODE_START begins each loop,
  // filled even-odd) and its lights, over the DC's pixels. False when the
  // DC holds no 32-bit DIB section or a surface cannot be made (nothing is
  // drawn).
  bool Draw(HDC screen, const std::vector<NODE>& letter, const std::vector<Light>& lights);

  CDIBRenderSurface& GetLightSurface() { return light_; }
  CDIBRenderSurface& GetMaskSurface() { return mask_; }

 private:
  CDIBRenderSurface light_;
  CDIBRenderSurface mask_;
};
