// A graphic's generated nodes (its `PLNodes`) as one array in drawing
// order. A regeneration empties it and writes its nodes where the last one
// did: emptying keeps the storage, so a graphic drawn again allocates
// nothing. Walked as the program's lists are walked: a node is named by its
// address, the first node's previous and the last node's next are null.
// Adding or removing a node may move the others, so a node's address holds
// only until the next addition or removal.
#pragma once

#include <vector>

#include "graphics/devicedata/GenNode.h"

class CGenNodeList {
 public:
  int GetCount() const { return static_cast<int>(nodes_.size()); }

  GENNODE* GetFirst() { return nodes_.empty() ? nullptr : nodes_.data(); }
  GENNODE* GetLast() { return nodes_.empty() ? nullptr : &nodes_.back(); }
  // The node after (before) the one named; the first (last) for null.
  GENNODE* GetNext(const void* node) {
    if (!node) return GetFirst();
    const GENNODE* next = static_cast<const GENNODE*>(node) + 1;
    return next < nodes_.data() + nodes_.size() ? const_cast<GENNODE*>(next) : nullptr;
  }
  GENNODE* GetPrev(const void* node) {
    if (!node) return GetLast();
    const GENNODE* at = static_cast<const GENNODE*>(node);
    return at > nodes_.data() ? const_cast<GENNODE*>(at - 1) : nullptr;
  }

  // A copy of the node (a zeroed node for null) appended; its address.
  GENNODE* AddTail(const GENNODE* node = nullptr) {
    nodes_.push_back(node ? *node : GENNODE());
    return &nodes_.back();
  }
  // Empties the list and keeps its storage.
  void RemoveAll() { nodes_.clear(); }
  // Removes, in one pass in order, every node for which drop(node) is true
  // (drop is asked once a node, first to last); the others keep their
  // order. The number removed.
  template <class Drop>
  int RemoveWhere(Drop drop) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      if (drop(static_cast<const GENNODE&>(nodes_[i]))) continue;
      if (kept != i) nodes_[kept] = nodes_[i];
      ++kept;
    }
    const int removed = static_cast<int>(nodes_.size() - kept);
    nodes_.resize(kept);
    return removed;
  }

  // A new list with copies of the nodes.
  CGenNodeList* Clone() const { return new CGenNodeList(*this); }
  // The bytes the list takes: its record and its storage.
  int GetMemorySize() const {
    return static_cast<int>(sizeof(*this) + nodes_.capacity() * sizeof(GENNODE));
  }

 private:
  std::vector<GENNODE> nodes_;
};
