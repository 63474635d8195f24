// The linear ramp of the linear and radial gradient kinds: the position
// along the gradient's direction (16.16 cosine and sine, measured from the
// start's projection), padded to 0 .. m_length or mirrored beyond its ends.
#pragma once

#include "platform/windows/WinTypes.h"
#include "raster/fills/GradientIndex.h"
#include "raster/fills/GradientSetUps.h"

struct LinearGradientRamp {
  // Stores the linear set-up's geometry.
  void TakeRamp(const LinearGradientSetUp& g) {
    m_start = g.start;
    m_length = g.length;
    m_bMirror = g.mirror;
    m_sin16 = g.sin16;
    m_cos16 = g.cos16;
  }

  // The table entry of pixel x on device row yb, within 0 .. m_length.
  int RampIndex(int x, int yb) const {
    const int t = gradient::LinearPosition(x, yb, m_cos16, m_sin16, m_start);
    return m_bMirror ? gradient::Reflect(t, m_length) : gradient::Pad(t, m_length);
  }

  int m_start = 0;
  int m_length = 0;  // the last table index
  BYTE m_bMirror = 0;
  int m_sin16 = 0;
  int m_cos16 = 65536;
};
