/*
 * Draws node arrays as anti-aliased lines straight into a surface's pixel rows. Every drawing path
 * attaches the rows, builds an OutlineTarget over them and hands it to DrawLoops, which differs
 * between callers only in the two functions that choose a loop's colour and leave a loop out. The
 * inverting outlines use InvertingPixFmt and clip to the view, while the others blend in the plain
 * 32-bit format and clip to the surface alone. The rows must be attached before the target is
 * built, because its constructor reads their size.
 */
#include "raster/nodes/NodeArrayOutlines.h"

#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_outline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_outline_aa.h>

#include "graphics/Graphic.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGGEngine2.h"
#include "raster/nodes/InvertingBlender.h"
#include "raster/nodes/NodeArraySolid.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"
#include "render/RenderSurface.h"

namespace {

constexpr double kInvertWidth = 0.7;
constexpr double kDirectionWidth = 0.5;

// Takes the bytes in memory order, without the red and blue swap of NodeColourOf. AGG writes r to
// byte 0 and b to byte 2, so kOutlineCCWBytes (0xFFFF0000) becomes r 0, g 0, b 255, a 255 and
// fills the red byte of the pixel.
agg::rgba8 BytesColour(DWORD bytes) {
  return agg::rgba8(
      static_cast<agg::int8u>(bytes & 0xFF), static_cast<agg::int8u>((bytes >> 8) & 0xFF),
      static_cast<agg::int8u>((bytes >> 16) & 0xFF), static_cast<agg::int8u>((bytes >> 24) & 0xFF));
}

PathNode DevicePoint(const PathNode& node, const EngineClipState* mapping) {
  return mapping ? MapPathNode(*mapping, node) : node;
}

// The outline renderer, its rasterizer and the pixel format over a
// surface's rows, with the renderer clip box of the whole surface.
template <class Format>
struct OutlineTarget {
  using Base = agg::renderer_base<Format>;
  using Renderer = agg::renderer_outline_aa<Base>;
  using Rasterizer = agg::rasterizer_outline_aa<Renderer>;

  OutlineTarget(agg::rendering_buffer& rows, double width)
      : format(rows), base(format), profile(width), renderer(base, profile), rasterizer(renderer) {
    // The clip box includes its last column and row, hence the minus one: rows of 100 by 50 give
    // 0, 0, 99, 49. It keeps pixels inside the surface even when a line runs outside it.
    base.clip_box(0, 0, static_cast<int>(rows.width()) - 1, static_cast<int>(rows.height()) - 1);
    rasterizer.line_join(agg::outline_round_join);
    rasterizer.round_cap(false);
  }

  // The profile of every outline: linear gamma, the width in pixels.
  struct Profile : agg::line_profile_aa {
    explicit Profile(double width) {
      // The gamma has to come first, since setting the width builds the coverage table through it.
      gamma(agg::gamma_none());
      this->width(width);
    }
  };

  // The order of these members matters: each one keeps a pointer to a member above it, and members
  // are constructed in the order declared. For the same reason a target must not be copied or
  // moved.
  Format format;
  Base base;
  Profile profile;
  Renderer renderer;
  Rasterizer rasterizer;
};

// Loops one after another, each drawn open: the colour chosen for a loop
// at its first node. pickColour(node) gives the loop's colour; skip(node)
// leaves the loop out.
template <class Target, class Pick, class Skip>
void DrawLoops(Target& target, const PathNode* begin, const PathNode* end,
               const EngineClipState* mapping, Pick pickColour, Skip skipLoop) {
  bool skip = false;
  for (const PathNode* n = begin; n != end; ++n) {
    const PathNode p = DevicePoint(*n, mapping);
    if (n->flags & NODE_START) {
      // The rasterizer only collects points until render is called, so the loop before is drawn
      // here, while the renderer still holds that loop's colour. Changing the colour first would
      // paint the finished loop in the new one. At the first loop nothing is collected and nothing
      // is drawn.
      target.rasterizer.render(false);
      // The decision holds until the next NODE_START, so the flags of later nodes cannot bring a
      // loop back or drop it halfway.
      skip = skipLoop(*n);
      target.renderer.color(pickColour(*n));
      if (!skip) target.rasterizer.move_to_d(p.x, p.y);
    } else if (!skip) {
      target.rasterizer.line_to_d(p.x, p.y);
    }
  }
  // The last loop has no start after it to draw it, so it is drawn here.
  target.rasterizer.render(false);
}

}  // namespace

