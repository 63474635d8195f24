// The compositing blender of the engine's hairline outlines: AGG's table of
// compositing operations, and beside it (as operation kInvertOp) the
// engine's inverting operation, which turns what lies under a line into its
// inverse with the line's coverage as strength.
#pragma once

#include <agg2/agg_pixfmt_rgba.h>

// The operation number of the inverting operation.
constexpr unsigned kInvertOp = 27;

// The inverting operation: with c = (alpha x cover + 255) >> 8, each of the
// first three bytes p becomes p XOR c and the fourth byte stays. On white
// (255) that is 255 - c and on black c, the two ends of a blend toward the
// inverse; at c = 255 every byte becomes 255 - p. Being an exclusive or it
// is its own inverse at every coverage, so a hairline drawn twice leaves
// the surface exactly as it was, even where one draw covers a pixel twice.
// Other operations are AGG's own; unknown ones change nothing.
struct InvertingBlender {
  using color_type = agg::rgba8;
  using order_type = agg::order_rgba;
  using value_type = color_type::value_type;

  static AGG_INLINE void blend_pix(unsigned op, value_type* p, value_type r, value_type g,
                                   value_type b, value_type a, agg::cover_type cover) {
    if (op == kInvertOp) {
      const unsigned c = (static_cast<unsigned>(a) * cover + 255) >> 8;
      if (c == 0) return;
      p[0] = static_cast<value_type>(p[0] ^ c);
      p[1] = static_cast<value_type>(p[1] ^ c);
      p[2] = static_cast<value_type>(p[2] ^ c);
      return;
    }
    if (op < agg::end_of_comp_op_e)
      agg::comp_op_adaptor_rgba<color_type, order_type>::blend_pix(op, p, r, g, b, a, cover);
  }
};

using InvertingPixFmt = agg::pixfmt_custom_blend_rgba<InvertingBlender, agg::rendering_buffer>;
