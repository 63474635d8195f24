// A set of loops of a weld's line list: built from a line list it holds
// one node per loop, in walk order, and owns them; the candidate sets of the
// nodes only point at nodes of such a set.
#pragma once

#include <memory>
#include <vector>

class CLinesList;
class CLoopNode;

class CLoopSet {
 public:
  // Without a line list: an empty set.
  explicit CLoopSet(CLinesList* lines = nullptr, CLinesList* setAside = nullptr);
  ~CLoopSet();
  CLoopSet(const CLoopSet&) = delete;
  CLoopSet& operator=(const CLoopSet&) = delete;

  int GetCount() const { return static_cast<int>(nodes.size()); }
  void Add(CLoopNode* node) {
    nodes.push_back(node);
    hasLoops = true;
  }

  bool hasLoops = false;
  std::vector<CLoopNode*> nodes;  // in creation order
  CLinesList* setAside;

 private:
  std::vector<std::unique_ptr<CLoopNode>> owned_;
};
