// The settings record of one dynamic effect (dynamic outline, shadow,
// contour or 3D bevel), kept in the blend record of the graphic it belongs
// to. Bit 0 of the options switches the effect on. On a graphic generated
// by a dynamic effect, `Source` links back to the graphic it was made from.
#pragma once

#include "bitmaps/Color6.h"
#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

struct DynEffectSettings {
  DWORD Options = 0;
  CGraphic* Source = nullptr;  // a link, not owned
  // The colour the effect's graphic takes (unset: the effect's default).
  CColor6 Color;
  // Dynamic outline: the width of this ring beyond the ring inside it;
  // dynamic shadow: the shadow distance; easy bevel: the inset of both
  // pieces. Fractions of the source's effect size (CGraphic::
  // GetEffectTextHeight), 0 for none.
  float Width = 0;
  // Easy bevel: the diagonal shift of the cutting copy, the same unit.
  float Shift = 0;
  // The further values layout files keep with the record, in their stored
  // order: easy bevel: an integer (`Number`), then six floats and a second
  // colour; dynamic outline: the ring's line width (`Scale`); dynamic
  // shadow: the offset and a scale; dynamic contour: an integer and two
  // floats. What they mean belongs to the effects that read them.
  LONG Number = 0;
  float Values[6] = {0, 0, 0, 0, 0, 0};
  float Scale = 1;
  FPOINT Offset;
  CColor6 Color2;

  bool IsOn() const { return (Options & 0x1) != 0; }
};

// The initial records of each effect, as a new blend record holds them.
DynEffectSettings InitialBevelSettings();
DynEffectSettings InitialDynOutlineSettings();
DynEffectSettings InitialDynShadowSettings();
DynEffectSettings InitialDynContourSettings();

// The corner threshold (degrees) the dynamic effects pass to the outline
// offsetting, from option bits of their settings; -1 without them.
// Dynamic outline: 0x2 gives 30, else 0x8 gives 150.
int DynOutlineCornerThreshold(const DynEffectSettings& settings);
// Dynamic contour: 0x10 gives 30, else 0x20 gives 150.
int DynContourCornerThreshold(const DynEffectSettings& settings);
// Dynamic shadow: 0x4 gives 30, else 0x8 gives 150.
int DynShadowCornerThreshold(const DynEffectSettings& settings);
