// The distances and the reach of a graphic's dynamic outline: up to three
// rings, each `Width` of its settings record beyond the ring inside it,
// the widths being fractions of the graphic's effect size
// (CGraphic::GetEffectTextHeight). The rings themselves are built by
// CGraphic::UpdateDynamicOutline.
#pragma once

struct DynEffectSettings;
class CGraphic;

// The settings record of ring n (1 to 3) of the graphic's blend record;
// null without a blend record or for another n.
DynEffectSettings* DynOutlineRing(CGraphic& graphic, int n);
const DynEffectSettings* DynOutlineRing(const CGraphic& graphic, int n);
// The number of rings that are built: ring 1 when its width is not 0, ring
// 2 when its width is not 0 too, ring 3 when also its width is not 0.
int DynOutlineRingCount(const CGraphic& graphic);
// How far ring n (1 to 3) lies out from the graphic's outline in layout
// units: the effect size times the widths up to ring n; 0 while the outline
// is off or for another n.
float DynOutlineRingDistance(const CGraphic& graphic, int n);
// How far the rings reach beyond the graphic's outline, in layout units:
// the largest cumulative ring distance (with strokes, half the stroke of
// the graphic and of each ring that exists added); while the outline is
// off 0, or half the graphic's stroke with strokes.
float DynOutlineExtent(CGraphic& graphic, bool withStrokes);
