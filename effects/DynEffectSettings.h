// The settings record of one dynamic effect (dynamic outline, shadow,
// contour or 3D bevel), kept in the blend record of the graphic it belongs
// to. Bit 0 of the options switches the effect on. On a graphic generated
// by a dynamic effect, `Source` links back to the graphic it was made from.
#pragma once

#include "bitmaps/Color6.h"
#include "graphics/base/LINKID.h"
#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

struct DynEffectSettings {
  DWORD Options = 0;
  CGraphic* Source = nullptr;  // a link, not owned
  // The colour the effect's graphic takes (unset: the effect's default).
  CColor6 Color;
  // Dynamic outline: the width of this ring beyond the ring inside it;
  // dynamic shadow: the spread, how far the source's outline is grown;
  // easy bevel: the inset of both pieces. Fractions of the source's effect
  // size (CGraphic::GetEffectTextHeight), 0 for none. Dynamic contour: the
  // distance of the contour from the outline in layout units (negative:
  // inside).
  float Width = 0;
  // Easy bevel: the diagonal shift of the cutting copy, the same unit.
  float Shift = 0;
  // Dynamic shadow: the shift of the moved copy (x right, y up), fractions
  // of the effect size.
  float OffsetX = 0.07f;
  float OffsetY = -0.07f;
  // The dependant's scale factor over the source's at the last rebuild
  // (a dynamic outline ring: its layer's; the easy bevel: its shadow
  // piece's).
  float ScaleRatio = 1;
  // Dynamic contour (whose offset is `Width`, in layout units): how far a
  // soft shadow of the source grows before it is welded in, the width of
  // the contour's visible stroke (0: not painted), and in a group contour
  // the number of its group.
  float Spread = 0;
  float StrokeWidth = 0;
  LONG GroupId = 0;
  // Easy bevel (whose highlight colour is `Color`): a name kept with the
  // settings, the shadow piece's colour (unset: black), whether the shadow
  // piece is built, the feather of both pieces, a fraction kept for the
  // text form, the opacities of the two pieces, the highlight's scale
  // ratio and two kept link ids.
  char Name[100] = {};
  CColor6 ShadowColor;
  LONG ShadowOn = 1;
  float Feather = 0.06f;
  float SpareFraction = 0;
  float HighlightOpacity = 0.8f;
  float ShadowOpacity = 0.8f;
  float HighlightScaleRatio = 1;
  LINKID FirstLink;
  LINKID SecondLink;
  bool IsOn() const { return (Options & 0x1) != 0; }
};

// The initial records of each effect, as a new blend record holds them.
// The easy bevel: width 0.01, shift 0.02, feather 0.06, opacities 0.8, a
// white highlight and a black shadow, the shadow piece on, the bevel off.
// The dynamic outline: the corner bits (0xA) of the program-wide default
// flags (effects/DynEffectHelpers.h), no widths.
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
