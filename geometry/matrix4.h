// MATRIX4 and VEC4: the single-precision 4x4 matrices and 4-vectors with
// which the perspective effect projects a graphic's vectors through a
// camera (a change of basis into the viewer's frame, a perspective row, a
// screen translation, then the transform of points, after which the caller
// divides x and y by w).
//
// A matrix is 16 floats, row-major: entry (row i, column j) is element
// 4 i + j. Points are column vectors multiplied from the right (M v), so the
// translation of an affine matrix is column 3 and its last row is
// (0, 0, 0, 1). A direction has w = 0, a point w = 1. Indices outside 0..3
// are the caller's fault and are not checked.
#pragma once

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
};

struct MATRIX4 {
  float m[16] = {};

  // All zero, then 1 on the diagonal.
  void Identity();
  float Get(int i, int j) const { return m[4 * i + j]; }
  void Set(int i, int j, float value) { m[4 * i + j] = value; }

  // m v, all four components.
  static VEC4 Transform(const MATRIX4& m, const VEC4& v);

  // Adds t times row 3 to row 0, 1 or 2: a translation applied after the
  // matrix.
  void TranslateX(float t) { AddRow3To(0, t); }
  void TranslateY(float t) { AddRow3To(1, t); }
  void TranslateZ(float t) { AddRow3To(2, t); }

 private:
  void AddRow3To(int row, float t);
};
