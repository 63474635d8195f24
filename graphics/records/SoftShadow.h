// The soft-shadow settings of a graphic and the link to the graphic that
// draws its shadow. Creation reads the settings from the "SoftShadow."
// keys; the archive record holds the settings and the colour (89 bytes).
#pragma once

#include "bitmaps/Color6.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CGraphic;

struct SOFTSHADOW {
  CGraphic* Shadow = nullptr;  // the shadow graphic, a heap graphic owned here
  DWORD ShadowWord = 0;        // kept with the link and cleared with it
  DWORD Options = 0;
  float Opacity = 0;
  float HorzShift = 0;
  float VertShift = 0;
  float SlantAngle = 0;
  float HeightPct = 0;
  float Softness = 0;
  float Inset = 0;
  LONG Value = 0;
  RECT DeviceRect{0, 0, 0, 0};
  FRECT Rect;
  CColor6 Color;
  float ClosingScale = 0;
};

// Writes or reads, in the archive's direction: Options (DWORD), Opacity,
// HorzShift, VertShift, SlantAngle, HeightPct, Softness and Inset (floats),
// then the colour record.
void SerializeSoftShadow(CArchive& archive, SOFTSHADOW& shadow);
