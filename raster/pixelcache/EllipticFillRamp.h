// EllipticFillRamp: the two-colour ramp of an elliptical gradient painted
// into a pixel cache. Positions are rotated onto the ramp direction (first
// anchor to second); the distance across it is divided by the aspect (minor
// over major extent, from the third anchor), and the table holds one entry
// per pixel of distance.
#pragma once

#include <cstdint>
#include <vector>

class CGraphic;

struct EllipticFillRamp {
  float centreX = 0, centreY = 0;
  float offsetX = 0, offsetY = 0;
  double cosine = 1, sine = 0;
  std::vector<std::uint32_t> table;
  std::int32_t lastIndex = 0;
  float aspect = 1;
  std::int32_t lastU = 0, lastW = 0;

  // From the blend's first two colours between anchors 0 and 1, the third
  // anchor giving the minor extent. False (empty table) without a blend.
  bool Setup(const CGraphic& graphic, float x0, float y0, float x1, float y1, float x2, float y2);
  // The two colours given directly as COLORREFs (0x00BBGGRR).
  bool SetupColours(std::uint32_t startRef, std::uint32_t endRef, float x0, float y0, float x1,
                    float y1, float x2, float y2);
  // Writes the colour of pixel (x, y) into out; with lastIndex 0 out is left
  // untouched.
  void ColourAt(std::uint32_t& out, int x, int y);
};
