/*
 * Sorts the nodes of a list into square cells by counting, so that a radius query reads only the
 * cells its bounding square touches. Build fills what the other methods read: the cell starts, the
 * filings grouped by cell, and a copy of each node with the cosine and sine of its normal. Matches
 * compares that copy with the list, while Within answers from the filings alone and so reflects
 * the last build.
 */
#include "led/freehand/nextgen/NodeGridIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

void NodeGridIndex::Clear() {
  cellStart_.clear();
  filings_.clear();
  nodes_.clear();
  columns_ = rows_ = 0;
  // With no data pointer Matches and Holds answer false, even for an empty list.
  data_ = nullptr;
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
  // For 100 nodes over 50 by 20 the area is 1000 and the side sqrt(40), about 6.32, which gives 8
  // columns and 4 rows.
  cell_ = static_cast<float>(std::sqrt(area * 4.0 / static_cast<double>(nodes.size())));
  const float span = std::max(maxX - minX_, maxY - minY_);
  // Nodes almost on one line would give tiny cells and a huge number of columns, so the side is at
  // least 1/4096 of the longer span. The negated test also catches a NaN.
  if (!(cell_ > 0) || cell_ < span / 4096.0f) cell_ = std::max(span / 4096.0f, 1e-6f);
  columns_ = static_cast<int>((maxX - minX_) / cell_) + 1;
  rows_ = static_cast<int>((maxY - minY_) / cell_) + 1;
  const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  // Filed by counting: each cell's count, its start, then the filings in
  // list order.
  std::vector<std::uint32_t> cellOf(nodes.size());
  cellStart_.assign(cells + 1, 0);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const int cx = std::min(columns_ - 1, static_cast<int>((nodes[i].x - minX_) / cell_));
    const int cy = std::min(rows_ - 1, static_cast<int>((nodes[i].y - minY_) / cell_));
    cellOf[i] = static_cast<std::uint32_t>(static_cast<std::size_t>(cy) * columns_ + cx);
    // Counted one slot further on, so that the running sum leaves each cell's start in its own
    // slot: counts 2, 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    ++cellStart_[cellOf[i] + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  filings_.resize(nodes.size());
  // A cursor for each cell, moved on as nodes are filed; cellStart_ itself must stay unchanged for
  // Within.
  std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
  nodes_.resize(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    filings_[next[cellOf[i]]++] = {nodes[i].x, nodes[i].y, static_cast<std::uint32_t>(i)};
    nodes_[i] = {nodes[i].x, nodes[i].y, nodes[i].n, std::cos(nodes[i].n), std::sin(nodes[i].n)};
  }
  data_ = nodes.data();
}

bool NodeGridIndex::Matches(const CMagNodeArray& nodes) const {
  if (!data_ || nodes.data() != data_ || nodes.size() != nodes_.size()) return false;
  // Bit for bit, so that a normal turned by any amount, a sign or a NaN
  // is seen.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const MagNode& a = nodes[i];
    const Node& b = nodes_[i];
    if (std::bit_cast<std::uint32_t>(a.x) != std::bit_cast<std::uint32_t>(b.x) ||
        std::bit_cast<std::uint32_t>(a.y) != std::bit_cast<std::uint32_t>(b.y) ||
        std::bit_cast<std::uint64_t>(a.n) != std::bit_cast<std::uint64_t>(b.n))
      return false;
  }
  return true;
}

void NodeGridIndex::Within(const CMagNodeArray& nodes, const FPOINT& point, double radius,
                           std::vector<std::size_t>& out) const {
  (void)nodes;
  out.clear();
  if (filings_.empty()) return;
  const double r2 = radius * radius;
  const int x0 = std::max(0, static_cast<int>(std::floor((point.x - radius - minX_) / cell_)));
  const int y0 = std::max(0, static_cast<int>(std::floor((point.y - radius - minY_) / cell_)));
  // Floor gives -1 for a circle that ends just left of the grid, which leaves the range empty; a
  // plain cast would round towards zero and give column 0.
  const int x1 =
      std::min(columns_ - 1, static_cast<int>(std::floor((point.x + radius - minX_) / cell_)));
  const int y1 =
      std::min(rows_ - 1, static_cast<int>(std::floor((point.y + radius - minY_) / cell_)));
  if (x0 > x1 || y0 > y1) return;
  for (int cy = y0; cy <= y1; ++cy) {
    // A row's cells lie side by side, so their filings do too.
    const std::size_t row = static_cast<std::size_t>(cy) * columns_;
    const Filing* f = filings_.data() + cellStart_[row + x0];
    // The start of the cell after x1 ends the row's stretch. The extra slot in cellStart_ makes
    // this work for the last cell too.
    const Filing* end = filings_.data() + cellStart_[row + x1 + 1];
    for (; f < end; ++f) {
      const double dx = static_cast<double>(f->x) - point.x;
      const double dy = static_cast<double>(f->y) - point.y;
      if (dx * dx + dy * dy < r2) out.push_back(f->index);
    }
  }
}
