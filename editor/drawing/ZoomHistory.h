// The editor's earlier views, most recent on top: SetView pushes the view
// it replaces and ZoomOut pops it back.
#pragma once

#include <vector>

#include "geometry/frect.h"

class CZoomHistory {
 public:
  void Push(const FRECT& view) { views_.push_back(view); }
  // Takes the top into out; false (out untouched) when the history is empty.
  bool Pop(FRECT& out) {
    if (views_.empty()) return false;
    out = views_.back();
    views_.pop_back();
    return true;
  }
  // The top; null when the history is empty.
  const FRECT* Top() const { return views_.empty() ? nullptr : &views_.back(); }
  void Clear() { views_.clear(); }
  bool IsEmpty() const { return views_.empty(); }
  int GetCount() const { return static_cast<int>(views_.size()); }

 private:
  std::vector<FRECT> views_;
};
