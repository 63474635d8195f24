// Region labelling and outer-boundary tracing of the colour regions.
#include "bitmaps/vectorize/ColorRegionTracer.h"

#include <algorithm>

#include "core/AppMessageBox.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// Directions in top-down rows: east, south, west, north. Turning right
// adds one.
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};
// The pixel ahead on the right and ahead on the left of a corner, per
// direction, as offsets from the corner.
constexpr int kRightX[4] = {0, -1, -1, 0};
constexpr int kRightY[4] = {0, 0, -1, -1};
constexpr int kLeftX[4] = {0, 0, -1, -1};
constexpr int kLeftY[4] = {-1, 0, 0, -1};

constexpr std::int16_t kStart = 3;
constexpr std::int16_t kMiddle = 2;
constexpr std::int16_t kLast = 18;

}  // namespace

bool ColorRegionTracer::Trace(const CPixelImage& image) {
  points_.clear();
  kinds_.clear();
  if (image.Empty()) {
    AppMessageBox("The bitmap has neither Width nor Depth!", nullptr, MB_OK);
    return false;
  }
  const int w = image.width;
  const int h = image.height;
  // Pass 1: one label per region of one colour joined through pixel sides.
  std::vector<std::int32_t> labels(static_cast<std::size_t>(w) * h, -1);
  std::vector<std::int32_t> stack;
  std::int32_t next = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      if (labels[i] >= 0) continue;
      const std::uint32_t colour = image.pixels[i];
      labels[i] = next;
      stack.assign(1, static_cast<std::int32_t>(i));
      while (!stack.empty()) {
        const std::int32_t p = stack.back();
        stack.pop_back();
        const int px = p % w;
        const int py = p / w;
        const int nx[4] = {px - 1, px + 1, px, px};
        const int ny[4] = {py, py, py - 1, py + 1};
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
          const std::size_t n = static_cast<std::size_t>(ny[k]) * w + nx[k];
          if (labels[n] >= 0 || image.pixels[n] != colour) continue;
          labels[n] = next;
          stack.push_back(static_cast<std::int32_t>(n));
        }
      }
      ++next;
    }
    if (progress_) progress_();
  }
  // Pass 2: the first pixel of each region (in row order) starts its outer
  // boundary: the pixel above it belongs to another region.
  std::vector<char> traced(static_cast<std::size_t>(next), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::int32_t label = labels[static_cast<std::size_t>(y) * w + x];
      if (traced[label]) continue;
      traced[label] = 1;
      TraceRegion(image, labels, x, y);
    }
    if (progress_) progress_();
  }
  return true;
}

void ColorRegionTracer::TraceRegion(const CPixelImage& image,
                                    const std::vector<std::int32_t>& labels, int x, int y) {
  const int w = image.width;
  const int h = image.height;
  const std::int32_t label = labels[static_cast<std::size_t>(y) * w + x];
  auto inside = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < w && py < h &&
           labels[static_cast<std::size_t>(py) * w + px] == label;
  };
  std::vector<Point> loop;
  loop.push_back({x, y});
  int cx = x;
  int cy = y;
  int dir = 0;  // east along the top edge of the first pixel
  for (;;) {
    cx += kDx[dir];
    cy += kDy[dir];
    int turned = dir;
    if (!inside(cx + kRightX[dir], cy + kRightY[dir]))
      turned = (dir + 1) % 4;
    else if (inside(cx + kLeftX[dir], cy + kLeftY[dir]))
      turned = (dir + 3) % 4;
    if (cx == x && cy == y && turned == 0) break;
    if (turned != dir) loop.push_back({cx, cy});
    dir = turned;
  }
  loop.push_back({x, y});

  if (speckTest_) {
    int minX = loop[0].x, maxX = loop[0].x, minY = loop[0].y, maxY = loop[0].y;
    for (const Point& p : loop) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    // Every point within half the box of the centre: the loop is a speck.
    const int half = speckBox_ / 2;
    if (maxX - minX <= 2 * half && maxY - minY <= 2 * half) return;
  }
  const std::uint32_t colour = image.At(x, y);
  points_.push_back({static_cast<std::int32_t>(colour), static_cast<std::int32_t>(colour)});
  kinds_.push_back(0);
  for (std::size_t i = 0; i < loop.size(); ++i) {
    points_.push_back(loop[i]);
    kinds_.push_back(i == 0 ? kStart : i + 1 == loop.size() ? kLast : kMiddle);
  }
}
