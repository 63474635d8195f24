// A named, ordered list of statistics items with the text height of its
// statistics objects and an active flag.
#pragma once

#include <string>
#include <vector>

#include "led/stats/StatItem.h"

class StatsConfiguration {
 public:
  // The default text height: a fraction of the page width.
  static constexpr float kDefaultFontHeight = 0.013f;

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  bool IsActive() const { return active_ != 0; }
  void SetActive(bool active) { active_ = active ? 1 : 0; }
  float GetFontHeight() const { return fontHeight_; }
  void SetFontHeight(float fraction) { fontHeight_ = fraction; }

  int GetItemCount() const { return static_cast<int>(items_.size()); }
  // Null outside 0 to count - 1.
  StatItem* GetItem(int index);
  const StatItem* GetItem(int index) const;
  void AddItem(const StatItem& item) { items_.push_back(item); }
  // Ascending by order; items of equal order keep theirs.
  void SortItemsByOrder();
  // Orders 1, 2, 3 ... in list order.
  void RenumberItems();

 private:
  std::vector<StatItem> items_;
  std::string name_;
  float fontHeight_ = kDefaultFontHeight;
  unsigned char active_ = 0;
};
