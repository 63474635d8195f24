// The results of a Bezier fit copied back into the graphic it fitted.
// User-interface thread only.
#pragma once

class CBezierFitEngine;

// Replaces the vectors of the engine's source graphic by the engine's
// results in order, each loop ending where the next begins and the last
// element with VT_END, and recomputes its bounds; a fit without results
// leaves the source with no vectors. Without keepWork a work copy other
// than the source leaves the current editor as an undo step of its own;
// otherwise the work graphic is drawn again. Answers the source's element
// count afterwards; 0, with nothing done, without a source.
int ApplyBezierFitResults(CBezierFitEngine& engine, bool keepWork);