void DrawNodeArrayOutline(const PathNode* begin, const PathNode* end, CDIBRenderSurface& surface,
                          const EngineClipState& view, bool openOnly, DWORD colour) {
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, surface)) return;
  OutlineTarget<InvertingPixFmt> target(rows, kInvertWidth);
  // The base keeps a pointer to the format, so an operation set after construction still takes
  // effect.
  target.format.comp_op(kInvertOp);
  // This cuts the lines to the view's clip rectangle, in addition to the base's box, which guards
  // the surface's edges.
  target.renderer.clip_box(view.clip[0], view.clip[1], view.clip[2], view.clip[3]);
  // Only the alpha counts for kInvertOp. Alpha 128 at full cover 255 gives (32640 + 255) >> 8 =
  // 128 as the mask, and alpha 255 gives 255, the full inverse.
  const agg::rgba8 strength = NodeColourOf(colour);
  // DrawLoops sets a colour only at a NODE_START, so this one serves nodes that come before the
  // first start.
  target.renderer.color(strength);
  DrawLoops(
      target, begin, end, &view, [&](const PathNode&) { return strength; },
      [&](const PathNode& n) { return openOnly && !(n.flags & NODE_OPENLOOP); });
}

void DrawNodeArrayOutline(const CNodeArray& nodes, CDIBRenderSurface& surface,
                          const EngineClipState& view, bool openOnly, DWORD colour) {
  const PathNode* begin = nodes.Nodes.data();
  DrawNodeArrayOutline(begin, begin + nodes.Nodes.size(), surface, view, openOnly, colour);
}

void DrawGraphicOutlines(CAGGEngine2& engine, CBaseGraphic& graphic) {
  auto* surface = dynamic_cast<CDIBRenderSurface*>(GetCurrentRenderSurface());
  if (!surface || !surface->IsAllocated()) return;
  // The refresh must come before the walk below, which reads the member list.
  graphic.RefreshGroup();
  auto draw = [&](CBaseGraphic& member) {
    auto* part = dynamic_cast<CGraphic*>(&member);
    // A member that is no CGraphic, or has no nodes to draw, is passed over. The function does not
    // call itself, so a member's own members are not walked.
    if (CNodeArray* nodes = part ? ScreenDrawNodes(*part) : nullptr)
      DrawNodeArrayOutline(*nodes, *surface, engine.state, false, 0xFF000000u);
  };
  if (graphic.Type & EO_PART) {
    draw(graphic);
  } else if (graphic.Type & EO_GROUP) {
    // The null position starts the walk, and NextMember moves it on until it returns null.
    void* position = nullptr;
    while (CBaseGraphic* member = graphic.NextMember(position)) draw(*member);
  }
}

void DrawNodeArrayOutlineWide(const PathNode* begin, const PathNode* end, DWORD colour,
                              CDIBRenderSurface& surface, const EngineClipState* mapping,
                              double width) {
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, surface)) return;
  OutlineTarget<agg::pixfmt_rgba32_plain> target(rows, width);
  const agg::rgba8 pen = NodeColourOf(colour);
  DrawLoops(
      target, begin, end, mapping, [&](const PathNode&) { return pen; },
      [](const PathNode&) { return false; });
}

void DrawNodeArrayOutlineByDirection(const PathNode* begin, const PathNode* end, DWORD,
                                     CDIBRenderSurface& surface, const EngineClipState* mapping,
                                     bool byDirection) {
  // The three colours are built once, at the first call, and shared by later ones.
  static const agg::rgba8 black = BytesColour(kOutlineBlackBytes);
  static const agg::rgba8 red = BytesColour(kOutlineCCWBytes);
  static const agg::rgba8 blue = BytesColour(kOutlineCWBytes);
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, surface)) return;
  OutlineTarget<agg::pixfmt_rgba32_plain> target(rows, kDirectionWidth);
  target.renderer.color(black);
  DrawLoops(
      target, begin, end, mapping,
      [&](const PathNode& n) {
        // Only the first node of a loop is asked, so direction flags on its other nodes have no
        // effect.
        if (!byDirection) return black;
        if (n.flags & NODE_CCW) return red;
        return (n.flags & NODE_CW) ? blue : black;
      },
      [](const PathNode&) { return false; });
}

void DrawNodeArrayOutlineByDirection(const CNodeArray& nodes, DWORD colour,
                                     CDIBRenderSurface& surface, const EngineClipState* mapping,
                                     bool byDirection) {
  const PathNode* begin = nodes.Nodes.data();
  DrawNodeArrayOutlineByDirection(begin, begin + nodes.Nodes.size(), colour, surface, mapping,
                                  byDirection);
}
