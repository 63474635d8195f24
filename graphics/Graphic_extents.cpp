// How far a graphic's feather, soft shadow and dynamic effects reach, and
// whether it needs the raster pass; switching every effect off.
#include <algorithm>
#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "effects/DynOutline.h"
#include "effects/DynOutlineAction.h"
#include "effects/EffectList.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "text/TextEngine.h"

namespace {

// The bevel piece measures its feather on its source's effect size.
constexpr DWORD kPF5FeatherOnSource = 0x4000000;

// Null when the graphic has no editor, so every caller checks the result before converting
// lengths.
const CRealWnd* WindowOf(const CGraphic& g) {
  return g.Editor ? g.Editor->GetMappingWindow() : nullptr;
}

float Height(const RECT& r) { return static_cast<float>(r.bottom - r.top); }

}  // namespace

// The radius is the shorter side of the device rectangle times the feather: 200 by 80 with a
// feather of 0.25 gives 20. The rectangle is handed out even when there is no blend record and the
// radius is 0.
float CGraphic::GetFeatherRadius(RECT* out, DWORD options) {
  RECT rect;
  GetEffectDeviceRect(rect, options | 4);
  if (out) *out = rect;
  const float feather = Blender ? Blender->Feather : 0.0f;
  float side = static_cast<float>(std::min(rect.right - rect.left, rect.bottom - rect.top));
  if (Flags5 & kPF5FeatherOnSource) {
    CGraphic* source = Blender ? Blender->Bevel.Source : nullptr;
    float size;
    // The source is a bare pointer, so it is validated before its members are read. Without a
    // valid text source the graphic's own unscaled height times its scale is used.
    if (source && IsValidGraphic(source) && ((source->Type & EO_TEXTLINE) || source->ParaText))
      size = GetTextEngine(source)->GetTextHeight(source);
    else
      size = std::fabs(Actual.top - Actual.bottom) * scale;
    const CRealWnd* window = WindowOf(*this);
    // With no window to convert by, the side and so the radius come out as 0.
    side = window ? window->RealToWindowLengthF(size) : 0.0f;
  }
  return side * feather;
}

// In device units. A feather takes precedence over the blend type; otherwise a height of 90 with a
// softness of 0.5 reaches 90 / 3 * 0.5 = 15.
float CGraphic::GetOuterEffectExtent() {
  if (!Blender) return 0;
  if (Blender->Feather != 0) return GetFeatherRadius(nullptr, 0);
  if (Blender->Type == 8 || Blender->Type == 14) {
    RECT rect;
    GetEffectDeviceRect(rect, 8);
    return static_cast<float>(Height(rect) / 3.0 * SoftShadow.Softness);
  }
  return 0;
}

// The result can be negative: for type 8, a height of 100 and an inset of 0.25 give 100 * (-0.5 *
// 0.08) = -4, less the stroke width. CalcTrueBoundsWithShadow subtracts it, so a negative value
// widens the reach.
float CGraphic::GetInnerEffectExtent() {
  if (!Blender) return 0;
  if (Blender->m_fFeatherExtra != 0 && Blender->Feather != 0)
    return GetFeatherRadius(nullptr, 0) * Blender->m_fFeatherExtra * 1.5f;
  if (Blender->Type != 8 && Blender->Type != 14) return 0;
  RECT rect;
  GetEffectDeviceRect(rect, 8);
  const float h = Height(rect);
  if (Blender->Type == 8) return h * ((SoftShadow.Inset - 0.75f) * 0.08f) - GetStrokeWidthDevice();
  float p;
  CGraphic* source = SoftShadow.Source;
  if (!source || !IsValidGraphic(source)) {
    p = GetStrokeWidthDevice();
  } else if (source->Blender && (source->Blender->DynOutline.Options & 0x4)) {
    p = source->GetStrokeWidthDevice() / 2;
  } else {
    const CRealWnd* window = WindowOf(*source);
    // The outline extent is in layout units and must be converted, since it is subtracted from a
    // device height.
    p = 2 * (window ? window->RealToWindowLengthF(DynOutlineExtent(*source, false)) : 0.0f);
  }
  return h * SoftShadow.Inset * 0.08f - p;
}

