// The developers' outline experiments on the current part or group: the
// vectorize clean-up with its dirty metric, the stroke-width measurement,
// chords with a minimum length, the LED auto-spacing onto a copy and the
// frame of a part's normalised bounds. Each does nothing without the object
// it needs. User-interface thread.
#pragma once

class CGraphic;
class CLayoutEditor;

// The dirty metric above which an outline is cleaned.
constexpr double kDirtyMetricThreshold = 300.0;

// The current part: cleaned (after asking when its metric is not above the
// threshold), with the metric and element count before and after shown;
// one undo step. Else the current group: every member whose metric is
// above the threshold cleaned, without asking, and the averages shown; one
// undo step. Answers the parts cleaned.
int VectorizeCleanupCurrent(CLayoutEditor& editor);
// The stroke width of the current part, or of every member of the current
// object, measured (one undo step). Answers the parts measured.
int FindStrokeWidths(CLayoutEditor& editor);
// The current part's arcs and Beziers as chords of at most 2 degrees,
// chords shorter than 0.1 layout units left out; one undo step. Answers the
// new element count, -1 without a part.
int ChordsWithMinimumLength(CLayoutEditor& editor);
// The current part's curves as chords, the part normalised and every
// straight line split into pieces of 0.03 of its height; one undo step.
// Answers the pieces inserted, -1 without a part.
int ToUniformNodes(CLayoutEditor& editor);
// A copy of the current part added, and the part's auto-spaced LED outline
// given to it at the part's scale. Answers the copy (null without a part).
CGraphic* LEDAutoSpaceTest(CLayoutEditor& editor);
// The current part's normalised bounds framed on the editor's window.
bool FramePartBounds(CLayoutEditor& editor);

// Every loop of the current part refitted by the revectorize clean-up
// (its nodes smoothed first, at most 10 degrees, seven passes); the part,
// named "Revectorized", takes all refitted loops. One undo step "Revec".
// Answers the loops refitted, -1 without a part with vectors.
int RevectorizeExperiment(CLayoutEditor& editor);
// The current part's revectorized nodes smoothed (one undo step "Revec").
// False without a part.
bool SmoothRevectorizedPart(CLayoutEditor& editor);
// The current paragraph text switched between its own Bezier baseline, an
// arch over its width, and its plain layout; laid out again. Answers
// whether the baseline is on now, -1 without a paragraph text.
int ToggleBezierBaseline(CLayoutEditor& editor);
// The open parts of the current group that meet end to end joined into
// loops ("Connect"). Answers the joins; 0 when there is nothing to join.
int ConnectOpenLoops(CLayoutEditor& editor);
// The current text line broken into one part per letter (one undo step)
// and the window drawn again. Answers the letters made.
int TextLineToGroup(CLayoutEditor& editor);
