// The developers' run of the raster centre-line analysis on the current
// part: the part rendered black on white, analysed, and the painted pixel
// map shown on the layout editor's window.
#pragma once

class CLayoutEditor;

// Renders the current part alone, 500 pixels high, into a 32-bit surface,
// every pixel that is not white made black; opens "raster-center-path.log"
// (truncated, with a banner) and runs the analysis with the progress
// display "Raster Center Path"; the painted map is drawn at (50, 50) of
// the editor's window. Answers the rows analysed; 0, and nothing done,
// without a current part or when nothing could be rendered.
int RunRasterCenterPath(CLayoutEditor& editor);
