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
