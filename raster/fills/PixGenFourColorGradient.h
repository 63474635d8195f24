// The four-colour gradient (blend type 13): drawn in two passes, one
// triangle each, whose span colours come from AGG's Gouraud shading into a
// span buffer; each pixel copies its buffer entry, then the transparency
// step and the mask buffer (multiply form). The triangles are in band
// rows, as the spans are.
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

#include "bitmaps/Color6.h"
#include "core/logs/Trace.h"
#include "raster/AGGEngine2.h"
#include "raster/fills/GradientSetUps.h"
#include "raster/fills/PixGen.h"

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
    if (len == 0 || m_bPassEmpty) return;
    if (static_cast<unsigned long long>(len) + 255 >= kMaxSpan) {
      TraceMsg("PixGenFourColorGradient: span of %u pixels refused", len);
      return;
    }
    if (m_spanCap < len) {
      const unsigned capacity = (len + 255) & ~255u;
      m_spanBuf.reset();
      m_spanCap = 0;
      m_spanBuf.reset(new (std::nothrow) agg::rgba8[capacity]);
      if (!m_spanBuf) {
        TraceMsg("PixGenFourColorGradient: no span buffer of %u pixels", capacity);
        return;
      }
      m_spanCap = capacity;
    }
    m_gouraud.generate(m_spanBuf.get(), x, y, len);
    m_nLastX = x + static_cast<int>(len) - 1;
  }

  // Whether the pixel's centre lies in the pass's triangle or on its edges.
  bool InPassTriangle(int x, int y) const {
    const double px = x + 0.5, py = y + 0.5;
    for (int i = 0; i < 3; ++i) {
      const auto& a = m_triangle[i];
      const auto& b = m_triangle[(i + 1) % 3];
      const double cross = (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
      if (cross * m_area < 0) return false;
    }
    return true;
  }

  void ColourAt(int x, int y) {
    // A pass colours only its own triangle: AGG's Gouraud spans carry the
    // triangle's colours on beyond its edges, and the passes run over the
    // whole shape, so the second would otherwise paint over the first.
    if (x < m_nFirst || x > m_nLastX || !InPassTriangle(x, y)) {
      m_color.a = 0;  // the span has no buffer: nothing is drawn
      return;
    }
    const agg::rgba8& c = m_spanBuf[static_cast<std::size_t>(x - m_nFirst)];
    m_color = EnginePixel{c.b, c.g, c.r, c.a};
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  unsigned Capacity() const { return m_spanCap; }

  // The set-up from the graphic: its blend record's control points 0 to 3
  // are the corners; the four corner colours are given, since the blend
  // record keeps two colours. Two passes; no span buffer yet.
  PixGenFourColorGradient& Init(const CGraphic& graphic, TransparencyParams& params,
                                const EngineClipState& view, const CColor6 colours[4]) {
    InitFrame(params, view);
    Attach(params);
    m_spanBuf.reset();
    m_spanCap = 0;
    m_graphic = &graphic;
    for (int i = 0; i < 4; ++i) m_cornerColours[i] = colours[i];
    return *this;
  }

  // The triangle of the current pass (corners 0, 1, 2, then 0, 2, 3: the
  // two share the diagonal from corner 0 to corner 2) set up in AGG's
  // Gouraud generator, dilated by 0.17 pixel unless it has no area, which
  // draws nothing.
  void PreparePass() {
    static constexpr int kCorners[2][3] = {{0, 1, 2}, {0, 2, 3}};
    const int* v = kCorners[m_nPass == 0 ? 0 : 1];
    FPOINT p[3];
    agg::rgba8 c[3];
    for (int i = 0; i < 3; ++i) {
      p[i] = FourColorCorner(*m_graphic, *m_pEngine, v[i]);
      const COLORREF rgb = ColorComponentsToCOLORREF(m_cornerColours[v[i]].value);
      c[i] = agg::rgba8(rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255, 255);
    }
    SetPassTriangle(c[0], c[1], c[2], p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
  }

  // The triangle of the current pass with its vertex colours, prepared
  // for the spans that follow; a triangle without area draws nothing.
  void SetPassTriangle(const agg::rgba8& c1, const agg::rgba8& c2, const agg::rgba8& c3, double x1,
                       double y1, double x2, double y2, double x3, double y3) {
    const double area = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
    m_bPassEmpty = area == 0;
    if (m_bPassEmpty) return;
    const double corners[3][2] = {{x1, y1}, {x2, y2}, {x3, y3}};
    std::memcpy(m_triangle, corners, sizeof m_triangle);
    m_area = area;
    m_gouraud.colors(c1, c2, c3);
    m_gouraud.triangle(x1, y1, x2, y2, x3, y3, 0.17);
    m_gouraud.prepare();
  }

  // The Gouraud state of the current pass (its triangle and vertex
  // colours), set by the pass preparation.
  agg::span_gouraud_rgba<agg::rgba8> m_gouraud;
  TransparencyParams m_params;
  ClipMaskStep m_clipMask;
  const CGraphic* m_graphic = nullptr;
  CColor6 m_cornerColours[4];
  bool m_bPassEmpty = false;
  double m_triangle[3][2] = {{0, 0}, {0, 0}, {0, 0}};
  double m_area = 0;

 private:
  std::unique_ptr<agg::rgba8[]> m_spanBuf;
  unsigned m_spanCap = 0;
  int m_nFirst = 0;
  int m_nLastX = -1;
};
