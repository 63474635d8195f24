// The device points of a graphic's generated nodes, with the graphic's
// placement and its drawing window read once for all of them instead of
// once a node. A graphic that is only moved and scaled (no x scale, slant,
// shear or rotation) is mapped with the two products and sums of its
// local-to-layout map written out here, the same operations in the same
// order, so every point is the one the general map gives; any other
// graphic goes through the general map. The window's map is written out
// too: its products truncated toward zero are whole numbers well inside
// the range where double and 64-bit integer sums agree, so adding the
// device position and clamping to the pixel range in integers gives the
// window's own pixel; a product out of that range (or not a number) goes
// through the window's map.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/GenNode.h"

class CDeviceNodePlacer {
 public:
  // The graphic's device rectangle is read here: place nodes only while it
  // stays what it is.
  CDeviceNodePlacer(const CGraphic& graphic, const CRealWnd* window)
      : graphic_(graphic),
        window_(window),
        org_(graphic.Org),
        scale_(graphic.scale),
        left_(graphic.DeviceRect.left),
        top_(graphic.DeviceRect.top),
        plain_(graphic.xScale == 1 && graphic.Italic == 0 && graphic.Shear == 0 &&
               graphic.Rotation == 0) {
    if (!window) return;
    worldLeft_ = window->m_World.left;
    worldBottom_ = window->m_World.bottom;
    xScale_ = window->m_xScale;
    yScale_ = window->m_yScale;
    devLeft_ = window->m_DevLeft;
    devBottom_ = static_cast<std::int64_t>(window->m_DevTop) + window->m_DevHeight;
  }

  // The node's device point, from its point in the graphic's units,
  // relative to the top-left corner of the device rectangle; nothing
  // without a window.
  void Place(GENNODE& node) const {
    if (!window_) return;
    const FPOINT layout = plain_ ? FPOINT(node.pt.x * scale_ + org_.x, node.pt.y * scale_ + org_.y)
                                 : graphic_.LocalToLayoutPoint(node.pt.x, node.pt.y);
    const double tx = static_cast<double>(layout.x - worldLeft_) * xScale_;
    const double ty = static_cast<double>(layout.y - worldBottom_) * yScale_;
    POINT p;
    if (std::fabs(tx) < kExactProducts && std::fabs(ty) < kExactProducts)
      p = POINT{Clamp(static_cast<std::int64_t>(tx) + devLeft_),
                Clamp(devBottom_ - static_cast<std::int64_t>(ty))};
    else
      p = window_->RealToWindow(layout);
    node.dx = static_cast<std::int32_t>(p.x - left_);
    node.dy = static_cast<std::int32_t>(p.y - top_);
  }

 private:
  static constexpr double kExactProducts = 4503599627370496.0;  // 2^52
  static LONG Clamp(std::int64_t v) {
    return static_cast<LONG>(std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
  }

  const CGraphic& graphic_;
  const CRealWnd* window_;
  FPOINT org_;
  float scale_;
  LONG left_;
  LONG top_;
  bool plain_;
  float worldLeft_ = 0;
  float worldBottom_ = 0;
  float xScale_ = 0;
  float yScale_ = 0;
  std::int64_t devLeft_ = 0;
  std::int64_t devBottom_ = 0;
};
