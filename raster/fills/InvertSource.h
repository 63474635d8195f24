// The inverting source: each pixel's colour is the bitwise complement of
// the destination pixel under it, read just before the blend, opaque; with
// a mask the alpha is then scaled by the engine's mask buffer.
#pragma once

#include <agg2/agg_rendering_buffer.h>

#include "raster/AGGEngine2.h"
#include "raster/fills/PixGen.h"

template <class Mask = NoMaskStep>
struct InvertSource : PixGen {
  // The destination rows the renderer blends into (row 0 the top row).
  void Attach(agg::rendering_buffer& destination, CAGGEngine2* engine) {
    m_pRows = &destination;
    m_pEngine = engine;
    if (engine) m_clipMask.mask = MakeMaskView(engine->OVE2_MaskBuffer);
  }

  void ColourAt(int x, int y) {
    const std::uint8_t* d = m_pRows->row_ptr(y) + 4 * static_cast<std::ptrdiff_t>(x);
    m_color = EnginePixel{static_cast<std::uint8_t>(~d[0]), static_cast<std::uint8_t>(~d[1]),
                          static_cast<std::uint8_t>(~d[2]), 255};
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  ClipMaskStep m_clipMask;

 private:
  agg::rendering_buffer* m_pRows = nullptr;
};
