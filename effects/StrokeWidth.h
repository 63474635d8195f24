// How wide the strokes of a letter are: the typical distance between the
// two sides of its outline, found by insetting the outline step by step
// until nothing is left. The LED code chooses run gaps and clearances from
// it.
#pragma once

#include <vector>

class CBottomProgress;
class CGraphic;
struct LINESEG;
struct SAVEC;

// The stroke width of the letter outline in layout units. With showSteps
// the passes work on the graphic itself (else on a copy); the progress
// meter, when given, advances by single steps (eight or more per call).
float FindStrokeWidth3(CGraphic* graphic, bool showSteps, CBottomProgress* progress);
// The average stroke width over the letters of the graphic (each outermost
// loop with its holes); 0 when it holds no letter.
float FindStrokeWidth2(CGraphic* graphic, bool showSteps, CBottomProgress* progress);
// The outline is four lines whose opposite sides run roughly opposite each
// other (each turn from one side to the opposite within 1 radian of a
// half turn, both the same way): a bar.
bool IsParallelQuad(CGraphic* graphic);

// The stroke width by probes, a second way to measure: every letter's
// outline is cut into pieces 0.02 of its larger side long, and from the
// end of each piece a probe 0.82 of that side long goes to the right of
// the outline's way (inwards on a clockwise outline) to the nearest piece
// of another part of the outline that runs parallel to it (within 8
// degrees). The shortest probe over all letters is the answer (0 when no
// probe hits) and, when probes is given, is appended to it from the
// outline to the hit.
float FindStrokeWidthByProbes(CGraphic* graphic, std::vector<LINESEG>* probes);
// The nearest hit of the probe (from its start) on a piece that neither
// touches the probed piece nor comes from the same outline segment and
// runs parallel to it within 8 degrees; the probe's end moves there.
// False when no piece qualifies.
bool FindProbeHit(LINESEG& probe, const SAVEC& probed, const std::vector<SAVEC>& pieces);
