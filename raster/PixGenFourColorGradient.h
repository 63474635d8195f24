// The four-colour gradient: drawn in two passes, one triangle each, whose
// span colours come from AGG's Gouraud shading into a span buffer; each
// pixel copies its buffer entry, then the transparency step and the mask
// buffer (multiply form).
//
// The buffer only grows, to len rounded up to a multiple of 256 entries.
// A span of 2^30 pixels or more is refused with a trace line, and a
// growth that fails draws nothing for that span: no pixel is ever read
// past the buffer.
#pragma once

#include <cstring>
#include <memory>
#include <new>

#include <agg2/agg_color_rgba.h>
#include <agg2/agg_span_gouraud_rgba.h>

#include "core/logs/Trace.h"
#include "raster/AGGEngine2.h"
#include "raster/PixGen.h"

template <class Step = NoTransparencyStep, class Mask = MaskMultiplyStep>
struct PixGenFourColorGradient : PixGen {
  static constexpr unsigned kMaxSpan = 1u << 30;

  PixGenFourColorGradient() { m_nPasses = 2; }

  void Attach(const TransparencyParams& params) {
    m_params = params;
    m_pEngine = params.engine;
    m_nPasses = 2;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
  }

  void BeginSpan(int x, int y, unsigned len) {
    m_nFirst = x;
    m_nLastX = x - 1;  // nothing held until the buffer is filled
    if (len == 0) return;
    if (static_cast<unsigned long long>(len) + 255 >= kMaxSpan) {
      TraceMsg("PixGenFourColorGradient: span of %u pixels refused", len);
      return;
    }
    if (m_nCapacity < len) {
      const unsigned capacity = (len + 255) & ~255u;
      m_pBuffer.reset();
      m_nCapacity = 0;
      m_pBuffer.reset(new (std::nothrow) agg::rgba8[capacity]);
      if (!m_pBuffer) {
        TraceMsg("PixGenFourColorGradient: no span buffer of %u pixels", capacity);
        return;
      }
      m_nCapacity = capacity;
    }
    m_gouraud.generate(m_pBuffer.get(), x, y, len);
    m_nLastX = x + static_cast<int>(len) - 1;
  }

  void ColourAt(int x, int y) {
    if (x < m_nFirst || x > m_nLastX) {
      m_color.a = 0;  // the span has no buffer: nothing is drawn
      return;
    }
    const agg::rgba8& c = m_pBuffer[static_cast<std::size_t>(x - m_nFirst)];
    m_color = EnginePixel{c.b, c.g, c.r, c.a};
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  unsigned Capacity() const { return m_nCapacity; }

  // The triangle of the current pass with its vertex colours, prepared
  // for the spans that follow.
  void SetPassTriangle(const agg::rgba8& c1, const agg::rgba8& c2, const agg::rgba8& c3, double x1,
                       double y1, double x2, double y2, double x3, double y3) {
    m_gouraud.colors(c1, c2, c3);
    m_gouraud.triangle(x1, y1, x2, y2, x3, y3, 0);
    m_gouraud.prepare();
  }

  // The Gouraud state of the current pass (its triangle and vertex
  // colours), set by the pass preparation.
  agg::span_gouraud_rgba<agg::rgba8> m_gouraud;
  TransparencyParams m_params;
  ClipMaskStep m_clipMask;

 private:
  std::unique_ptr<agg::rgba8[]> m_pBuffer;
  unsigned m_nCapacity = 0;
  int m_nFirst = 0;
  int m_nLastX = -1;
};
