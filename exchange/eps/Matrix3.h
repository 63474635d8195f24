// CMatrix3: a 3x3 matrix of floats, row by row. A PostScript matrix
// [a b c d e f] is held as the rows (a, b, 0), (c, d, 0), (e, f, 1), and a
// point (x, y) is transformed as a row vector: x' = a x + c y + e,
// y' = b x + d y + f.
#pragma once

#include "geometry/fpoint.h"

class CMatrix3 {
 public:
  // The identity.
  CMatrix3();
  static CMatrix3 FromPS(float a, float b, float c, float d, float e, float f);

  // The usual product: element (i, j) is the sum over k of
  // this(i, k) x right(k, j).
  CMatrix3 operator*(const CMatrix3& right) const;
  FPOINT Transform(const FPOINT& point) const;

  float At(int row, int column) const { return m_[row][column]; }
  // "[a b c d e f]" with three decimals, for traces: one of the program's
  // rotating format buffers.
  const char* Text() const;

 private:
  float m_[3][3];
};
