// Nesting the return tape strips into lanes.
#include "led/tape/ReturnTapeLanes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// More lanes than any material holds: a tiny tape is refused, not laid out.
constexpr float kMaxLanes = 10000;
}  // namespace

ReturnTapeLanes::ReturnTapeLanes(float materialWidth, float tapeWidth, float gap)
    : pitch_(tapeWidth + gap), gap_(gap) {
  // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
  // used_ then stays empty and Place returns nothing.
  if (!(pitch_ > 0) || !(materialWidth > 0)) return;
  const float count = std::floor(materialWidth / pitch_);
  if (count >= 1 && count <= kMaxLanes) used_.assign(static_cast<std::size_t>(count), 0.0f);
}

std::vector<FPOINT> ReturnTapeLanes::Place(const std::vector<float>& widths) {
  std::vector<FPOINT> places(widths.size());
  if (used_.empty()) return {};
  std::vector<std::size_t> order(widths.size());
  std::iota(order.begin(), order.end(), 0);
  // Indices are sorted, not widths, so each place lands at its strip's given position.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return widths[a] > widths[b]; });
  for (std::size_t strip : order) {
    const auto lane = static_cast<std::size_t>(
        std::min_element(used_.begin(), used_.end()) - used_.begin());
    // Widths 4, 10, 3 in two lanes with gap 0.5: 10 goes to lane 0 and 4 to lane 1, both at x =
    // 0.5; 3 follows in lane 1 at 4.5 + 0.5 = 5. A later call continues after these.
    const float x = used_[lane] + gap_;
    places[strip] = FPOINT(x, static_cast<float>(lane) * pitch_);
    used_[lane] = x + widths[strip];
  }
  return places;
}
