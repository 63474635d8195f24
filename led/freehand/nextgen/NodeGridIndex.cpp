#include "led/freehand/nextgen/NodeGridIndex.h"

#include <algorithm>
#include <cmath>

void NodeGridIndex::Clear() {
  cells_.clear();
  normals_.clear();
  columns_ = rows_ = 0;
  data_ = nullptr;
  size_ = 0;
}

void NodeGridIndex::Build(const CMagNodeArray& nodes) {
  Clear();
  if (nodes.empty()) return;
  float maxX = nodes[0].x, maxY = nodes[0].y;
  minX_ = nodes[0].x;
  minY_ = nodes[0].y;
  for (const MagNode& n : nodes) {
    minX_ = std::min(minX_, n.x);
    minY_ = std::min(minY_, n.y);
    maxX = std::max(maxX, n.x);
    maxY = std::max(maxY, n.y);
  }
  const double area = std::max(1e-12, static_cast<double>(maxX - minX_) * (maxY - minY_));
  cell_ = static_cast<float>(std::sqrt(area * 4.0 / static_cast<double>(nodes.size())));
  const float span = std::max(maxX - minX_, maxY - minY_);
  if (!(cell_ > 0) || cell_ < span / 4096.0f) cell_ = std::max(span / 4096.0f, 1e-6f);
  columns_ = static_cast<int>((maxX - minX_) / cell_) + 1;
  rows_ = static_cast<int>((maxY - minY_) / cell_) + 1;
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const int cx = std::min(columns_ - 1, static_cast<int>((nodes[i].x - minX_) / cell_));
    const int cy = std::min(rows_ - 1, static_cast<int>((nodes[i].y - minY_) / cell_));
    cells_[static_cast<std::size_t>(cy) * columns_ + cx].push_back(i);
  }
  normals_.resize(2 * nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    normals_[2 * i] = std::cos(nodes[i].n);
    normals_[2 * i + 1] = std::sin(nodes[i].n);
  }
  data_ = nodes.data();
  size_ = nodes.size();
  signature_ = NodeListSignature(nodes);
}

double NodeListSignature(const CMagNodeArray& nodes) {
  double sum = 0;
  double weight = 1;
  for (const MagNode& n : nodes) {
    sum += weight * (static_cast<double>(n.x) + 1.618033988749895 * n.y + 2.718281828459045 * n.n);
    weight += 1.0;
  }
  return sum;
}

bool NodeGridIndex::Matches(const CMagNodeArray& nodes) const {
  return data_ && nodes.data() == data_ && nodes.size() == size_ &&
         NodeListSignature(nodes) == signature_;
}

void NodeGridIndex::Within(const CMagNodeArray& nodes, const FPOINT& point, double radius,
                           std::vector<std::size_t>& out) const {
  out.clear();
  if (cells_.empty()) return;
  const double r2 = radius * radius;
  const int x0 = std::max(0, static_cast<int>(std::floor((point.x - radius - minX_) / cell_)));
  const int y0 = std::max(0, static_cast<int>(std::floor((point.y - radius - minY_) / cell_)));
  const int x1 =
      std::min(columns_ - 1, static_cast<int>(std::floor((point.x + radius - minX_) / cell_)));
  const int y1 =
      std::min(rows_ - 1, static_cast<int>(std::floor((point.y + radius - minY_) / cell_)));
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx)
      for (const std::size_t i : cells_[static_cast<std::size_t>(cy) * columns_ + cx]) {
        const double dx = static_cast<double>(nodes[i].x) - point.x;
        const double dy = static_cast<double>(nodes[i].y) - point.y;
        if (dx * dx + dy * dy < r2) out.push_back(i);
      }
}
