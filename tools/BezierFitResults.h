// The results of a Bezier fit copied back into the graphic it fitted.
// User-interface thread only.
#pragma once

class CBezierFitEngine;

// Replaces the vectors of the engine's source graphic by the engine's
// results in order, each loop ending where the next begins and the last
// element with VT_END, and recomputes its bounds. Without keepWork a work
// copy other than the source leaves the editor; otherwise the work graphic
// is drawn again. Nothing without a source or without results.
void ApplyBezierFitResults(CBezierFitEngine& engine, bool keepWork);
