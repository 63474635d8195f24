// Neon centre lines made from letter outlines and the finishing of their
// tube ends: gaps cut into closed paths, ends that come too close pulled
// apart, free stroke ends placed a share of the stroke width from the
// letter's edge, and doublebacks kept at their length. The operations on
// one graphic are members of CGraphic (CreateNeonTube, ApplyTubeEndGaps,
// AddDoublebackAt, ForceDoublebackLengths); these are the free ones.
// Lengths are the graphic's local units. User-interface thread only.
#pragma once

class CGraphic;

// With "Globals.AlwaysCreateDoublebacks" (0) on: the old tube comes off and
// doublebacks go onto the tube ends, onto the starts too when
// "Globals.DBEnd" (1) is 1.
void AutoCreateDoublebacks(CGraphic* graphic);
// Moves each free end of the centre lines along its outward direction so
// that it lies "Globals.StrokeEndGap" (50) percent of the local stroke
// width from the letter's edge, when the end sits squarely in a stroke:
// side distances within 20 percent of each other, the forward distance
// 0.4 to 2.5 times a side one, the edge within 30 degrees of square. The
// letter's outline is in the centre lines' units. Answers the ends moved.
int AdjustStrokeEnds(CGraphic* centreLines, CGraphic* letter);
// Opens every closed loop with a gap of 2q + gap centred where it crosses
// its start row (NeonLoopGapper), so that the glass ends lie the gap
// apart; answers the loops opened.
int CutTubeEndGaps(CGraphic* graphic, float gap, double q);
// Tells the user that no centre line could be made for the letter (its
// name in the text), unless the flag given says it was told already during
// this command; sets the flag.
void WarnNoNeonCenterLine(CGraphic& letter, int* messageShown);
