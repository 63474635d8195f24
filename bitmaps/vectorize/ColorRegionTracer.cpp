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
  // Pass 1: one label per region of one colour joined through pixel sides,
  // by joining each pixel to its left and upper neighbours of its colour;
  // a region's label is the smallest of its pixels' labels, so regions are
  // numbered in the order of their first pixel.
  std::vector<std::int32_t> labels(static_cast<std::size_t>(w) * h, -1);
  std::vector<std::int32_t> parent;
  auto find = [&parent](std::int32_t a) {
    while (parent[a] != a) {
      parent[a] = parent[parent[a]];
      a = parent[a];
    }
    return a;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      const std::uint32_t colour = image.pixels[i];
      const bool left = x > 0 && image.pixels[i - 1] == colour;
      const bool up = y > 0 && image.pixels[i - w] == colour;
      if (left && up) {
        labels[i] = labels[i - 1];
        const std::int32_t a = find(labels[i - 1]);
        const std::int32_t b = find(labels[i - w]);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
      } else if (left) {
        labels[i] = labels[i - 1];
      } else if (up) {
        labels[i] = labels[i - w];
      } else {
        labels[i] = static_cast<std::int32_t>(parent.size());
        parent.push_back(labels[i]);
      }
    }
    if (progress_) progress_();
  }
  for (std::int32_t& label : labels) label = find(label);
  const std::int32_t next = static_cast<std::int32_t>(parent.size());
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
