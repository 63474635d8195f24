/*
 * Computes the pull of one magnet on another, fading with distance, and draws a magnet's marker.
 */
#include "led/freehand/force/Magnet.h"

#include <cmath>

#include "geometry/device/RealWnd.h"
#include "platform/gdi/Gdi.h"

FPOLAR Magnet::Pull(const Magnet& g) const {
  // Outline magnets have a null module, so the module test must not match two of them.
  if (&g == this || (module && g.module == module)) return FPOLAR();
  const double d = position.DistanceTo(g.position);
  if (!(d > 0) || !std::isfinite(d)) return FPOLAR();
  return FPOLAR(position.AngleTo(g.position), static_cast<float>(g.strength / (3.0 * d)));
}

void Magnet::Draw(CRealWnd& view, int size) const {
  view.PatBltSquare(position, size, DSTINVERT, false);
}
