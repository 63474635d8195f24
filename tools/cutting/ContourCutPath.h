// Contour cut paths: a new part whose outline lies at a gap outside an
// object (a part, or the combined outline of a group's members), marked
// PF4_CONTOURCUTPATH and stroked with the contour-cut spot colour named by
// "Globals.ContourCutName", which drawing and export treat as a cut line
// for the plotter rather than artwork. Without keep interior only the outer
// loops stay. User-interface thread only.
#pragma once

#include <cstdint>

class CBaseGraphic;
class CGraphic;
class CPartEditor;

// The outline flags of the contour's offset.
constexpr std::uint64_t kContourOffsetFlags = 2048;
constexpr std::uint64_t kContourOffsetNoInterior = 0x400800;

// Fills work (emptied first) with the object's outline in layout units:
// a part's copy (a photomask's outline cut to its image), or every member
// of a group merged, each with arcs and curves as chords of the angle
// (degrees) unless keepArcs, normalised and in nesting order; a stroked
// part grown by half its stroke width, a soft-shadow source with its
// shadow welded in. False for an object that is neither a part nor a group,
// or that has no vectors.
bool PrepareContourSource(CGraphic& work, CBaseGraphic* object, double chordAngle, bool keepArcs);
// The work outline moved out by the gap (in layout units) with the outline
// flags; without keep interior the counter-clockwise loops are removed
// until none is left; then the fill cleared, the contour-cut stroke set, the
// blend off and PF4_CONTOURCUTPATH added.
void FinishContour(CGraphic& work, double gap, std::uint64_t flags, bool keepInterior);
// Adds the contour to the layout on the current layer, named "Contour Cut
// Path", as one undo group "Contour Cut Path". Answers the new part.
CGraphic* AddContourCutPath(CPartEditor& editor, CGraphic& contour);
