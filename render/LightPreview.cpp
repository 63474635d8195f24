/*
 * Blends radial glows into the pixels of a 32-bit DIB section, limited by a letter-shaped mask.
 * Draw finds the pixels with ScreenOf, matches both surfaces to their size and fills the mask
 * once. Each light then gets its own box, in which the light surface is cleared, the glow drawn
 * and the result blended. Lights blend one over another in list order, so a later one covers part
 * of an earlier one where they overlap.
 */
#include "render/LightPreview.h"

#include <agg2/agg_array.h>
#include <agg2/agg_path_storage.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_scanline_u.h>
#include <agg2/agg_span_allocator.h>
#include <agg2/agg_span_gradient.h>
#include <agg2/agg_span_interpolator_linear.h>
#include <agg2/agg_trans_affine.h>

#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "raster/nodes/NodeArraySolid.h"
#include "raster/renderers/ShapeFillRenderer.h"

namespace {

using Format = agg::pixfmt_rgba32_plain;
// Cleared light: white, and transparent so that it adds nothing.
constexpr DWORD kClearLight = 0x00FFFFFF;
// The blend reads only the mask's top byte, so the letter must be filled with full alpha; its
// colour plays no part.
constexpr DWORD kOpaqueBlack = 0xFF000000;

// The glow's colours from the centre (index 0) to the outer radius (255):
// the colour at the glow's opacity within the inner radius, fading
// linearly to transparent at the outer one.
struct GlowColours {
  agg::rgba8 colours[256];
  // With a length of 10 the radii are 5 and 30. Entries 0 to 42 keep the full alpha of 208, entry
  // 149 lies at 17.5 and gets 104, and entry 255 gets 0. The division is reached only beyond the
  // inner radius, and DrawGlow has already turned away an outer radius of 0, where both radii
  // would meet.
  GlowColours(DWORD colour, double inner, double outer) {
    const agg::rgba8 base = NodeColourOf(colour | 0xFF000000);
    for (int i = 0; i < 256; ++i) {
      const double d = outer * i / 255.0;
      const double share = d <= inner ? 1.0 : std::max(0.0, (outer - d) / (outer - inner));
      colours[i] = base;
      colours[i].a = static_cast<agg::int8u>(std::lround(CLightPreview::kGlowAlpha * share));
    }
  }
  static unsigned size() { return 256; }
  const agg::rgba8& operator[](unsigned i) const { return colours[i]; }
};

void DrawGlow(CDIBRenderSurface& surface, const CLightPreview::Light& light) {
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, surface)) return;
  Format format(rows);
  agg::renderer_base<Format> base(format);
  const double outer = CLightPreview::kOuterRadius * light.length;
  const double inner = CLightPreview::kInnerRadius * light.length;
  if (outer <= 0) return;
  agg::rasterizer_scanline_aa<> rasterizer;
  rasterizer.move_to_d(light.x + outer, light.y);
  // The step is about four degrees, so the circle is approximated by some ninety corners;
  // close_polygon joins the last one to the start.
  for (double a = CLightPreview::kGlowStep; a < kTwoPiExact; a += CLightPreview::kGlowStep)
    rasterizer.line_to_d(light.x + outer * std::cos(a), light.y + outer * std::sin(a));
  rasterizer.close_polygon();
  // The gradient runs over 0 .. 255 in its own units: the glow is scaled
  // down to them about its centre.
  agg::trans_affine toGradient = agg::trans_affine_translation(-light.x, -light.y);
  // The scaling must follow the translation, so that it works about the glow's centre. With an
  // outer radius of 30 the factor is 8.5, and a pixel 15 away from the centre lands at 127.5,
  // halfway through the table.
  toGradient *= agg::trans_affine_scaling(255.0 / outer);
  agg::span_interpolator_linear<> interpolator(toGradient);
  agg::gradient_circle shape;
  GlowColours colours(light.colour, inner, outer);
  agg::span_gradient<agg::rgba8, agg::span_interpolator_linear<>, agg::gradient_circle, GlowColours>
      spans(interpolator, shape, colours, 0, 255);
  agg::span_allocator<agg::rgba8> allocator;
  agg::scanline_u8 scanline;
  agg::render_scanlines_aa(rasterizer, scanline, base, allocator, spans);
}

// The screen's pixels: the 32-bit DIB section of the DC.
struct ScreenPixels {
  BYTE* bits = nullptr;
  int width = 0;
  int height = 0;
  bool topDown = false;
  // Rows of 32-bit pixels need no padding, so width * 4 is the whole stride. In a bottom-up bitmap
  // 100 rows high, y = 0 is memory row 99.
  BYTE* Row(int y) const {
    const int memoryRow = topDown ? y : height - 1 - y;
    return bits + static_cast<std::ptrdiff_t>(memoryRow) * width * 4;
  }
};

