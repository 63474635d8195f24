// The cut-contour pass of an import: the outlines a designer coloured with
// the cutter's spot colour ("Globals.ContourCutName", "CutContour" by
// default) become one graphic, "Cut Contour Path", that the cutter follows
// after printing.
#pragma once

class CBaseGraphic;
class CGraphic;
class CLayoutEditor;

// The graphics of the editor (within the group when one is given) whose
// fill or stroke is the cut-contour spot colour, in drawing order.
int CollectCutContourGraphics(CLayoutEditor& editor, const CBaseGraphic* group, CGraphic** out,
                              int capacity);

// When asked and some graphic of the global layout editor (within the group
// when one is given) has the cut-contour colour, asks whether to import the
// file as a print/cut file; on Yes the graphics with that colour are
// combined, as one undo step "Process CutContour", into the first of them,
// named "Cut Contour Path", and the layout is regenerated. Answers the
// number of graphics combined (0 when nothing changed).
int ProcessCutContourPaths(CBaseGraphic* group, bool ask);
