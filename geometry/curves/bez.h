// The full cubic Bezier segment. A Bezier element stores only its end point
// and two control points; whatever measures, bounds, flattens or draws one
// first builds a BEZ with the start point, the end point of the element
// before it. ChordCount is the one rule deciding into how many chords every
// curve of the program is cut.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/dpoint.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CRealWnd;
struct VEC;

// The most chords a flattening buffer holds: callers flatten into arrays of
// kBezChordLimit + 1 points, so no chord count is ever larger.
constexpr int kBezChordLimit = 100;

struct BEZ {
  static constexpr std::int32_t kGeneral = 0;
  static constexpr std::int32_t kFromLine = 2;

  std::int32_t kind;
  FPOINT p0;  // start
  FPOINT p1;  // first control point, beside the start
  FPOINT p2;  // second control point, beside the end
  FPOINT p3;  // end

  BEZ() : kind(kGeneral) {}
  BEZ(const FPOINT& a, const FPOINT& b, const FPOINT& c, const FPOINT& d)
      : kind(kGeneral), p0(a), p1(b), p2(c), p3(d) {}

  // The segment of a VT_BEZIER element that starts at the given point.
  static BEZ FromVec(const FPOINT& start, const VEC& element);
  // A straight segment whose control points lie the fraction of its length
  // from either end, on the line.
  void InitFromLine(const FPOINT& start, const FPOINT& endPt, double fraction);

  // The first arm (p0 to p1) given the length, p1 moving along the direction
  // from p0 to p1; the second arm (p3 to p2) likewise. An arm of no length
  // has no direction and stays as it is.
  void SetArm1Length(double length);
  void SetArm2Length(double length);

  // The point at parameter t, from the power-basis coefficients.
  FPOINT PointAt(double t) const;
  // Writes the points at t = 0, 1/n, 2/n, ... and p3 exactly as the last:
  // n + 1 points into an array that holds them. n below 1 is taken as 1.
  int Flatten(int n, FPOINT* points) const;
  // The same n + 1 points handed to emit(x, y) in order, for callers that
  // keep them in a form of their own; returns their number.
  template <class Emit>
  int ForEachFlattened(int n, Emit emit) const {
    n = n < 1 ? 1 : n;
    const Coefficients k = Coeffs();
    const double step = 1.0 / n;
    double t = 0;
    int written = 0;
    for (int i = 0; i < n && t <= 1; ++i, t += step, ++written) {
      const float u = static_cast<float>(t);
      emit(((k.ax * u + k.bx) * u + k.cx) * u + p0.x, ((k.ay * u + k.by) * u + k.cy) * u + p0.y);
    }
    emit(p3.x, p3.y);
    return written + 1;
  }
  // The same samples appended to the vector, leaving out any point equal to
  // the one before it; returns n + 1.
  int FlattenToVector(std::vector<FPOINT>& points, int n) const;
  int FlattenToDPoints(int n, DPOINT* points) const;
  // Halves the curve at t = 0.5 depth times (de Casteljau) and writes the end
  // point of each of the 2^depth pieces in order (p0 is not written).
  // Returns the number of points written minus one.
  int Subdivide(int depth, FPOINT* points) const;

  // The number of chords to cut the curve into: 1 rounded up to 2 for a
  // curve that hardly bends, else 10 to the process-wide maximum by its
  // bulge, always even and never above kBezChordLimit. With optimised
  // rendering and a scale, the count follows the curve's size on the device.
  int ChordCount(int maximum, double scale) const;

  // The summed length of n chords; n of 0 takes ChordCount with the
  // process-wide maximum.
  float Length(int n) const;
  // Keeps the start and shortens the curve to the length along its 32
  // chords: the end moves onto the chord where the length falls, the first
  // control point lies a third of the length from the start towards the
  // old one, the second a third back from the new end along that chord.
  // Answers the new length; a curve no longer than the length (or a
  // length of 0 or less) is left as it is and 0 is answered.
  double ShortenTo(double length);
  // Includes the curve's ChordCount + 1 samples (and the control points when
  // asked) in the rectangle.
  void AddToBounds(FRECT& rect, bool withControls) const;

  // ---- Drawing on an editor window. Points are layout units; the window
  // maps them to pixels. An end handle is a 6-pixel square inverting the
  // screen on p3. Handle squares and lines of the inverting forms are drawn
  // in the R2_NOTXORPEN mix mode, so drawing them twice removes them.

  // With a pen of the style, width and colour: with deviceCurve the four
  // device points through the device context's Bezier call (inside a path
  // bracket that is then stroked when asPath), else ChordCount chords from
  // the device points' coefficients.
  void Draw(CRealWnd* window, bool endHandle, int penWidth, COLORREF colour, int penStyle,
            bool deviceCurve, bool asPath) const;
  // Continues the device context's current path with p1, p2, p3.
  void DrawTo(CRealWnd* window, bool endHandle) const;
  // Draw with the end handle, a solid pen and the device curve, inverting.
  void DrawXOR(CRealWnd* window, int width, COLORREF colour) const;
  // With the window's current pen, inverting: flag 1 a handle on p1 and the
  // line p0-p1; flag 2 a handle on p2 and the line p2-p3.
  void DrawControlLines(CRealWnd* window, DWORD flags) const;
  // With the window's current pen, inverting: 0x10 a handle on p0; 1 a
  // handle on p1 (unless it lies on p0) and the line p0-p1; 2 a handle on
  // p2 (unless it lies on p3) and the line p2-p3; 8 the line from p3 to the
  // reflection of p2 about p3.
  void DrawEditHandles(CRealWnd* window, DWORD flags) const;

 private:
  struct Coefficients {
    float ax, ay, bx, by, cx, cy;
  };
  Coefficients Coeffs() const;
};

// One process-wide BEZ filled from the start point and the element; valid
// until the next call. For the user-interface thread only.
BEZ* GetSharedBEZ(const FPOINT& start, const VEC& element);

// The index of the array point nearest to the point (the first of equal
// distances wins); -1 for an empty array.
int FindNearestPoint(const DPOINT& point, const DPOINT* points, int count);
