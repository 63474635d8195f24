// A uniform grid over the positions of a node list, so that the nodes
// within a radius of a point are found without measuring every node. The
// index keeps positions in the list, not pointers; it is valid for the
// list it was built over until that list changes (Matches tells).
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/fpoint.h"
#include "led/freehand/MagNode.h"

class NodeGridIndex {
 public:
  // About four nodes a cell; an empty list gives an empty index.
  void Build(const CMagNodeArray& nodes);
  // Whether the index was built over this list as it stands: the same
  // storage, size and the same positions and normals in the same order (a
  // signature of every node, cheaper than a sort; the facing search reads
  // the normals the index keeps).
  bool Matches(const CMagNodeArray& nodes) const;
  // The positions in the list of the nodes whose squared distance from
  // the point is below the square of the radius, in no particular order.
  void Within(const CMagNodeArray& nodes, const FPOINT& point, double radius,
              std::vector<std::size_t>& out) const;
  void Clear();
  // The unit vector of node i's normal, taken when the index was built.
  double NormalX(std::size_t i) const { return normals_[2 * i]; }
  double NormalY(std::size_t i) const { return normals_[2 * i + 1]; }

 private:
  float minX_ = 0, minY_ = 0, cell_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<std::vector<std::size_t>> cells_;
  std::vector<double> normals_;
  const MagNode* data_ = nullptr;
  std::size_t size_ = 0;
  double signature_ = 0;
};

// The order-sensitive signature of the nodes' positions and normals.
double NodeListSignature(const CMagNodeArray& nodes);
