/*
 * Builds, multiplies, applies and prints the affine matrices; products keep the third column (0,
 * 0, 1), so Transform can ignore it.
 */
#include "exchange/eps/Matrix3.h"

#include "core/FormatText.h"

CMatrix3::CMatrix3() : m_{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}

CMatrix3 CMatrix3::FromPS(float a, float b, float c, float d, float e, float f) {
  CMatrix3 m;
  m.m_[0][0] = a;
  m.m_[0][1] = b;
  m.m_[1][0] = c;
  m.m_[1][1] = d;
  m.m_[2][0] = e;
  m.m_[2][1] = f;
  return m;
}

// The left matrix acts first: scaling by 2 times a shift by 10 takes (1, 1) to (12, 12), the
// reverse order to (22, 22).
CMatrix3 CMatrix3::operator*(const CMatrix3& right) const {
  CMatrix3 out;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      float sum = 0;
      for (int k = 0; k < 3; ++k) sum += m_[i][k] * right.m_[k][j];
      out.m_[i][j] = sum;
    }
  }
  return out;
}

FPOINT CMatrix3::Transform(const FPOINT& p) const {
  return FPOINT(m_[0][0] * p.x + m_[1][0] * p.y + m_[2][0],
                m_[0][1] * p.x + m_[1][1] * p.y + m_[2][1]);
}

const char* CMatrix3::Text() const {
  return FormatTemp("[%.3f %.3f %.3f %.3f %.3f %.3f]", m_[0][0], m_[0][1], m_[1][0], m_[1][1],
                    m_[2][0], m_[2][1]);
}