// The plain bounds are filled in first, so each early return leaves a usable result in out.
FRECT& CGraphic::CalcTrueBoundsWithShadow(FRECT& out, bool withShadow) {
  // The graphic's own measure (its vectors and stroke), not the base
  // class's empty box.
  CalcTrueBounds(out, 1, withShadow ? 1 : 0, 0, 0);
  CGraphic* shadow = SoftShadow.Shadow;
  if (!withShadow || !shadow || !IsValidGraphic(shadow)) return out;
  const CRealWnd* window = WindowOf(*this);
  if (!window) return out;
  if (shadow->Blender && shadow->Blender->HasBitmap()) {
    // The shadow's pixels as last rendered, grown by 5 on every side.
    const RECT& px = SoftShadow.DeviceRect;
    const FPOINT a = window->WindowToReal(px.left - 5, px.bottom + 5);
    const FPOINT b = window->WindowToReal(px.right + 5, px.top - 5);
    // The corners are sorted because device y and layout y run in opposite directions.
    out.InitLBRT(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    return out;
  }
  const FPOINT shift = SOFTSHADOW::GetOffset(*this);
  // An outer extent of 15 and an inner one of -4 make 19 device units, converted here to layout
  // length.
  const float grow =
      window->WindowToRealLength(shadow->GetOuterEffectExtent() - shadow->GetInnerEffectExtent());
  FRECT reach = out;
  reach.left += shift.x - grow;
  reach.right += shift.x + grow;
  reach.top += shift.y + grow;
  reach.bottom += shift.y - grow;
  // The union keeps the graphic's own bounds even where the shifted reach falls short of them.
  out.Union(reach);
  return out;
}

// When the image is checked and present, it decides alone; the blend's active state and kind are
// not consulted.
bool CGraphic::NeedsRasterPass(bool checkImage) {
  const bool shadowSource = (Flags3 & PF3_SOFTSHADOW_SOURCE) != 0;
  if (checkImage && Blender) {
    if (Blender->HasImage()) return IsTransparentBitmap32() || shadowSource || Blender->Type != 0;
    TraceMsg("has pix");
  }
  return (Blender && Blender->IsActive() && Blender->Kind != BLEND_KIND_COLOR_SLOT) || shadowSource;
}

void CGraphic::ApplyDynOutlineSettings(CGraphic* graphic, const DynEffectSettings (&rings)[3],
                                       bool on, bool undo, const char* name) {
  if (!graphic || !graphic->Blender) return;
  // A ring of another graphic's outline takes no settings of its own.
  if ((graphic->Flags5 & PF5_DYNOUTLINE_DEP) && graphic->Blender->DynOutline.Source) return;
  // Created before the settings are overwritten and committed only after the rebuild, so the whole
  // change lies between the two.
  CDynOutlineAction* action = undo ? new CDynOutlineAction(graphic, name) : nullptr;
  const DynEffectSettings copy[3] = {rings[0], rings[1], rings[2]};
  for (int n = 1; n <= 3; ++n) *DynOutlineRing(*graphic, n) = copy[n - 1];
  DynEffectSettings& first = graphic->Blender->DynOutline;
  // Only the first ring's on bit follows the argument; the other two keep the options passed in.
  first.Options = on ? first.Options | 1u : first.Options & ~1u;
  if (!on) CDynOutlineAction::RemoveRings(graphic);
  graphic->UpdateAllDynamicEffects(true);
  if (action) action->Commit();
}

void CGraphic::RemoveAllEffects() {
  if (EffectList) EffectList->DisableAll();
  Flags3 &= ~PF3_EFFECTED;
  if (Blender) {
    // The current settings are passed back unchanged, so switching off clears the on bit but keeps
    // widths and colours.
    const DynEffectSettings rings[3] = {Blender->DynOutline, Blender->DynOutline2,
                                        Blender->DynOutline3};
    ApplyDynOutlineSettings(this, rings, false, false, "Dyn Outline Change");
    Blender->DynShadow.Options &= ~1u;
    Blender->Bevel.Options &= ~1u;
  }
  if (SoftShadow.Shadow) FreeSoftShadowGraphic();
  // While this flag stays set, NeedsRasterPass can still answer true and RebuildDynamicEffects
  // regenerates the soft shadow.
  Flags3 &= ~PF3_SOFTSHADOW_SOURCE;
}
