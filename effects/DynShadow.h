// The settings of a graphic's dynamic shadow (the `DynShadow` record of its
// blend record): option bit 0x1 on, 0x2 relief, 0x4 rounded and 0x8 mitred
// corners, 0x10 the bar shows lengths; `Width` the spread, `OffsetX` and
// `OffsetY` the shift of the moved copy, all fractions of the graphic's
// effect size (CGraphic::GetEffectTextHeight). The shadow graphic itself
// is built by CGraphic::UpdateDynamicShadow.
#pragma once

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

struct DynEffectSettings;
class CGraphic;

// The user's default relief and corner bits (0xE), kept in the setting
// "DynShadowFlags" (default 4, rounded corners).
void LoadDynShadowDefaultFlags(DynEffectSettings& shadow);
void SaveDynShadowDefaultFlags(const DynEffectSettings& shadow);
// The spread in layout units: the spread times the effect size while the
// shadow is on, else 0.
float DynShadowAmountLength(CGraphic& graphic);
// The graphic is a dynamic shadow tied to its source.
bool IsLinkedDynShadow(const CGraphic* graphic);
// Applies the settings to the graphic's shadow record, on or off, with an
// undo step of the name when asked: a shadow being switched on takes the
// default flags and the spread 0.01; a shadow switched off loses its
// shadow graphic at once. A shadow graphic itself takes no settings.
void ApplyDynShadowSettings(CGraphic* graphic, const DynEffectSettings& settings, bool on,
                            bool undo, const char* name);
// Unlinks the source's dependants that carry the PF5 kind bits from the
// current part editor (kept for undo).
void UnlinkDynDependantsOfKind(CGraphic* source, DWORD kind);

// The values the dynamic shadow's bar shows and takes: the spread (0),
// the horizontal (1) and the vertical shift (2). Without option 0x10 the
// bar works in the stored fractions of the effect size, with it in layout
// lengths. An off shadow shows 0 and takes nothing.
namespace DynShadowBar {
float GetForBar(CGraphic& graphic, int which);
void SetFromBar(CGraphic& graphic, int which, float value);
// A layout length as the bar shows it: unchanged with option 0x10, else a
// fraction of the effect size.
float LengthToBar(CGraphic& graphic, float length);
}  // namespace DynShadowBar
