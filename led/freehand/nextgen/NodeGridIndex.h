// A uniform grid over the positions of a node list, so that the nodes
// within a radius of a point are found without measuring every node. The
// index keeps positions in the list, not pointers; it is valid for the
// list it was built over until that list changes (Matches tells).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/fpoint.h"
#include "led/freehand/MagNode.h"

class NodeGridIndex {
 public:
  // About four nodes a cell; an empty list gives an empty index.
  void Build(const CMagNodeArray& nodes);
  // Whether the index was built over this list as it stands: the same
  // storage, size and the same positions and normals in the same order,
  // bit for bit (the facing search reads the normals the index keeps).
  bool Matches(const CMagNodeArray& nodes) const;
  // Whether the index was built over this list's storage at its size: the
  // cheap part of Matches, for an owner that tells changes by itself.
  bool Holds(const CMagNodeArray& nodes) const {
    return data_ && nodes.data() == data_ && nodes.size() == nodes_.size();
  }
  // The positions in the list of the nodes whose squared distance from
  // the point is below the square of the radius, in no particular order.
  // The positions are those the index took when it was built.
  void Within(const CMagNodeArray& nodes, const FPOINT& point, double radius,
              std::vector<std::size_t>& out) const;
  void Clear();
  // Node i's position and normal as they were when the index was built,
  // with the unit vector of the normal.
  float X(std::size_t i) const { return nodes_[i].x; }
  float Y(std::size_t i) const { return nodes_[i].y; }
  double Normal(std::size_t i) const { return nodes_[i].n; }
  double NormalX(std::size_t i) const { return nodes_[i].nx; }
  double NormalY(std::size_t i) const { return nodes_[i].ny; }

 private:
  // What the index keeps of a node, by its position in the list.
  struct Node {
    float x, y;
    double n, nx, ny;
  };
  // A node filed in its cell: its position and its place in the list.
  struct Filing {
    float x, y;
    std::uint32_t index;
  };
  float minX_ = 0, minY_ = 0, cell_ = 1;
  int columns_ = 0, rows_ = 0;
  // The filings of cell c are filings_[cellStart_[c] .. cellStart_[c + 1]),
  // in list order.
  std::vector<std::uint32_t> cellStart_;
  std::vector<Filing> filings_;
  std::vector<Node> nodes_;
  const MagNode* data_ = nullptr;
};
