/*
 * Offsets a ring layer's outline in Do and recomputes its bounds in Finish, which has to come
 * second because the bounds are taken from the offset vectors.
 */
#include "effects/DynOutlineOp.h"

#include <cmath>

#include "core/logs/Trace.h"
#include "geometry/outline/Outliner.h"
#include "graphics/Graphic.h"

namespace {

constexpr float kLargestDistance = 100000;

}  // namespace

CDynOutlineOp::CDynOutlineOp(CGraphic* layer, float distance, std::uint64_t flags, float threshold,
                             int ringNumber)
    : layer(layer), distance(distance), flags(flags), threshold(threshold) {
  number = ringNumber;
}

void CDynOutlineOp::Do() {
  DebugTrace(0, "CDynOutlineOp::Do(%d): enter", number);
  COutliner outliner;
  // Only the upper side is limited, so negative distances go through; NaN and both infinities are
  // stopped by isfinite.
  if (layer && std::isfinite(distance) && distance < kLargestDistance)
    layer->OffsetOutline(distance, flags, threshold, 0, 0, &outliner, 10);
  DebugTrace(0, "CDynOutlineOp::Do(%d): exit", number);
}

void CDynOutlineOp::Finish() {
  if (layer) layer->CalcBoundsFromVectors();
}
