#include "raster/nodes/Discs.h"

#include <agg2/agg_math_stroke.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_renderer_base.h>

#include <algorithm>
#include <cmath>

#include "raster/EngineClipState.h"
#include "raster/blur/RenderNodesBlurred.h"
#include "raster/nodes/NodeArrayOutlines.h"
#include "raster/nodes/NodeArraySolid.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"

namespace {

constexpr double kFullTurn = 6.283185308;
constexpr double kTurnTolerance = 1e-9;
constexpr double kPi = 3.141592653589793;

PathNode DiscNode(double cx, double cy, double radius, double angle, DWORD flags) {
  const float a = static_cast<float>(angle);
  const float r = static_cast<float>(radius);
  const float x = static_cast<float>(cx) + std::cos(a) * r;
  const float y = static_cast<float>(cy) + std::sin(a) * r;
  return PathNode(x, y, flags);
}

// One pixel under the centre, blended with the area of a disc of the
// radius (in pixels) as its coverage.
void RenderDot(double x, double y, double radius, DWORD colour, CDIBRenderSurface& surface) {
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, surface)) return;
  agg::pixfmt_rgba32_plain format(rows);
  agg::renderer_base<agg::pixfmt_rgba32_plain> base(format);
  const long cover = std::lround(kPi * radius * radius * 255);
  base.blend_pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                   NodeColourOf(colour), static_cast<agg::cover_type>(std::clamp(cover, 1L, 255L)));
}

}  // namespace

std::vector<PathNode> MakeDiscNodes(double cx, double cy, double radius, double firstStep,
                                    double step) {
  if (!(firstStep > 0)) firstStep = kDiscAngleStep;
  if (!(step > 0)) step = kDiscAngleStep;
  std::vector<PathNode> nodes;
  nodes.reserve(static_cast<std::size_t>(kFullTurn / std::min(firstStep, step)) + 2);
  nodes.push_back(DiscNode(cx, cy, radius, 0, NODE_START));
  // The angle is summed in double precision; the last step of a whole
  // number of steps per turn lands on the full turn within rounding and
  // adds no node there.
  for (double angle = firstStep; angle < kFullTurn - kTurnTolerance; angle += step)
    nodes.push_back(DiscNode(cx, cy, radius, angle, NODE_LINE));
  nodes.back().flags |= NODE_END;
  return nodes;
}

void RenderSolidDisc(float cx, float cy, float radius, DWORD colour, CDIBRenderSurface& surface,
                     const EngineClipState* mapping) {
  if (!(radius > 0)) return;
  double dx = cx, dy = cy, rx = radius, ry = radius;
  if (mapping) {
    mapping->ToDevice(cx, cy, dx, dy);
    rx = radius * std::fabs(mapping->xScale);
    ry = radius * std::fabs(mapping->yScale);
  }
  if (rx < 0.5 && ry < 0.5) {
    RenderDot(dx, dy, std::sqrt(rx * ry), colour, surface);
    return;
  }
  const std::vector<PathNode> nodes = MakeDiscNodes(cx, cy, radius, kDiscAngleStep, kDiscAngleStep);
  RenderNodeArraySolid(nodes.data(), nodes.data() + nodes.size(), colour, surface, mapping, nullptr,
                       false);
}

void RenderBlurredDisc(float cx, float cy, float diameter, DWORD colour, CDIBRenderSurface& surface,
                       float, bool clearFirst, double angleStep) {
  const std::vector<PathNode> nodes =
      MakeDiscNodes(cx, cy, diameter / 2, kDiscAngleStep, angleStep);
  if (clearFirst) surface.ClearBits();
  // The disc's own contour (amount 0, round join): AGG's default contour
  // would move its edge by half a pixel.
  RenderNodesBlurred(nodes.data(), nodes.data() + nodes.size(), colour, surface, diameter, 0,
                     nullptr, 1, nullptr, RNB_OWNJOIN, 0, agg::round_join, false);
}

void DrawDiscOutline(float cx, float cy, float radius, DWORD colour, CDIBRenderSurface& surface) {
  std::vector<PathNode> nodes = MakeDiscNodes(cx, cy, radius, kDiscAngleStep, kDiscAngleStep);
  // The polygon stops one step short of a full turn: the outline goes
  // back to its first node, where a fill closes by itself.
  PathNode last = nodes.front();
  last.flags = NODE_LINE | NODE_END;
  nodes.back().flags &= ~NODE_END;
  nodes.push_back(last);
  DrawNodeArrayOutlineByDirection(nodes.data(), nodes.data() + nodes.size(), colour, surface,
                                  nullptr, false);
}
