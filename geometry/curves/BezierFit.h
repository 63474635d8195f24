// Fitting cubic Bezier curves to digitized points (freehand drawing, the
// vectorizer, node editing, LED run paths): chord-length parameters, a
// least-squares solve for the two inner control points along fixed end
// tangents, the largest-error test and Newton-Raphson re-parameterisation.
//
// The top level does not split at the worst point: FitBezierCurves fits the
// longest prefix of the points that one curve can carry and answers how many
// points it covered; callers advance by that count and call again.
//
// A curve is four DPOINTs: start, first control point, second control
// point, end. Tolerances are squared distances: a fit passes when the
// largest squared distance between a point and the curve at that point's
// parameter is below the tolerance (strictly). The points are never changed.
// Work buffers are sized from each span and owned by the call, so fits may
// run on any thread.
#pragma once

#include <vector>

#include "geometry/dpoint.h"

// Spans of this many points or more are not fitted (the least-squares step
// fails): the fitter's limit, which callers rely on to cut long runs.
constexpr int kBezierFitMaxPoints = 100000;

// The number of leading points covered by the curve written to out: n when
// all of them fit; otherwise the largest k (3 <= k < n) found by growing the
// prefix from 3 until the first k + 1 points no longer fit; 0 when n < 1 or
// when not even the first 3 points fit (out is then not meaningful).
int FitBezierCurves(DPOINT out[4], const DPOINT* points, int n, double tolerance);

// True when one curve with the given unit end tangents (t2 points back from
// the last point) fits the points first..last within the tolerance; the
// curve is written to out either way. Two points give the straight curve
// with control points a third of the way along the tangents.
bool FitCubic(const DPOINT* points, int first, int last, const DPOINT& t1, const DPOINT& t2,
              double tolerance, DPOINT out[4]);

// last - first + 1 parameters from 0 to 1 in proportion to the distance
// along the points; all 0 when the points coincide.
std::vector<double> ChordLengthParameterize(const DPOINT* points, int first, int last);

// The least-squares curve for the parameters (one per point of the span);
// false, out untouched, when the span holds kBezierFitMaxPoints points or
// more, or when fewer parameters than points are given.
bool GenerateBezier(const DPOINT* points, int first, int last, const std::vector<double>& u,
                    const DPOINT& t1, const DPOINT& t2, DPOINT out[4]);

// The largest squared distance between an inner point and the curve at its
// parameter (0 when there are no inner points), and in split the index where
// it occurs (the last of equal ones; (last - first + 1) / 2 without inner
// points).
double ComputeMaxError(const DPOINT* points, int first, int last, const DPOINT curve[4],
                       const std::vector<double>& u, int* split);

// One Newton-Raphson step per parameter (the first and the last included)
// towards the nearest point of the curve; a parameter whose step has a zero
// denominator stays.
std::vector<double> Reparameterize(const DPOINT* points, int first, int last,
                                   const std::vector<double>& u, const DPOINT curve[4]);

// The point at t of the Bezier curve of the given degree (degree + 1
// control points, at most 4), by de Casteljau's construction.
DPOINT BezierPoint(int degree, const DPOINT* control, double t);
