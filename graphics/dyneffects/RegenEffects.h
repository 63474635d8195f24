// Brings one graphic's effects up to date, between the activity-log texts
// "> RegenEffects(<name>)" and "< RegenEffects(<name>)": a graphic that
// needs transparency has its blend re-owned and its feather set again; its
// text note is regenerated; the easy bevel, dynamic shadow, dynamic outline
// and dynamic contour that are switched on are rebuilt; a soft-shadow
// source's shadow is regenerated; the regeneration counter grows by one.
// True when a soft shadow was regenerated.
#pragma once

class CGraphic;

bool RegenEffects(CGraphic* graphic);