bool ScreenOf(HDC dc, ScreenPixels& out) {
  HGDIOBJ bitmap = dc ? GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
  DIBSECTION section{};
  // GetObject fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
  // answers the smaller BITMAP size and the DC is refused.
  if (!bitmap || GetObject(bitmap, sizeof section, &section) != static_cast<int>(sizeof section))
    return false;
  if (!section.dsBm.bmBits || section.dsBm.bmBitsPixel != 32) return false;
  out.bits = static_cast<BYTE*>(section.dsBm.bmBits);
  out.width = static_cast<int>(section.dsBm.bmWidth);
  out.height = static_cast<int>(section.dsBm.bmHeight);
  out.topDown = section.dsBmih.biHeight < 0;
  return out.width > 0 && out.height > 0;
}

// The light's pixels within the box blended into the screen, weighted by
// the light's alpha and the mask's coverage; the screen's fourth byte is
// left alone.
void BlendThroughMask(CDIBRenderSurface& light, CDIBRenderSurface& mask, const ScreenPixels& screen,
                      const RECT& box) {
  for (int y = box.top; y < box.bottom; ++y) {
    const DWORD* l = light.GetPixelPtr(0, y);
    const DWORD* m = mask.GetPixelPtr(0, y);
    BYTE* s = screen.Row(y);
    if (!l || !m) continue;
    for (int x = box.left; x < box.right; ++x) {
      const unsigned coverage = m[x] >> 24;
      // Adding 127 rounds the division to the nearest value. Light alpha 208 under coverage 128
      // gives a = 104; a screen channel of 100 under a light channel of 255 then becomes 163.
      const unsigned a = ((l[x] >> 24) * coverage + 127) / 255;
      if (a == 0) continue;
      BYTE* p = s + 4 * x;
      // The light's low byte is paired with the screen pixel's first byte, so both must hold their
      // channels in the same order.
      for (int c = 0; c < 3; ++c) {
        const unsigned lc = (l[x] >> (8 * c)) & 0xFF;
        p[c] = static_cast<BYTE>((p[c] * (255 - a) + lc * a + 127) / 255);
      }
    }
  }
}

// The pixels of the light's glow, cut to the surface.
RECT GlowBox(const CLightPreview::Light& light, int width, int height) {
  // The extra pixel leaves room for the anti-aliased edge. A light at x = 50 with length 10 has r
  // = 31 and spans 19 to 81. One wholly off the surface ends up with left >= right or top >=
  // bottom, which Draw skips.
  const double r = CLightPreview::kOuterRadius * light.length + 1;
  RECT box{static_cast<LONG>(std::floor(light.x - r)), static_cast<LONG>(std::floor(light.y - r)),
           static_cast<LONG>(std::ceil(light.x + r)), static_cast<LONG>(std::ceil(light.y + r))};
  box.left = std::max<LONG>(box.left, 0);
  box.top = std::max<LONG>(box.top, 0);
  box.right = std::min<LONG>(box.right, width);
  box.bottom = std::min<LONG>(box.bottom, height);
  return box;
}

void ClearBox(CDIBRenderSurface& surface, const RECT& box) {
  for (int y = box.top; y < box.bottom; ++y)
    if (DWORD* row = surface.GetPixelPtr(0, y))
      std::fill(row + box.left, row + box.right, kClearLight);
}

}  // namespace

bool CLightPreview::Draw(HDC screenDC, const std::vector<NODE>& letter,
                         const std::vector<Light>& lights) {
  ScreenPixels screen;
  if (!ScreenOf(screenDC, screen)) return false;
  // The light surface may keep old glows between calls, since each box is cleared before it is
  // used.
  if (light_.GetWidth() != screen.width || light_.GetHeight() != screen.height ||
      !light_.GetBits()) {
    if (!light_.Create(screen.width, screen.height, RS_NOCLEAR, "LightSurface")) return false;
    light_.FillPixels(kClearLight);
  }
  // Both surfaces are made before any blending, so a failure here leaves the screen untouched.
  if (!mask_.Create(screen.width, screen.height, RS_NOCLEAR, "LetterMaskSurface")) return false;
  // Zero means no coverage: with an empty letter nothing is blended, yet Draw still answers true.
  mask_.FillPixels(0);
  if (!letter.empty())
    RenderNodeArraySolid(letter.data(), letter.data() + letter.size(), kOpaqueBlack, mask_, nullptr,
                         nullptr, true);
  for (const Light& light : lights) {
    const RECT box = GlowBox(light, screen.width, screen.height);
    if (box.left >= box.right || box.top >= box.bottom) continue;
    ClearBox(light_, box);
    DrawGlow(light_, light);
    BlendThroughMask(light_, mask_, screen, box);
  }
  return true;
}
