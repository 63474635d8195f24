// The run-number labels the layout editor draws next to each summary run.
#pragma once

#include <vector>

class CGraphic;

struct LEDRunLabel {
  float x = 0;  // layout units
  float y = 0;
  // The same point in the graphic's own units; 1e7 without a graphic.
  float localX = 1e7f;
  float localY = 1e7f;
  int RowNumber = 0;  // the 1-based summary run number
  int Second = 0;
  CGraphic* Graphic = nullptr;
};

class CLEDRunLabels {
 public:
  void Clear() { labels_.clear(); }
  void Reserve(std::size_t count) { labels_.reserve(count); }
  void Add(const LEDRunLabel& label) { labels_.push_back(label); }
  int GetCount() const { return static_cast<int>(labels_.size()); }
  const LEDRunLabel& GetAt(int index) const { return labels_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<LEDRunLabel> labels_;
};

// The labels of the open layout.
CLEDRunLabels& GetLEDRunLabels();
