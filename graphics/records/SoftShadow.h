// The soft-shadow settings of a graphic and the link to the graphic that
// draws its shadow. Creation reads the settings from the "SoftShadow."
// keys; the archive record holds the settings and the colour (89 bytes).
#pragma once

#include <string>

#include "bitmaps/Color6.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CGraphic;

struct SOFTSHADOW {
  CGraphic* Shadow = nullptr;  // the shadow graphic, a heap graphic owned here
  DWORD ShadowWord = 0;        // kept with the link and cleared with it
  // The graphic whose shadow this is: set on the source's own record when
  // its shadow graphic is made, cleared with the link; never stored.
  CGraphic* Source = nullptr;
  DWORD Options = 0;
  float Opacity = 0;
  float HorzShift = 0;
  float VertShift = 0;
  float SlantAngle = 0;
  float HeightPct = 0;
  float Softness = 0;
  float Inset = 0;
  LONG Value = 0;
  RECT DeviceRect{0, 0, 0, 0};  // the trim rectangle, mask pixels
  FRECT Rect;
  CColor6 Color;
  float ClosingScale = 0;

  // The shadow's shift (HorzShift, VertShift) turned by the source's
  // rotation and times its scale factor, in layout units.
  static FPOINT GetOffset(const CGraphic& source);
  // Places the shadow graphic at its source: with slant and option 0x4 the
  // slant angle is added to the shadow's horizontal slant; with option 0x2
  // and a height fraction the shadow takes the source's width and its
  // height times the fraction; then the shadow's rotated lower-left corner
  // (lower-right when the slant angle is negative) moves onto the
  // source's plus the offset. The source's PF3 0x40 and EO_REGEN bits are
  // left on both graphics as the source had them. Nothing without a shadow
  // graphic.
  void PlaceShadowGraphic(CGraphic& source, bool slant);
  // The source's placement on the shadow graphic: its origin (with origin),
  // scale, horizontal scale, rotation and both slants, and its unscaled
  // bounds. Nothing without a shadow graphic.
  void CopyPlacement(const CGraphic& source, bool withOrigin);
  // The trim rectangle becomes the part of the shadow graphic's blurred
  // mask that is not background (COVBitmap::GetAutoTrimRect, threshold
  // 10); unchanged without a shadow graphic or a mask.
  void UpdateTrimRect();
  // Keeps the shadow graphic of source (whose record this is) current:
  // made when missing, deleted when source is no soft-shadow source,
  // re-placed while its size stays within 0.001 (with partial), else
  // rebuilt from its vectors; with rebuild the existing shadow graphic is
  // discarded first. A rebuilt shadow graphic's blurred mask is made anew
  // at its next draw. The shadow is the raster engine's vector shadow
  // graphic for every engine and output (legacy asks for nothing else).
  void Regenerate(CGraphic& source, bool partial, bool legacy, bool rebuild);
};

// Writes or reads, in the archive's direction: Options (DWORD), Opacity,
// HorzShift, VertShift, SlantAngle, HeightPct, Softness and Inset (floats),
// then the colour record.
void SerializeSoftShadow(CArchive& archive, SOFTSHADOW& shadow);

// The text form layout databases keep: "(%d)" the options, "(%f)" the
// opacity, horizontal and vertical shift, slant angle, height fraction,
// softness and inset, then the colour's text form in parentheses; the
// empty text for a graphic that is no soft-shadow source
// (`PF3_SOFTSHADOW_SOURCE`).
std::string SoftShadowToText(const CGraphic& graphic);
// Sets the settings from a text of exactly nine fields and answers true;
// any other text leaves them as they were and answers false.
bool SoftShadowFromText(SOFTSHADOW& shadow, const char* text);
