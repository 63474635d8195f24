// MATRIX4 and VEC4: the single-precision 4x4 matrices and 4-vectors with
// which the perspective effect projects a graphic's vectors through a
// camera (a change of basis into the viewer's frame, a perspective row, a
// screen translation, then the transform of points, after which the caller
// divides x and y by w), and the float wrappers of cosine, sine and square
// root that geometry code of many areas calls.
//
// A matrix is 16 floats, row-major: entry (row i, column j) is element
// 4 i + j. Points are column vectors multiplied from the right (M v), so the
// translation of an affine matrix is column 3 and its last row is
// (0, 0, 0, 1). A direction has w = 0, a point w = 1. Indices outside 0..3
// are the caller's fault and are not checked.
#pragma once

// The double-precision library function of the float argument, rounded to
// float.
float CosF(float a);
float SinF(float a);
float SqrtF(float a);

struct VEC4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  void Init(float px, float py, float pz, float pw) {
    x = px;
    y = py;
    z = pz;
    w = pw;
  }
  // (0, 0, 0, 0).
  void Zero() { Init(0, 0, 0, 0); }
  // (0, 0, 0, 1).
  void Unit() { Init(0, 0, 0, 1); }
  // A direction: w becomes 0.
  void Set3(float px, float py, float pz) { Init(px, py, pz, 0); }
  void Copy(const VEC4& other) { *this = other; }

  // Component i: 0 x, 1 y, 2 z, 3 w.
  float Get(int i) const;
  void Set(int i, float value);
  float GetX() const { return x; }
  float GetY() const { return y; }
  float GetZ() const { return z; }
  void SetX(float v) { x = v; }
  void SetY(float v) { y = v; }
  void SetZ(float v) { z = v; }

  // a.x b.x + a.y b.y + a.z b.z; w does not take part.
  static float Dot3(const VEC4& a, const VEC4& b);
  // The cross product of the x, y, z parts, w = 0.
  static VEC4 Cross3(const VEC4& a, const VEC4& b);
  // (-a.x, -a.y, -a.z, 0).
  static VEC4 Negate3(const VEC4& a);
};

struct MATRIX4 {
  float m[16] = {};

  // All zero, then 1 on the diagonal.
  void Identity();
  float Get(int i, int j) const { return m[4 * i + j]; }
  void Set(int i, int j, float value) { m[4 * i + j] = value; }

  // The product a b: entry (i, j) is the sum over k of a(i, k) b(k, j).
  static MATRIX4 Multiply(const MATRIX4& a, const MATRIX4& b);
  // m v, all four components.
  static VEC4 Transform(const MATRIX4& m, const VEC4& v);

  // Rows 0, 1 and 2 take the x, y, z of u, v and w, and column 3 of those
  // rows the dot products u.origin, v.origin and w.origin (plus sign); the
  // last row becomes (0, 0, 0, 1). Given the negated eye position as the
  // origin, the matrix carries world points into the viewer's frame.
  void SetBasis(const VEC4& origin, const VEC4& u, const VEC4& v, const VEC4& w);
  // Adds t times row 3 to row 0, 1 or 2: a translation applied after the
  // matrix.
  void TranslateX(float t) { AddRow3To(0, t); }
  void TranslateY(float t) { AddRow3To(1, t); }
  void TranslateZ(float t) { AddRow3To(2, t); }
  // Row 3 becomes row 2 times the float 1 / d, so that w carries the depth
  // over the viewing distance. d = 0 gives infinite entries, as the
  // division does.
  static void SetPerspective(MATRIX4& m, float d);

 private:
  void AddRow3To(int row, float t);
};
