// Program-wide settings that the geometry reads in its inner loops: the
// Bezier chord limit, the default arc chord angle, the tangency angle, the
// optimised-rendering switch and the corrupt-vector check. They come from the
// current settings store on first use and are kept as plain values, so that
// element operations cost no look-up; any thread may read them.
#pragma once

// The most chords a Bezier curve is cut into ("Globals.BezChords", default
// "32"). Flattening buffers hold at most kBezChordLimit chords, so the value
// is kept within 1..kBezChordLimit.
int GetBezMaxChords();

// "Globals.OptimizedRendering" (default "0").
bool IsOptimizedRendering();

// The joint angle below which a node counts as smooth: "Globals.aTangency"
// (degrees, default "2") in radians.
double GetTangencyRadians();

// "Globals.FixIncoherentArcsWhenConvertingToBeziers" (default "0").
bool IsFixIncoherentArcsOn();

// The default angle per arc chord: "Globals.aChordAngleSpan" (degrees,
// default "2") in radians. A value that is not above 0 would give no chord
// count at all and is read as 2 degrees.
double GetChordAngleSpan();
// Operations that need another precision change the span for their duration
// and put the old value back; every arc flattened meanwhile follows it.
void SetChordAngleSpan(double radians);

// "CorruptVecCheck" (default "0"): read once and written back at once, so
// that the key is present in the settings file.
bool IsCorruptVecCheckOn();

// Forgets every value read, so that the next use reads the store again
// (after the settings were loaded or edited).
void ReloadGeometrySettings();
