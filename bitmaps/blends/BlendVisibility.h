// Whether a graphic's gradient, transparency and soft shadow show: the
// graphic's own hide bits, then printing or rendering for output (which
// show them whatever the view), then the current editor's view bits.
#pragma once

class CBaseGraphic;

// View-option bits of the editor.
constexpr unsigned short VIEW_HIDE_BLENDS = 0x200;
constexpr unsigned short VIEW_HIDE_TRANSPARENCY = 0x400;

// The graphic lacks PF6_HIDE_BLEND, and printing or rendering for output
// runs, or the editor's hide-gradient-blends bit is clear.
bool IsGradientShown(const CBaseGraphic* graphic);
// The same with PF6_HIDE_TRANS and the hide-transparency bit.
bool IsTransparencyShown(const CBaseGraphic* graphic);
// The graphic does not carry PF6_HIDE_SOFT_SHADOW.
bool IsSoftShadowShown(const CBaseGraphic* graphic);
